#include "Orbapi.h"
#include "platform/QtPrompter.h"

#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QFileInfo>
#include <QMainWindow>
#include <QTabWidget>

#include "platform/TextFile.h"

// Until the main window lands, the program opens the files named on its
// command line in plain editors so the build can be tried by hand.
int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("OrbIDE"));
    QtPrompter prompter;
    TOrbAPI api(AppFolders::locateAppDir(), prompter);

    QMainWindow window;
    window.setWindowTitle(kApplicationTitle);
    auto* tabs = new QTabWidget(&window);
    window.setCentralWidget(tabs);
    const QStringList arguments = QApplication::arguments().mid(1);
    for (const QString& path : arguments) {
        auto* editor = new QsciScintilla(tabs);
        const TextReadResult read = TextFile::read(path);
        editor->setText(read.ok ? read.content.text : QString());
        tabs->addTab(editor, QFileInfo(path).fileName());
    }
    if (arguments.isEmpty())
        tabs->addTab(new QsciScintilla(tabs), QStringLiteral("Source_1"));
    window.resize(1000, 700);
    window.show();
    return QApplication::exec();
}
