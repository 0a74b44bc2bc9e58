#include "compile/ui/CompileWindows.h"

#include "compile/ui/ProjectCompileStatus.h"
#include "platform/Prompter.h"
#include "platform/ScriptProcess.h"

#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

CompileWindows::CompileWindows(QWidget* window)
    : window_(window), status_(new TfrmProjectCompileStatus(window)) {}

CompileWindows::~CompileWindows() {
    stopCompile();
}

TfrmProjectCompileStatus* CompileWindows::statusDialog() const {
    return status_;
}

void CompileWindows::stopCompile() {
    if (running_)
        running_->stop();
}

void CompileWindows::NewStatus(const QStringList& files,
                               std::function<QString(const QString& file)> commandForFile) {
    delete status_.data();
    status_ = new TfrmProjectCompileStatus(window_);
    status_->commandForFile = std::move(commandForFile);
    status_->lstFiles->addItems(files);
}

void CompileWindows::ShowStatus() {
    if (status_)
        status_->show();
}

void CompileWindows::HideStatus() {
    if (status_)
        status_->hide();
}

void CompileWindows::CloseStatus() {
    if (status_)
        status_->close();
}

void CompileWindows::ShowCompiling(const QString& file, const QString& command) {
    if (!status_)
        return;
    status_->txtCompilingFile->setText(file);
    status_->txtCommand->setText(command);
    status_->selectPreviousFile();
}

void CompileWindows::ShowReport(const QStringList& report) {
    if (!status_)
        return;
    status_->Report = report;
    status_->showReport();
}

void CompileWindows::WaitForCompiler(ScriptProcess& script) {
    waitFor(script, QStringLiteral("Compiling..."));
}

void CompileWindows::WaitForProgram(ScriptProcess& script) {
    waitFor(script, QStringLiteral("Running..."));
}

void CompileWindows::waitFor(ScriptProcess& script, const QString& doing) {
    QEventLoop loop;
    QObject::connect(&script, &ScriptProcess::finished, &loop, &QEventLoop::quit);
    running_ = &script;

    QDialog box(nullptr, Qt::Dialog | Qt::WindowStaysOnTopHint);
    box.setObjectName(QStringLiteral("frmCompiling"));
    box.setWindowTitle(kApplicationTitle);
    auto* layout = new QVBoxLayout(&box);
    layout->addWidget(new QLabel(doing, &box));
    auto* stop = new QPushButton(QStringLiteral("&Stop"), &box);
    stop->setObjectName(QStringLiteral("cmdStopCompile"));
    layout->addWidget(stop);
    QObject::connect(stop, &QPushButton::clicked, &box, [this] { stopCompile(); });
    QTimer showBox;
    showBox.setSingleShot(true);
    QObject::connect(&showBox, &QTimer::timeout, &box, [this, &box] {
        compilingBox_ = &box;
        box.show();
    });
    showBox.start(stopBoxDelayMs);
    if (script.isRunning())
        loop.exec();
    showBox.stop();
    compilingBox_ = nullptr;
    running_ = nullptr;
}
