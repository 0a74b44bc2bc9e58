// Runs the real main window over an application folder until it is ended:
// the crash-recovery tests type into it and end it with a signal.
//   orbide_window_child <application folder> <file to open | --new> <text to type> [then]
//   orbide_window_child <application folder> --first-start
// A "\n" in the text is typed as Return. Prints "typed" once the text is in.
// Without [then] the dialogs get scripted answers and the child waits to be
// killed. With --ask or --busy, the child has the program's own boxes and
// answers SIGTERM, SIGINT and SIGHUP as the program does, and then:
//   --ask    closes the document, which asks whether to save it;
//   --busy   copies the documents into the fail-safe, then spins for ever on
//            the window's thread, as a command that hangs would.
// With --steady the text is typed as a person types it, a key every quarter
// of a second, from the event loop; "typed" comes after the last key.
// With --first-start the program starts for the first time, showing its
// first-start boxes. Every box that comes up is announced as "box <title>".
#include "documents/LanguageTable.h"
#include "documents/ui/Container.h"
#include "documents/ui/DocumentTable.h"
#include "documents/ui/OrbEditor.h"
#include "platform/ScriptedPrompter.h"
#include "platform/TerminationSignals.h"
#include "shell/OrbApi.h"
#include "shell/ui/MainWindow.h"
#include "shell/ui/OrderlyEnd.h"
#include "shell/ui/QtPrompter.h"

#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <memory>

namespace {

void say(const QByteArray& line) {
    std::fputs((line + '\n').constData(), stdout);
    std::fflush(stdout);
}

// Says the title of each box that comes up, so the test knows one waits.
void announceBoxes(QObject* parent) {
    auto* timer = new QTimer(parent);
    auto* last = new QPointer<QWidget>;
    QObject::connect(timer, &QTimer::destroyed, [last] { delete last; });
    QObject::connect(timer, &QTimer::timeout, [last] {
        QWidget* box = QApplication::activeModalWidget();
        if (box && box != *last) {
            *last = box;
            say("box " + box->windowTitle().toUtf8());
        }
    });
    timer->start(20);
}

void typeInto(Container* container, const QString& text) {
    const QStringList lines = text.split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            QTest::keyClick(container->Editor, Qt::Key_Return);
        // Key by key, each with its text, so any Latin-1 letter can be typed.
        for (QChar ch : lines[i])
            QTest::sendKeyEvent(QTest::Click, container->Editor, Qt::Key(ch.toUpper().unicode()),
                                QString(ch), Qt::NoModifier);
    }
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    const bool firstStart = args.size() == 3 && args[2] == QLatin1String("--first-start");
    if (!firstStart && args.size() != 4 && args.size() != 5) {
        std::fputs(
            "usage: orbide_window_child <folder> <file|--new> <text> [--ask|--busy|--steady]\n"
            "       orbide_window_child <folder> --first-start\n",
            stderr);
        return 2;
    }
    const QString then = args.size() == 5 ? args[4] : QString();
    const bool ownBoxes =
        firstStart || then == QLatin1String("--ask") || then == QLatin1String("--busy");
    // As the program has it: signals are answered from before the first box.
    std::unique_ptr<TerminationSignals> termination;
    if (ownBoxes)
        termination = std::make_unique<TerminationSignals>();
    ScriptedPrompter scripted;
    QtPrompter boxes;
    Prompter& prompter = ownBoxes ? static_cast<Prompter&>(boxes) : scripted;
    TOrbAPI api(args[1], prompter);
    TfrmMainWindow window(api, {});
    boxes.setParentWindow(&window);
    std::unique_ptr<OrderlyEnd> ending;
    if (termination)
        ending = std::make_unique<OrderlyEnd>(*termination, window, boxes);
    if (ownBoxes)
        announceBoxes(&window);
    window.show();
    if (ending && ending->requested())
        return 0;
    if (firstStart)
        return QApplication::exec();

    DocumentTable& documents = window.documents();
    if (args[2] == QLatin1String("--new"))
        documents.NewDocument(LanguageCode::PlainText, true, QString(), true);
    else
        documents.OpenDocument(args[2]);
    Container* container = documents.ActiveContainer();
    if (!container)
        return 3;
    if (then == QLatin1String("--steady")) {
        auto* keys = new QTimer(&window);
        keys->setInterval(250);
        QObject::connect(keys, &QTimer::timeout,
                         [keys, container, text = args[3], next = 0]() mutable {
                             typeInto(container, text.mid(next++, 1));
                             if (next == text.size()) {
                                 keys->stop();
                                 say("typed");
                             }
                         });
        keys->start();
        return QApplication::exec();
    }
    typeInto(container, args[3]);
    say("typed");
    if (then == QLatin1String("--ask")) {
        QTimer::singleShot(0, &window, [&window] { window.action("mnuCloseFile")->trigger(); });
    } else if (then == QLatin1String("--busy")) {
        window.DoFailSafe();
        QTimer::singleShot(0, &window, [] {
            say("busy");
            volatile unsigned long spins = 0;
            for (;;)
                spins = spins + 1;
        });
    }
    return QApplication::exec();
}
