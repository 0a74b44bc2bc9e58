/*
 * Lays out the project compile status dialog: one Status tab with read-only fields for the file
 * and command, the project file list and a non-wrapping report box, above Stop and Exit buttons.
 * The widgets are public so the compile job fills them directly. showReport copies Report into the
 * box, and clicking a list entry asks commandForFile for that file's command.
 */
#include "compile/ui/ProjectCompileStatus.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

TfrmProjectCompileStatus::TfrmProjectCompileStatus(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmProjectCompileStatus"));
    setWindowTitle(QStringLiteral("Compiling"));
    auto* layout = new QVBoxLayout(this);
    auto* pages = new QTabWidget(this);
    auto* status = new QWidget(pages);
    pages->addTab(status, QStringLiteral("Status"));
    layout->addWidget(pages);
    auto* grid = new QGridLayout(status);
    txtCompilingFile = new QLineEdit(status);
    txtCompilingFile->setObjectName(QStringLiteral("txtCompilingFile"));
    txtCompilingFile->setReadOnly(true);
    txtCommand = new QLineEdit(status);
    txtCommand->setObjectName(QStringLiteral("txtCommand"));
    txtCommand->setReadOnly(true);
    lstFiles = new QListWidget(status);
    lstFiles->setObjectName(QStringLiteral("lstFiles"));
    txtReport = new QPlainTextEdit(status);
    txtReport->setObjectName(QStringLiteral("txtReport"));
    txtReport->setReadOnly(true);
    txtReport->setLineWrapMode(QPlainTextEdit::NoWrap);
    grid->addWidget(new QLabel(QStringLiteral("Compiling File:"), status), 0, 0);
    grid->addWidget(txtCompilingFile, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Running:"), status), 1, 0);
    grid->addWidget(txtCommand, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Project Files:"), status), 2, 0, Qt::AlignTop);
    grid->addWidget(lstFiles, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("Report:"), status), 3, 0, Qt::AlignTop);
    grid->addWidget(txtReport, 3, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    cmdStop = new QPushButton(QStringLiteral("&Stop"), this);
    cmdStop->setObjectName(QStringLiteral("cmdStop"));
    // Stop starts disabled and is not connected to anything here.
    cmdStop->setEnabled(false);
    cmdExit = new QPushButton(QStringLiteral("&Exit"), this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    buttons->addWidget(cmdStop);
    buttons->addWidget(cmdExit);
    layout->addLayout(buttons);
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::close);
    connect(lstFiles, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        // A null item or an unset commandForFile leaves the Running field unchanged.
        if (item && commandForFile)
            txtCommand->setText(commandForFile(item->text()));
    });
    resize(640, 480);
}

void TfrmProjectCompileStatus::showReport() {
    // The whole box is rebuilt from Report on each call, then scrolled to its end so the newest
    // line is visible.
    txtReport->setPlainText(Report.join(u'\n'));
    txtReport->moveCursor(QTextCursor::End);
}

void TfrmProjectCompileStatus::selectPreviousFile() {
    const int count = lstFiles->count();
    if (count == 0)
        return;
    const int current = lstFiles->currentRow();
    // With nothing selected (row -1) the last entry is chosen, and row 0 stays at 0, so the
    // selection never wraps. Example with 5 entries: row 3 becomes 2, and no selection becomes 4.
    lstFiles->setCurrentRow(current < 0 ? count - 1 : qMax(0, current - 1));
}
