#include "compile/CompileSession.h"
#include "platform/TerminationSignals.h"
#include "shell/CommandLine.h"
#include "shell/OrbApi.h"
#include "shell/ui/MainWindow.h"
#include "shell/ui/OrderlyEnd.h"
#include "shell/ui/QtPrompter.h"

#include <QApplication>
#include <QMessageBox>

#include <cstdio>
#include <exception>

int main(int argc, char* argv[]) {
    CommandLine commandLine(argc, argv);
    if (commandLine.request != CommandLine::Request::Run) {
        std::fputs(CommandLine::textFor(commandLine.request).toLocal8Bit().constData(), stdout);
        return 0;
    }
    int qtArgc = int(commandLine.forQt.size());
    commandLine.forQt.push_back(nullptr);
    QApplication app(qtArgc, commandLine.forQt.data());
    QApplication::setApplicationName(QStringLiteral("OrbIDE"));
    // Ties the window to the installed desktop entry (task bars, Wayland).
    QGuiApplication::setDesktopFileName(QStringLiteral("org.orbide.OrbIDE"));
    QApplication::setWindowIcon(ProgramIcon());
    // The window follows the desktop's palette, light or dark.
    QApplication::setPalette(WithReadablePlaceholders(QApplication::palette()));
    // Signals are answered from before the first box (the first start's,
    // a damaged settings file's): a log-out never waits on one.
    TerminationSignals termination;
    // The program ends with the exit code of the last compiler it ran.
    int exitCode = 0;
    try {
        QtPrompter prompter;
        // The services object exists before any window.
        TOrbAPI api(AppFolders::locate(), prompter);
        TfrmMainWindow window(api, commandLine.files(QApplication::arguments()));
        prompter.setParentWindow(&window);
        // A log-out, kill or Ctrl+C: boxes are answered Cancel, the work is
        // kept for the next start, settings and sessions are written.
        OrderlyEnd ending(termination, window, prompter);
        window.show();
        if (!ending.requested())
            QApplication::exec();
        exitCode = window.compileSession().LastExitCode();
    } catch (const std::exception& error) {
        QMessageBox::critical(nullptr, kApplicationTitle, QString::fromLocal8Bit(error.what()));
        return 0;
    }
    return exitCode;
}
