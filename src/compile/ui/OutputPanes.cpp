/*
 * Builds the bottom pane's three pages in tab order: a read-only, single-row-selection table over
 * a CompilerOutputModel, then the two read-only text panes. Both text panes share one pop-up menu,
 * which PlacePopup builds from the commands AddCommands registered, so AddCommands must run first.
 * A click on a table row goes through TargetOfOutputRow to the document table, which opens the
 * file at that line.
 */
#include "compile/ui/OutputPanes.h"

#include "compile/CompileOutput.h"
#include "compile/CompilerOutputModel.h"
#include "documents/ui/Container.h"
#include "documents/ui/DocumentTable.h"
#include "widgets/CommandTable.h"

#include <QHeaderView>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTableView>

OutputPanes::OutputPanes(DocumentTable& documents, QWidget* parent)
    : QTabWidget(parent), documents_(documents) {
    setObjectName(QStringLiteral("pgBottomPane"));
    setMinimumHeight(32);
    // The model is parented to this tab widget and deleted with it; the table view only refers to
    // it.
    model_ = new CompilerOutputModel(this);
    tdCompilerOutput_ = new QTableView(this);
    tdCompilerOutput_->setObjectName(QStringLiteral("tdCompilerOutput"));
    tdCompilerOutput_->setAccessibleName(QStringLiteral("Output"));
    tdCompilerOutput_->setModel(model_);
    tdCompilerOutput_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tdCompilerOutput_->setSelectionBehavior(QAbstractItemView::SelectRows);
    tdCompilerOutput_->setSelectionMode(QAbstractItemView::SingleSelection);
    tdCompilerOutput_->horizontalHeader()->setStretchLastSection(true);
    QFont headerFont = tdCompilerOutput_->horizontalHeader()->font();
    headerFont.setBold(true);
    tdCompilerOutput_->horizontalHeader()->setFont(headerFont);
    // Column widths are set after setModel, because the header's sections come from the model.
    tdCompilerOutput_->setColumnWidth(CompilerOutputModel::FilePathColumn, 100);
    tdCompilerOutput_->setColumnWidth(CompilerOutputModel::FileNameColumn, 100);
    tdCompilerOutput_->setColumnWidth(CompilerOutputModel::LineNumberColumn, 90);
    // Every row has the same height, so a table of a million rows lays out
    // and scrolls as fast as one of ten.
    tdCompilerOutput_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    tdCompilerOutput_->verticalHeader()->setDefaultSectionSize(20);
    addTab(tdCompilerOutput_, QStringLiteral("Output"));
    // clicked is emitted only for a mouse click on a valid cell, so moving through rows with the
    // keyboard opens no file.
    connect(tdCompilerOutput_, &QTableView::clicked, this,
            [this](const QModelIndex& index) { OutputRowClicked(index.row()); });
    rchCompilerOutput_ =
        makeTextPane(QStringLiteral("rchCompilerOutput"), QStringLiteral("Original Output"));
    rchCommandHistory_ =
        makeTextPane(QStringLiteral("rchCommandHistory"), QStringLiteral("Command History"));
}

QPlainTextEdit* OutputPanes::makeTextPane(const QString& name, const QString& caption) {
    auto* pane = new QPlainTextEdit(this);
    pane->setObjectName(name);
    pane->setReadOnly(true);
    pane->setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu pointer is checked because PlacePopup may not have run yet; until then a right
    // click shows nothing. The point is mapped from pane to screen coordinates for popup.
    connect(pane, &QWidget::customContextMenuRequested, this, [this, pane](const QPoint& at) {
        if (pmCompilerOutput_)
            pmCompilerOutput_->popup(pane->mapToGlobal(at));
    });
    addTab(pane, caption);
    return pane;
}

QPlainTextEdit* OutputPanes::shownTextPane() const {
    // Any other page, the Output table included, maps to Original Output, so the pop-up commands
    // never act on the table.
    return currentWidget() == rchCommandHistory_ ? rchCommandHistory_ : rchCompilerOutput_;
}

void OutputPanes::AddCommands(CommandTable& commands) {
    commands.add({
        Command("pmnuCopyOutput", "Copy", {}, [this] { shownTextPane()->copy(); })
            .withIcon("edit-copy")
            .withoutDocument()
            .usableWhileBusy(),
        Command("pmnuCopyAllOutput", "Copy All", {},
                [this] {
                    QPlainTextEdit* pane = shownTextPane();
                    // The cursor is saved and restored so Copy All leaves the user's own selection
                    // and caret as they were.
                    const QTextCursor kept = pane->textCursor();
                    pane->selectAll();
                    pane->copy();
                    pane->setTextCursor(kept);
                })
            .withoutDocument()
            .usableWhileBusy(),
        Command("pmnuSelectAllOutput", "Select All", {}, [this] { shownTextPane()->selectAll(); })
            .withIcon("edit-select-all")
            .withoutDocument()
            .usableWhileBusy(),
        Command("pmnuClearAllTextOutput", "Clear All Text", {},
                [this] { shownTextPane()->clear(); })
            .withIcon("edit-clear")
            .withoutDocument(),
    });
}

void OutputPanes::PlacePopup(CommandTable& commands) {
    // One pop-up for both text panes; it acts on the page that is showing.
    pmCompilerOutput_ = new QMenu(this);
    pmCompilerOutput_->setObjectName(QStringLiteral("pmCompilerOutput"));
    // Each name must match a Command id registered by AddCommands.
    commands.place(pmCompilerOutput_, QStringLiteral("pmnuCopyOutput pmnuCopyAllOutput "
                                                     "pmnuSelectAllOutput | "
                                                     "pmnuClearAllTextOutput"));
}

void OutputPanes::OutputRowClicked(int row) {
    // Rows outside the model, including the -1 of an invalid index, are ignored.
    if (row < 0 || row >= model_->rowCount())
        return;
    const std::optional<OutputRowTarget> target = TargetOfOutputRow(model_->row(row));
    // A row for which TargetOfOutputRow finds no file and line opens nothing.
    if (!target)
        return;
    documents_.ShowFileAtLine(target->path, target->line);
}
