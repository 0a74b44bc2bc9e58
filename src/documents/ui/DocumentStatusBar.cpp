/*
 * Builds the status bar's seven panels and refreshes their texts from the active editor. Panels 0
 * and 1 are empty containers with a tight horizontal layout, for widgets placed there later.
 * Panels 2 to 6 are framed labels. The object installs itself as event filter on every panel, so a
 * press on a panel is reported as panelClicked with that panel's index. UpdateStatusBar reads the
 * caret line, column and character position through Scintilla messages and sets the labels from a
 * StatusBarText.
 */
#include "documents/ui/DocumentStatusBar.h"

#include "documents/StatusBarText.h"
#include "documents/ui/Container.h"
#include "documents/ui/OrbEditor.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QStatusBar>

namespace {
// Minimum widths in pixels, one per panel. Entries of 0 and -1 (the date and the path) set no
// minimum.
constexpr int kWidths[] = {75, 200, 110, 0, 70, 120, -1};
// What each panel shows, for screen readers.
const char* const kPanelNames[] = {"Macro",    "Compiler profile", "Line and column", "Date",
                                   "Position", "Saved state",      "File path"};
} // namespace

DocumentStatusBar::DocumentStatusBar(QStatusBar* bar) : QObject(bar) {
    bar->setObjectName(QStringLiteral("tmsStatusBar"));
    for (int i = 0; i < 7; ++i) {
        QWidget* panel = nullptr;
        if (i < 2) {
            panel = new QWidget(bar);
            auto* layout = new QHBoxLayout(panel);
            layout->setContentsMargins(0, 0, 0, 0);
            layout->setSpacing(2);
        } else {
            auto* label = new QLabel(bar);
            // Only the saved-state panel shows markup.
            label->setTextFormat(i == 5 ? Qt::RichText : Qt::PlainText);
            // Framed and padded, so that neighbouring texts never run together.
            label->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
            label->setMargin(2);
            label->setIndent(4);
            // The date is set once, at construction; UpdateStatusBar never rewrites panel 3.
            if (i == 3)
                label->setText(StatusBarText::date(QDate::currentDate()));
            // The path takes what room is left, so the short panels before it
            // always show their whole text.
            if (i == 6)
                label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
            panel = label;
        }
        panel->setObjectName(QStringLiteral("statusPanel%1").arg(i));
        panel->setAccessibleName(QString::fromLatin1(kPanelNames[i]));
        if (kWidths[i] > 0)
            panel->setMinimumWidth(kWidths[i]);
        panel->installEventFilter(this);
        // Only the path gets a stretch factor of 1, so it alone takes any extra width.
        bar->addWidget(panel, i == 6 ? 1 : 0);
        panels_ << panel;
    }
    // Fills the panels with the no-document texts, so none starts out blank.
    UpdateStatusBar(nullptr);
}

QWidget* DocumentStatusBar::panel(int index) const {
    return panels_.value(index);
}

QString DocumentStatusBar::panelText(int index) const {
    auto* label = qobject_cast<QLabel*>(panel(index));
    return label ? label->text() : QString();
}

void DocumentStatusBar::UpdateStatusBar(const Container* active) {
    StatusBarText text = StatusBarText::noDocument();
    if (active) {
        OrbEditor* editor = active->Editor;
        const long start = editor->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONSTART);
        const long caret = editor->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS);
        const int line = int(editor->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, caret));
        const int column = int(editor->SendScintilla(QsciScintillaBase::SCI_GETCOLUMN, start));
        // SCI_COUNTCHARACTERS counts characters, not bytes, from the start of the text up to the
        // selection start. A multi-byte character therefore counts once.
        const int position =
            int(editor->SendScintilla(QsciScintillaBase::SCI_COUNTCHARACTERS, 0L, start));
        text =
            StatusBarText::forDocument(line, column, position, active->Modified, active->FileName);
    }
    static_cast<QLabel*>(panels_[6])->setText(text.path);
    panels_[6]->setToolTip(text.path);
    static_cast<QLabel*>(panels_[2])->setText(text.lineAndColumn);
    static_cast<QLabel*>(panels_[4])->setText(text.position);
    static_cast<QLabel*>(panels_[5])->setText(text.modification);
    // The short panels keep their whole text in a narrow window; the buttons
    // of the first two panels give way instead.
    for (const int i : {2, 3, 4, 5})
        panels_[i]->setMinimumWidth(qMax(kWidths[i], panels_[i]->sizeHint().width()));
}

bool DocumentStatusBar::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        // indexOf gives -1 for any watched object that is not one of the panels.
        const int index = int(panels_.indexOf(static_cast<QWidget*>(watched)));
        if (index >= 0)
            emit panelClicked(index);
    }
    // Returning the base result lets the press still reach the panel itself.
    return QObject::eventFilter(watched, event);
}
