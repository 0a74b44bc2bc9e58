/*
 * Shows search results in a tool window: a table over a MultiSearchResults model, a replace bar,
 * and a status line with a progress bar. The window does no searching or replacing of its own.
 * Clicks on rows, replace preview, apply, cancel and stop all leave as signals. The code that owns
 * the window drives it back through showProgress, hideProgress and showPreviewButtons. Stopping
 * both sets the public StopRequested flag and emits stopRequested, from the Stop button or when
 * the window closes.
 */
#include "tools/ui/MultiSearch.h"

#include "platform/Prompter.h"
#include "tools/MultiSearchResults.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace {
const QString kPleaseRead = QStringLiteral(
    "This is the new multi search feature. It is not completed yet but I am working "
    "on it. It works by scanning each line of the selected file(s) and whenever the "
    "search criteria is matched, the line and line number along with the associated "
    "open document corresponding to the search criteria is added to the table. When "
    "you click on an entry, the right file gets activated and the right line gets "
    "highlighted. You can directly edit the text of the highlighted line here in the "
    "table. The associated line and file will be automatically updated with the new "
    "text that you type in the grid table. There will be more options in the next few "
    "releases such as multiple selections of lines where you can delete them all at "
    "once + a lot more. If you find any errors please report them.");
// A path too long for its column keeps its start and its file name.
class PathDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    // The base class fills the option first, so the middle elision set next replaces its default
    // mode.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        option->textElideMode = Qt::ElideMiddle;
    }
};

} // namespace

