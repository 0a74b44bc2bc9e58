#include "compile/CompileSession.h"
#include "shell/OrbApi.h"
#include "shell/ui/MainWindow.h"
#include "shell/ui/QtPrompter.h"

#include <QApplication>
#include <QMessageBox>

#include <exception>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("OrbIDE"));
    // The program ends with the exit code of the last compiler it ran.
    int exitCode = 0;
    try {
        QtPrompter prompter;
        // The services object exists before any window.
        TOrbAPI api(AppFolders::locateAppDir(), prompter);
        TfrmMainWindow window(api, QApplication::arguments().mid(1));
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
