#pragma once

#include <QDialog>

#include <functional>

class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

// Accompanies project compiles: the file being compiled, its command line,
// the project's files and the growing report.
class TfrmProjectCompileStatus : public QDialog {
    Q_OBJECT
public:
    explicit TfrmProjectCompileStatus(QWidget* parent = nullptr);

    QLineEdit* txtCompilingFile = nullptr;
    QLineEdit* txtCommand = nullptr;
    QListWidget* lstFiles = nullptr;
    QPlainTextEdit* txtReport = nullptr;
    QPushButton* cmdStop = nullptr;
    QPushButton* cmdExit = nullptr;

    // The report as lines; AppendCompileReport adds to it and the box follows.
    QStringList Report;
    void showReport();
    // Moves the selection of the file list one entry up (to the last entry
    // when nothing is selected).
    void selectPreviousFile();
    // What a click on a file of the list shows under "Running:".
    std::function<QString(const QString& file)> commandForFile;
};
