/*
 * Implements the compile host's windows: a project status dialog that each NewStatus replaces, and
 * a Stop box that appears only after stopBoxDelayMs. WaitForCompiler and WaitForProgram block in a
 * local event loop until the script finishes. KeepReadingOutput is polled while output is read and
 * pumps events itself. stopCompile serves both phases: it stops running_, or it marks the read as
 * stopped.
 */
#include "compile/ui/CompileWindows.h"

#include "compile/ui/ProjectCompileStatus.h"
#include "platform/Prompter.h"
#include "platform/ScriptProcess.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

CompileWindows::CompileWindows(QWidget* window)
    : window_(window), status_(new TfrmProjectCompileStatus(window)) {}

// Stops a compiler that is still being waited on, or marks an output read as stopped, before the
// windows go away.
CompileWindows::~CompileWindows() {
    stopCompile();
}

TfrmProjectCompileStatus* CompileWindows::statusDialog() const {
    return status_;
}

void CompileWindows::stopCompile() {
    if (running_)
        running_->stop();
    else if (reading_.since.isValid())
        reading_.stopped = true;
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

// The box has no parent and stays on top. Its Stop connection is tied to the box, so the
// connection ends when the box is destroyed.
QDialog* CompileWindows::makeBox(const QString& doing, CompileWindows& windows) {
    auto* box = new QDialog(nullptr, Qt::Dialog | Qt::WindowStaysOnTopHint);
    box->setObjectName(QStringLiteral("frmCompiling"));
    box->setWindowTitle(kApplicationTitle);
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(new QLabel(doing, box));
    auto* stop = new QPushButton(QStringLiteral("&Stop"), box);
    stop->setObjectName(QStringLiteral("cmdStopCompile"));
    layout->addWidget(stop);
    QObject::connect(stop, &QPushButton::clicked, box, [&windows] { windows.stopCompile(); });
    return box;
}

// The first call of a read starts the clock and clears any earlier stop. Progress is in
// thousandths: done 300 of total 1200 gives 250, and a total of zero leaves the bar alone.
// processEvents is what lets a Stop click arrive while the caller reads.
bool CompileWindows::KeepReadingOutput(qint64 done, qint64 total) {
    if (!reading_.since.isValid()) {
        reading_.since.start();
        reading_.stopped = false;
    }
    if (!reading_.box && reading_.since.elapsed() >= stopBoxDelayMs) {
        reading_.box.reset(makeBox(QStringLiteral("Reading the compiler's output..."), *this));
        reading_.progress = new QProgressBar(reading_.box.get());
        reading_.progress->setRange(0, 1000);
        reading_.box->layout()->addWidget(reading_.progress);
        compilingBox_ = reading_.box.get();
        reading_.box->show();
    }
    if (reading_.progress && total > 0)
        reading_.progress->setValue(int(qMin<qint64>(1000, done * 1000 / total)));
    QCoreApplication::processEvents();
    return !reading_.stopped;
}

// Resetting reading_ deletes the box and invalidates the clock, so the next read starts with a
// fresh delay.
void CompileWindows::OutputReadingEnded() {
    if (reading_.box)
        compilingBox_ = nullptr;
    reading_ = {};
}

// running_ is set before waiting so that stopCompile can reach the script. The box is shown only
// if the timer fires, and it is destroyed on return either way. The loop is skipped for a script
// that has already finished, because the loop ends only on finished.
void CompileWindows::waitFor(ScriptProcess& script, const QString& doing) {
    QEventLoop loop;
    QObject::connect(&script, &ScriptProcess::finished, &loop, &QEventLoop::quit);
    running_ = &script;

    std::unique_ptr<QDialog> owned(makeBox(doing, *this));
    QDialog& box = *owned;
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
