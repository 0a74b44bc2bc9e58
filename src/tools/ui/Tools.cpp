/*
 * Builds a tools dialog with one page, the SQL-like search, whose combo boxes read as a query:
 * verb, area, FROM documents, WHERE, CONTAIN text. Each time it is shown the document list is
 * refilled. On Ok the controls become a SqlLikeQuery, which runSqlLikeQuery runs over the lines of
 * the chosen documents. Lines the run marks as deleted are then removed from their editors, the
 * report goes into a new document, and the clipboard is filled when the query calls for it. An
 * event filter on every child control makes Enter and Escape work from any of them.
 */
#include "tools/ui/Tools.h"

#include "documents/ui/Container.h"
#include "documents/ui/DocumentTable.h"
#include "tools/SqlLikeSearch.h"
#include "tools/TextFinder.h"
#include "tools/ui/EditorLines.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Makes a combo box with an object name and its fixed items.
QComboBox* list(const QString& name, const QStringList& items, QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->addItems(items);
    return box;
}

QStringList linesOf(OrbEditor* editor) {
    QStringList lines;
    const int count = int(editor->SendScintilla(QsciScintillaBase::SCI_GETLINECOUNT));
    const QByteArray text = editor->documentBytes();
    for (int line = 0; line < count; ++line) {
        const long start = editor->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE,
                                                 static_cast<unsigned long>(line));
        const long end = editor->SendScintilla(QsciScintillaBase::SCI_GETLINEENDPOSITION,
                                               static_cast<unsigned long>(line));
        lines << QString::fromUtf8(text.constData() + start, end - start);
    }
    return lines;
}

} // namespace

