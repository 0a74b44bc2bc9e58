// Runs the real main window over an application folder until it is killed:
// the crash-recovery tests type into it and end it with SIGKILL.
//   orbide_window_child <application folder> <file to open | --new> <text to type>
// A "\n" in the text is typed as Return. Prints "typed" once the text is in.
#include "documents/LanguageTable.h"
#include "documents/ui/Container.h"
#include "documents/ui/DocumentTable.h"
#include "documents/ui/OrbEditor.h"
#include "platform/ScriptedPrompter.h"
#include "shell/OrbApi.h"
#include "shell/ui/MainWindow.h"

#include <QApplication>
#include <QTest>

#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    if (args.size() != 4) {
        std::fputs("usage: orbide_window_child <folder> <file|--new> <text>\n", stderr);
        return 2;
    }
    ScriptedPrompter prompter;
    TOrbAPI api(args[1], prompter);
    TfrmMainWindow window(api, {});
    window.show();
    DocumentTable& documents = window.documents();
    if (args[2] == QLatin1String("--new"))
        documents.NewDocument(LanguageCode::PlainText, true, QString(), true);
    else
        documents.OpenDocument(args[2]);
    Container* container = documents.ActiveContainer();
    if (!container)
        return 3;
    const QStringList lines = args[3].split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            QTest::keyClick(container->Editor, Qt::Key_Return);
        // Key by key, each with its text, so any Latin-1 letter can be typed.
        for (QChar ch : lines[i])
            QTest::sendKeyEvent(QTest::Click, container->Editor, Qt::Key(ch.toUpper().unicode()),
                                QString(ch), Qt::NoModifier);
    }
    std::fputs("typed\n", stdout);
    std::fflush(stdout);
    return QApplication::exec();
}
