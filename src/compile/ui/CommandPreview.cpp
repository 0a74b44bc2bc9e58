/*
 * Shows a dialog with the expanded command string for one compiler profile or one project file.
 * The caller sets ProjectFileMode and the matching fields, then calls RefreshPreview, which
 * expands with a fresh CommandExpander. A click on the short-paths box writes the flag to the
 * project file or to the profile store and then expands again, so the preview shows the stored
 * setting. Save As writes the shown text line by line to a chosen file. An event filter on every
 * child makes Escape close the dialog from any widget.
 */
#include "compile/ui/CommandPreview.h"

#include "compile/CommandExpander.h"
#include "compile/ProfileStore.h"
#include "platform/AppFolders.h"
#include "platform/LineFiles.h"
#include "platform/Prompter.h"
#include "projects/ProjectServices.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

TfrmCommandPreview::TfrmCommandPreview(const AppFolders& folders, Prompter& prompter,
                                       QWidget* parent)
    : QDialog(parent), folders_(folders), prompter_(prompter) {
    setObjectName(QStringLiteral("frmCommandPreview"));
    setWindowTitle(QStringLiteral("Command Preview"));

    auto* layout = new QVBoxLayout(this);
    auto* pages = new QTabWidget(this);
    pages->setObjectName(QStringLiteral("pgPreview"));
    auto* page = new QWidget(pages);
    page->setObjectName(QStringLiteral("tsRealTimePreview"));
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->addWidget(
        new QLabel(QStringLiteral("The command string would look something like this:"), page));
    txtCommandPreview_ = new QPlainTextEdit(page);
    txtCommandPreview_->setObjectName(QStringLiteral("txtCommandPreview"));
    txtCommandPreview_->setReadOnly(true);
    pageLayout->addWidget(txtCommandPreview_);
    pages->addTab(page, QStringLiteral("Real Time Preview"));
    layout->addWidget(pages);

    // A plain check box cannot show markup, so the caption's bold face comes
    // from the font.
    chkShortVer_ = new QCheckBox(QStringLiteral("Show me an 8.3 verion of this preview"), this);
    chkShortVer_->setObjectName(QStringLiteral("chkShortVer"));
    QFont bold = chkShortVer_->font();
    bold.setBold(true);
    chkShortVer_->setFont(bold);
    layout->addWidget(chkShortVer_);

    auto* buttons = new QHBoxLayout;
    cmdSaveBatch_ = new QPushButton(QStringLiteral("&Save As a Batch File"), this);
    cmdSaveBatch_->setObjectName(QStringLiteral("cmdSaveBatch"));
    cmdClose_ = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose_->setObjectName(QStringLiteral("cmdClose"));
    // Without this, Enter in the read-only text or on the check box would press whichever button
    // is the dialog's default.
    for (QPushButton* button : {cmdSaveBatch_, cmdClose_})
        button->setAutoDefault(false);
    buttons->addStretch();
    buttons->addWidget(cmdSaveBatch_);
    buttons->addWidget(cmdClose_);
    layout->addLayout(buttons);

    // clicked, not toggled: setting the box from code must not write the
    // setting.
    connect(chkShortVer_, &QCheckBox::clicked, this, [this] { chkShortVerClick(); });
    connect(cmdSaveBatch_, &QPushButton::clicked, this, [this] { cmdSaveBatchClick(); });
    connect(cmdClose_, &QPushButton::clicked, this, [this] { cmdCloseClick(); });

    // Covers only the widgets that exist now; a widget added after construction would not see
    // Escape handled here.
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
    resize(520, 260);
}

// The mode alone picks which fields are used: ProjectPath and PreviewFile in project-file mode,
// PreviewProfileId and ActiveFile otherwise. The fields of the other mode are ignored.
void TfrmCommandPreview::RefreshPreview() {
    const CommandExpander expander(folders_, prompter_);
    txtCommandPreview_->setPlainText(
        ProjectFileMode ? expander.ExpandProjectFileCommand(ProjectPath, PreviewFile)
                        : expander.ExpandProfileCommand(PreviewProfileId, ActiveFile));
}

void TfrmCommandPreview::setShortPaths(bool on) {
    chkShortVer_->setChecked(on);
}

bool TfrmCommandPreview::shortPaths() const {
    return chkShortVer_->isChecked();
}

QString TfrmCommandPreview::previewText() const {
    return txtCommandPreview_->toPlainText();
}

// clicked arrives after the box has toggled, so isChecked already gives the new state, written as
// "1" or "0".
void TfrmCommandPreview::chkShortVerClick() {
    const QString value = chkShortVer_->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    // A flag that cannot be written leaves the preview as the stored setting
    // makes it; there is nothing else to report.
    if (ProjectFileMode)
        ProjectServices::WriteProjectFileKey(ProjectPath, PreviewFile, ProjectKeys::kUseShortPaths,
                                             value);
    else
        ProfileStore(folders_.compilersFile())
            .WriteProfileField(PreviewProfileId, ProfileKeys::kUseShortPaths, value);
    // The expansion is redone after the write because the expander reads the short-paths flag from
    // storage, not from the box.
    RefreshPreview();
}

void TfrmCommandPreview::cmdSaveBatchClick() {
    FileDialogRequest request;
    request.filter = QStringLiteral("Batch Files|*.bat");
    request.defaultSuffix = QStringLiteral("txt");
    // An empty name means the user cancelled the dialog, so nothing is written.
    const QString file = prompter_.saveFile(request);
    if (file.isEmpty())
        return;
    const QString text = txtCommandPreview_->toPlainText();
    // Splitting an empty string would give one empty line; an empty preview writes no lines
    // instead.
    const QStringList lines = text.isEmpty() ? QStringList() : text.split(u'\n');
    if (!LineFiles::writeLines(file, lines))
        prompter_.message(
            QStringLiteral(
                "An error has occured while saving your file. Sorry :( Beyond my control."),
            PromptIcon::Information);
}

// Closes through reject, so anyone awaiting exec() sees the Rejected result.
void TfrmCommandPreview::cmdCloseClick() {
    reject();
}

void TfrmCommandPreview::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Focus goes to the preview text after the base class has shown the dialog, so no button
    // starts out focused.
    txtCommandPreview_->setFocus();
}

// Returning true consumes Escape, so the child widget never handles it as well.
bool TfrmCommandPreview::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        cmdCloseClick();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