TfrmMultiSearch::TfrmMultiSearch(Prompter& prompter, QWidget* owner)
    // A tool window of the main window stays above it while the user works there.
    : QWidget(owner, Qt::Tool), prompter_(prompter) {
    setObjectName(QStringLiteral("frmMultiSearch"));
    setWindowTitle(QStringLiteral("Multi Search"));
    // Showing the window leaves the focus in the window that had it, for example an editor the
    // user is typing in.
    setAttribute(Qt::WA_ShowWithoutActivating);
    resize(720, 420);
    auto* layout = new QVBoxLayout(this);
    auto* top = new QLabel(
        QStringLiteral("<B><P align=\"center\">Work in Progress - More options soon</P></B>"),
        this);
    top->setObjectName(QStringLiteral("lblTopBar"));
    top->setTextFormat(Qt::RichText);
    layout->addWidget(top);

    // The window owns the model, and the table shows it; rows come and go through the model alone.
    results_ = new MultiSearchResults(this);
    tdMultiSearch = new QTableView(this);
    tdMultiSearch->setObjectName(QStringLiteral("tdMultiSearch"));
    tdMultiSearch->setAccessibleName(QStringLiteral("Multi search results"));
    tdMultiSearch->setModel(results_);
    tdMultiSearch->setSelectionBehavior(QAbstractItemView::SelectRows);
    tdMultiSearch->setSelectionMode(QAbstractItemView::SingleSelection);
    // Any of these starts editing a cell, but only where the model's flags allow editing.
    tdMultiSearch->setEditTriggers(QAbstractItemView::DoubleClicked |
                                   QAbstractItemView::EditKeyPressed |
                                   QAbstractItemView::AnyKeyPressed);
    tdMultiSearch->setWordWrap(false);
    // Rows of one height keep a table of many thousand lines quick.
    tdMultiSearch->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // For example, a font 16 pixels high gives rows of 22.
    tdMultiSearch->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    tdMultiSearch->verticalHeader()->hide();
    tdMultiSearch->horizontalHeader()->setStretchLastSection(true);
    // A column is at least as wide as its caption.
    for (int column = 0; column < 3; ++column)
        tdMultiSearch->setColumnWidth(
            column, std::max(MultiSearchResults::columnWidth(column),
                             tdMultiSearch->horizontalHeader()->sectionSizeHint(column)));
    tdMultiSearch->setItemDelegateForColumn(MultiSearchResults::InFile,
                                            new PathDelegate(tdMultiSearch));
    // Only mouse clicks report a row; moving the selection with the keys emits nothing.
    connect(tdMultiSearch, &QTableView::clicked, this,
            [this](const QModelIndex& index) { emit rowClicked(index.row()); });
    layout->addWidget(tdMultiSearch, 1);

    auto* replaceBar = new QHBoxLayout;
    auto* replaceLabel = new QLabel(QStringLiteral("Replace with:"), this);
    replaceBar->addWidget(replaceLabel);
    txtReplaceInResults = new QLineEdit(this);
    txtReplaceInResults->setObjectName(QStringLiteral("txtReplaceInResults"));
    txtReplaceInResults->setAccessibleName(QStringLiteral("Replace in results with"));
    replaceLabel->setBuddy(txtReplaceInResults);
    replaceBar->addWidget(txtReplaceInResults, 1);
    cmdReplaceInResults = new QPushButton(QStringLiteral("Replace in Results"), this);
    cmdReplaceInResults->setObjectName(QStringLiteral("cmdReplaceInResults"));
    cmdReplaceInResults->setToolTip(
        QStringLiteral("Shows every row with the search text replaced; Apply writes it"));
    cmdApplyReplace = new QPushButton(QStringLiteral("Apply"), this);
    cmdApplyReplace->setObjectName(QStringLiteral("cmdApplyReplace"));
    cmdApplyReplace->setToolTip(QStringLiteral(
        "Writes the replaced lines into their documents, one undo step per document; files "
        "not open yet are opened, nothing is saved"));
    cmdCancelReplace = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancelReplace->setObjectName(QStringLiteral("cmdCancelReplace"));
    for (QPushButton* button : {cmdReplaceInResults, cmdApplyReplace, cmdCancelReplace}) {
        // No button becomes the default one, so Return in the text box is handled only by its own
        // connection below.
        button->setAutoDefault(false);
        replaceBar->addWidget(button);
    }
    layout->addLayout(replaceBar);
    // Starts out of preview: only Replace in Results shows, and the text can be typed.
    showPreviewButtons(false);
    connect(cmdReplaceInResults, &QPushButton::clicked, this,
            [this] { emit replacePreviewRequested(txtReplaceInResults->text()); });
    connect(txtReplaceInResults, &QLineEdit::returnPressed, this, [this] {
        // During a preview the preview button is hidden, so Return does nothing until Apply or
        // Cancel ends the preview.
        if (cmdReplaceInResults->isVisible())
            emit replacePreviewRequested(txtReplaceInResults->text());
    });
    connect(cmdApplyReplace, &QPushButton::clicked, this, [this] { emit replaceApplyRequested(); });
    connect(cmdCancelReplace, &QPushButton::clicked, this,
            [this] { emit replaceCancelRequested(); });

    auto* bottom = new QHBoxLayout;
    lblMultiSearchStatus = new QLabel(this);
    // A long status wraps rather than widening the window past its buttons.
    lblMultiSearchStatus->setWordWrap(true);
    // The Ignored horizontal policy lets the label take whatever width is left, rather than its
    // text's width.
    lblMultiSearchStatus->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    lblMultiSearchStatus->setObjectName(QStringLiteral("lblMultiSearchStatus"));
    bottom->addWidget(lblMultiSearchStatus, 1);
    prgMultiSearch = new QProgressBar(this);
    prgMultiSearch->setObjectName(QStringLiteral("prgMultiSearch"));
    prgMultiSearch->setMaximumWidth(160);
    prgMultiSearch->hide();
    bottom->addWidget(prgMultiSearch);
    cmdInfo = new QPushButton(QStringLiteral("Please Read"), this);
    cmdInfo->setObjectName(QStringLiteral("cmdInfo"));
    cmdInfo->setAutoDefault(false);
    bottom->addWidget(cmdInfo);
    cmdStopMultiSearch = new QPushButton(QStringLiteral("Stop Search"), this);
    cmdStopMultiSearch->setObjectName(QStringLiteral("cmdStopMultiSearch"));
    cmdStopMultiSearch->setAutoDefault(false);
    bottom->addWidget(cmdStopMultiSearch);
    layout->addLayout(bottom);
    connect(cmdInfo, &QPushButton::clicked, this, &TfrmMultiSearch::cmdInfoClick);
    connect(cmdStopMultiSearch, &QPushButton::clicked, this,
            &TfrmMultiSearch::cmdStopMultiSearchClick);
    // The buttons of a table without rows do nothing.
    const auto enableReplace = [this] {
        // Only the preview button depends on rows. It is checked again when rows are inserted or
        // the model is reset.
        cmdReplaceInResults->setEnabled(results_->rowCount() > 0);
    };
    enableReplace();
    connect(results_, &QAbstractItemModel::rowsInserted, this, enableReplace);
    connect(results_, &QAbstractItemModel::modelReset, this, enableReplace);
}

// The flag lets a running search poll for a stop, and the signal tells anyone listening; both
// happen on every click.
void TfrmMultiSearch::cmdStopMultiSearchClick() {
    StopRequested = true;
    emit stopRequested();
}

// In a preview, Apply and Cancel replace the preview button, and the replace text is locked so
// that it matches what is shown.
void TfrmMultiSearch::showPreviewButtons(bool previewing) {
    cmdReplaceInResults->setVisible(!previewing);
    txtReplaceInResults->setReadOnly(previewing);
    cmdApplyReplace->setVisible(previewing);
    cmdCancelReplace->setVisible(previewing);
}

void TfrmMultiSearch::showProgress(int done, int total) {
    // Without a total (a folder still walked) the bar only shows it is busy.
    prgMultiSearch->setRange(0, std::max(total, 0));
    if (total > 0)
        prgMultiSearch->setValue(std::min(done, total));
    prgMultiSearch->show();
}

void TfrmMultiSearch::hideProgress() {
    prgMultiSearch->hide();
}

void TfrmMultiSearch::cmdInfoClick() {
    prompter_.message(kPleaseRead, PromptIcon::Information);
}

// Closing the window also stops a search that is running, in the same way as the Stop button.
void TfrmMultiSearch::closeEvent(QCloseEvent* event) {
    cmdStopMultiSearchClick();
    event->accept();
}