TfrmTools::TfrmTools(DocumentTable& documents, QWidget* parent)
    : QDialog(parent), documents_(documents) {
    setObjectName(QStringLiteral("frmTools"));
    setWindowTitle(QStringLiteral("OrbIDE Tools"));
    auto* layout = new QVBoxLayout(this);
    auto* pages = new QTabWidget(this);
    auto* page = new QWidget(pages);
    pages->addTab(page, QStringLiteral("SQL-Like Search"));
    layout->addWidget(pages);
    auto* pageLayout = new QVBoxLayout(page);
    auto* group = new QGroupBox(QStringLiteral("Input Details Required:"), page);
    pageLayout->addWidget(group);
    auto* grid = new QGridLayout(group);
    auto* label = new QLabel(QStringLiteral("Please make a selection and press Enter. WARNING: "
                                            "Cut & Copy will overwrite your clipboard."),
                             group);
    label->setObjectName(QStringLiteral("lblSqlInfo"));
    grid->addWidget(label, 0, 0, 1, 4);
    // Both the area and the WHERE column offer the same two choices.
    const QStringList areas{QStringLiteral("Lines"), QStringLiteral("Words (Not Finished)")};
    cboSqlSelect = list(QStringLiteral("cboSqlSelect"),
                        {QStringLiteral("Cut"), QStringLiteral("Copy"), QStringLiteral("Delete"),
                         QStringLiteral("Display")},
                        group);
    cboSqlArea = list(QStringLiteral("cboSqlArea"), areas, group);
    cboFrom = list(QStringLiteral("cboFrom"), {QStringLiteral("FROM")}, group);
    // Left empty here; FormShow fills it with the open documents each time the dialog shows.
    cboSqlSearchDocs = list(QStringLiteral("cboSqlSearchDocs"), {}, group);
    ComboBox1 = list(QStringLiteral("ComboBox1"), {QStringLiteral("WHERE")}, group);
    cboWhat = list(QStringLiteral("cboWhat"), areas, group);
    ComboBox2 = list(QStringLiteral("ComboBox2"), {QStringLiteral("CONTAIN")}, group);
    txtSqlSearch = new QLineEdit(group);
    txtSqlSearch->setObjectName(QStringLiteral("txtSqlSearch"));
    txtSqlSearch->setAccessibleName(QStringLiteral("Text the lines contain"));
    grid->addWidget(cboSqlSelect, 1, 0);
    grid->addWidget(cboSqlArea, 1, 1);
    grid->addWidget(cboFrom, 1, 2);
    grid->addWidget(cboSqlSearchDocs, 1, 3);
    grid->addWidget(ComboBox1, 2, 0);
    grid->addWidget(cboWhat, 2, 1);
    grid->addWidget(ComboBox2, 2, 2);
    grid->addWidget(txtSqlSearch, 2, 3);
    chkSqlMultiSearchMatchCase = new QCheckBox(QStringLiteral("Match Case"), group);
    chkSqlMultiSearchMatchCase->setObjectName(QStringLiteral("chkSqlMultiSearchMatchCase"));
    chkSqlMultiSearchWholeWord = new QCheckBox(QStringLiteral("Whole Words"), group);
    chkSqlMultiSearchWholeWord->setObjectName(QStringLiteral("chkSqlMultiSearchWholeWord"));
    grid->addWidget(chkSqlMultiSearchMatchCase, 3, 0);
    grid->addWidget(chkSqlMultiSearchWholeWord, 3, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    cmdSqlOk = new QPushButton(QStringLiteral("&Ok"), this);
    cmdSqlOk->setObjectName(QStringLiteral("cmdSqlOk"));
    cmdSqlCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdSqlCancel->setObjectName(QStringLiteral("cmdSqlCancel"));
    // Neither button becomes the default, so Enter reaches eventFilter and not a button press.
    cmdSqlOk->setAutoDefault(false);
    cmdSqlCancel->setAutoDefault(false);
    buttons->addWidget(cmdSqlOk);
    buttons->addWidget(cmdSqlCancel);
    layout->addLayout(buttons);
    connect(cmdSqlOk, &QPushButton::clicked, this, &TfrmTools::cmdSqlOkClick);
    connect(cmdSqlCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Enter runs the query from any control; Escape closes the dialog.
    for (QWidget* control : findChildren<QWidget*>())
        control->installEventFilter(this);
}

// Returning true consumes the key, so the focused control does not also act on it; all other
// events go to the base class.
bool TfrmTools::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            cmdSqlOkClick();
            return true;
        }
        if (key == Qt::Key_Escape) {
            reject();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmTools::showEvent(QShowEvent* event) {
    // The list and choices are refreshed before the base class shows the dialog.
    FormShow();
    QDialog::showEvent(event);
}

// One item per document in Documents order, then "All Documents" last, so index i stands for
// Documents[i]: with three documents, items 0 to 2 are documents and item 3 means all. With no
// active document (a negative index) the first item is chosen. The verb goes back to "Display" on
// every show, while the other choices stay as left.
void TfrmTools::FormShow() {
    cboSqlSearchDocs->clear();
    for (const Container* c : std::as_const(documents_.Documents))
        cboSqlSearchDocs->addItem(documents_.tabCaption(c));
    cboSqlSearchDocs->addItem(QStringLiteral("All Documents"));
    cboSqlSearchDocs->setCurrentIndex(std::max(0, documents_.activeIndex()));
    cboSqlSelect->setCurrentText(QStringLiteral("Display"));
    txtSqlSearch->setFocus();
}

void TfrmTools::cmdSqlOkClick() {
    SqlLikeQuery query;
    query.text = txtSqlSearch->text();
    // With no text the dialog stays open and nothing runs.
    if (query.text.isEmpty())
        return;
    query.verb = cboSqlSelect->currentText();
    query.area = cboSqlArea->currentText();
    query.flags = (chkSqlMultiSearchMatchCase->isChecked() ? SearchFlags::MatchCase : 0) |
                  (chkSqlMultiSearchWholeWord->isChecked() ? SearchFlags::WholeWords : 0);
    QList<Container*> chosen;
    const int selected = cboSqlSearchDocs->currentIndex();
    // The last item means every document: with three documents the count is 4, and index 3 takes
    // them all.
    if (selected == cboSqlSearchDocs->count() - 1)
        chosen = documents_.Documents;
    else if (selected >= 0 && selected < documents_.count())
        chosen << documents_.Documents[selected];
    QList<SqlLikeDocument> scanned;
    // The report names each document by its file name: the tab's "(M)" is
    // not part of it.
    for (Container* c : std::as_const(chosen))
        scanned << SqlLikeDocument{c->ShortName, linesOf(c->Editor), {}};
    const SqlLikeOutcome outcome = runSqlLikeQuery(query, scanned);
    // scanned was built in the same order as chosen, so scanned[i] belongs to chosen[i].
    for (int i = 0; i < chosen.size(); ++i) {
        if (scanned[i].deletedLines.isEmpty())
            continue;
        // A deleted line goes whole: the last one takes the line break before
        // it. One undo step brings them all back.
        EditorLines lines(*chosen[i]->Editor);
        lines.removeWholeLines(scanned[i].deletedLines);
    }
    // The dialog closes before the report document is made.
    accept();

    Container* report = documents_.NewDocument(0, true, QString(), true);
    report->ApplyLanguageSetup();
    report->ApplyEditorPreferences();
    report->setDocumentText(joinLines(outcome.report));
    report->SelectAll();
    // Only the harvest goes to the clipboard, and only when the query's verb calls for it, as the
    // warning label says for Cut and Copy.
    if (query.fillsClipboard())
        QApplication::clipboard()->setText(joinLines(outcome.harvest));
}
