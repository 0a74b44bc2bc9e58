/*
 * Builds the modal search and replace dialog: two editable combo boxes for the search and replace
 * texts with their history, six option check boxes and the Find/Replace, Replace All and Cancel
 * buttons. The caller fills it through setSearchText, setReplaceText and setOptions, runs exec(),
 * and afterwards reads searchText, replaceText, options and outcome. The replace row and the
 * Replace All button are built in both modes and only shown in replace mode, so every widget
 * pointer is set whatever the mode. Each accepting button records its outcome before closing the
 * dialog, while Cancel closes it with the outcome left at Cancelled.
 */
#include "tools/ui/SearchReplace.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// NoInsert keeps typed text out of the drop-down list; the history shown comes only from what the
// caller passes to fill.
QComboBox* textBox(const QString& name, QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setMinimumWidth(280);
    return box;
}

QCheckBox* option(const QString& name, const QString& caption, QWidget* parent) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    return box;
}

// Clearing first lets fill be called again without doubling the history entries.
void fill(QComboBox* box, const QString& text, const QStringList& history) {
    box->clear();
    box->addItems(history);
    // Set after addItems, so the edit line shows the given text rather than the first history
    // entry.
    box->setEditText(text);
    // Selecting the whole text lets the user type over it at once.
    box->lineEdit()->selectAll();
}

} // namespace

TfrmSearchReplace::TfrmSearchReplace(bool replaceMode, QWidget* parent)
    : QDialog(parent), replaceMode_(replaceMode) {
    setObjectName(replaceMode ? QStringLiteral("frmReplaceText") : QStringLiteral("frmSearchText"));
    setWindowTitle(replaceMode ? QStringLiteral("Replace Text") : QStringLiteral("Search Text"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    auto* texts = new QFormLayout;
    cboSearchText = textBox(QStringLiteral("cboSearchText"), this);
    texts->addRow(QStringLiteral("&Search for:"), cboSearchText);
    // Created even in search mode, so replaceText() always has a box to read; hidden there, it
    // keeps whatever setReplaceText put in it.
    cboReplaceText = textBox(QStringLiteral("cboReplaceText"), this);
    if (replaceMode)
        texts->addRow(QStringLiteral("&Replace with:"), cboReplaceText);
    else
        cboReplaceText->hide();
    layout->addLayout(texts);

    auto* group = new QGroupBox(QStringLiteral("Options"), this);
    auto* grid = new QGridLayout(group);
    chkCaseSensitive =
        option(QStringLiteral("chkCaseSensitive"), QStringLiteral("&Match case"), group);
    chkWholeWords =
        option(QStringLiteral("chkWholeWords"), QStringLiteral("&Whole words only"), group);
    chkBackwards =
        option(QStringLiteral("chkBackwards"), QStringLiteral("Search &backwards"), group);
    chkFromCaret =
        option(QStringLiteral("chkFromCaret"), QStringLiteral("Search from &caret"), group);
    chkSelectionOnly =
        option(QStringLiteral("chkSelectionOnly"), QStringLiteral("Selected &text only"), group);
    chkRegularExpression = option(QStringLiteral("chkRegularExpression"),
                                  QStringLiteral("Regular e&xpression"), group);
    grid->addWidget(chkCaseSensitive, 0, 0);
    grid->addWidget(chkWholeWords, 1, 0);
    grid->addWidget(chkRegularExpression, 2, 0);
    grid->addWidget(chkBackwards, 0, 1);
    grid->addWidget(chkFromCaret, 1, 1);
    grid->addWidget(chkSelectionOnly, 2, 1);
    layout->addWidget(group);

    auto* buttons = new QDialogButtonBox(this);
    cmdOk = buttons->addButton(replaceMode ? QStringLiteral("&Replace") : QStringLiteral("&Find"),
                               QDialogButtonBox::AcceptRole);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    // As the default button, Enter in the combo boxes presses Find or Replace.
    cmdOk->setDefault(true);
    cmdReplaceAll =
        buttons->addButton(QStringLiteral("Replace &All"), QDialogButtonBox::ActionRole);
    cmdReplaceAll->setObjectName(QStringLiteral("cmdReplaceAll"));
    // Replace All exists in both modes but is only visible in replace mode, so a search dialog can
    // never end with the ReplaceAll outcome.
    cmdReplaceAll->setVisible(replaceMode);
    cmdCancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    layout->addWidget(buttons);
    // The outcome is stored in each button's own clicked handler before accept(), so once exec()
    // returns Accepted, outcome() tells which button closed the dialog.
    connect(cmdOk, &QPushButton::clicked, this, [this] { finish(replaceMode_ ? Replace : Find); });
    connect(cmdReplaceAll, &QPushButton::clicked, this, [this] { finish(ReplaceAll); });
    // Reject leaves outcome_ untouched, so it stays Cancelled.
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    cboSearchText->setFocus();
}

void TfrmSearchReplace::finish(Outcome outcome) {
    outcome_ = outcome;
    accept();
}

void TfrmSearchReplace::setSearchText(const QString& text, const QStringList& history) {
    fill(cboSearchText, text, history);
}

void TfrmSearchReplace::setReplaceText(const QString& text, const QStringList& history) {
    fill(cboReplaceText, text, history);
}

void TfrmSearchReplace::setOptions(const Options& options) {
    chkCaseSensitive->setChecked(options.caseSensitive);
    chkWholeWords->setChecked(options.wholeWords);
    chkBackwards->setChecked(options.backwards);
    chkFromCaret->setChecked(options.fromCaret);
    chkSelectionOnly->setChecked(options.selectionOnly);
    chkRegularExpression->setChecked(options.regularExpression);
}

QString TfrmSearchReplace::searchText() const {
    return cboSearchText->currentText();
}

QString TfrmSearchReplace::replaceText() const {
    return cboReplaceText->currentText();
}

// The values follow the field order of Options: case, whole words, backwards, from caret,
// selection only, regular expression; reordering either side silently swaps options.
TfrmSearchReplace::Options TfrmSearchReplace::options() const {
    return {chkCaseSensitive->isChecked(), chkWholeWords->isChecked(),
            chkBackwards->isChecked(),     chkFromCaret->isChecked(),
            chkSelectionOnly->isChecked(), chkRegularExpression->isChecked()};
}
