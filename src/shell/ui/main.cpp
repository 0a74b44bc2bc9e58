#include "compile/CompileSession.h"
#include "shell/CommandLine.h"
#include "shell/OrbApi.h"
#include "shell/ui/MainWindow.h"
#include "shell/ui/QtPrompter.h"

#include <QApplication>
#include <QMessageBox>

#include <exception>

int main(int argc, char* argv[]) {
    CommandLine commandLine(argc, argv);
    int qtArgc = int(commandLine.forQt.size());
    commandLine.forQt.push_back(nullptr);
    QApplication app(qtArgc, commandLine.forQt.data());
    QApplication::setApplicationName(QStringLiteral("OrbIDE"));
    // The program ends with the exit code of the last compiler it ran.
    int exitCode = 0;
    try {
        QtPrompter prompter;
        // The services object exists before any window.
        TOrbAPI api(AppFolders::locateAppDir(), prompter);
        TfrmMainWindow window(api, commandLine.files(QApplication::arguments()));
        prompter.setParentWindow(&window);
        window.show();
        QApplication::exec();
        exitCode = window.compileSession().LastExitCode();
    } catch (const std::exception& error) {
        QMessageBox::critical(nullptr, kApplicationTitle, QString::fromLocal8Bit(error.what()));
        return 0;
    }
    return exitCode;
}
