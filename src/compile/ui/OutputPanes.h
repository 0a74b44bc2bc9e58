#pragma once

#include <QTabWidget>

class CommandTable;
class CompilerOutputModel;
class DocumentTable;
class QMenu;
class QPlainTextEdit;
class QTableView;

// The bottom pane: the Output table of the last compile's messages, the
// compilers' "Original Output" and the "Command History". The compile job
// fills their models; a click on an Output row opens its file at its line.
class OutputPanes : public QTabWidget {
    Q_OBJECT
public:
    OutputPanes(DocumentTable& documents, QWidget* parent = nullptr);

    CompilerOutputModel& outputTable() const { return *model_; }
    QTableView* outputTableView() const { return tdCompilerOutput_; }
    QPlainTextEdit* originalOutputPane() const { return rchCompilerOutput_; }
    QPlainTextEdit* commandHistoryPane() const { return rchCommandHistory_; }

    // Opens or activates the file of an Output row and selects its line.
    void OutputRowClicked(int row);

    // The text panes' pop-up commands; then the pop-up itself, by name.
    void AddCommands(CommandTable& commands);
    void PlacePopup(CommandTable& commands);

private:
    QPlainTextEdit* makeTextPane(const QString& name, const QString& caption);
    // The text pane that is showing; the pop-up acts on it.
    QPlainTextEdit* shownTextPane() const;

    DocumentTable& documents_;
    CompilerOutputModel* model_ = nullptr;
    QTableView* tdCompilerOutput_ = nullptr;
    QPlainTextEdit* rchCompilerOutput_ = nullptr;
    QPlainTextEdit* rchCommandHistory_ = nullptr;
    QMenu* pmCompilerOutput_ = nullptr;
};
