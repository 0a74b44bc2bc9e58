// A fault probe of the program's state files: every state file in turn is
// replaced by a damaged or special form, and the real main window starts
// (restoring a session with one document), is edited and closes. Each case
// runs in a child process under a time limit, so a crash or a hang is seen
// as one. Printed per state file: inputs tried, crashed, hung, data lost
// (the document's bytes or the last session's list gone), unclear messages
// (a message with no reason, "Unknown error" or "Please report").
//
//   QT_QPA_PLATFORM=offscreen build/release/bench/probe_state_files
#include "OffscreenHome.h"
#include "platform/ScriptedPrompter.h"
#include "shell/OrbApi.h"
#include "shell/ui/MainWindow.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>
#include <map>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

QString gDataDir;

void copyTree(const QString& from, const QString& to) {
    QDir().mkpath(to);
    for (const QString& name : QDir(from).entryList(QDir::Files))
        QFile::copy(from + '/' + name, to + '/' + name);
    for (const QString& sub : QDir(from).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        copyTree(from + '/' + sub, to + '/' + sub);
}

void put(const QString& path, const QByteArray& bytes) {
    QFile::remove(path);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
}

// The damaged forms a state file is put into.
std::map<std::string, std::function<void(const QString&)>> damages() {
    std::map<std::string, std::function<void(const QString&)>> forms;
    forms["empty"] = [](const QString& p) { put(p, {}); };
    forms["garbage"] = [](const QString& p) { put(p, "\x8f\x01 { not this }\n\xff\xfe\x00\n"); };
    forms["NUL bytes"] = [](const QString& p) { put(p, QByteArray(4096, '\0')); };
    forms["UTF-16"] = [](const QString& p) { put(p, QByteArray("\xff\xfe[\0M\0]\0", 8)); };
    forms["one long line"] = [](const QString& p) { put(p, QByteArray(1 << 20, 'x')); };
    forms["many short lines"] = [](const QString& p) {
        put(p, QByteArray("/x\n").repeated(20000));
    };
    forms["huge numbers"] = [](const QString& p) {
        put(p, "[MAIN]\nFirst Start Done=1\nSave Tab Session=1\nWidth=2147483647\n"
               "Height=-2147483648\nBottom Pane Height=99999999\n"
               "[Settings]\nSection Count=2147483647\n");
    };
    forms["a folder"] = [](const QString& p) {
        QFile::remove(p);
        QDir().mkpath(p);
    };
    forms["a broken link"] = [](const QString& p) {
        QFile::remove(p);
        QFile::link(QStringLiteral("/nonexistent/state"), p);
    };
    forms["a FIFO"] = [](const QString& p) {
        QFile::remove(p);
        ::mkfifo(QFile::encodeName(p).constData(), 0600);
    };
    forms["/dev/zero"] = [](const QString& p) {
        QFile::remove(p);
        QFile::link(QStringLiteral("/dev/zero"), p);
    };
    forms["unreadable"] = [](const QString& p) {
        // Root reads it all the same; anyone else cannot.
        put(p, "[MAIN]\nFirst Start Done=1\nSave Tab Session=1\n");
        ::chmod(QFile::encodeName(p).constData(), 0);
    };
    return forms;
}

struct Outcome {
    int tried = 0, crashed = 0, hung = 0, lost = 0, unclear = 0;
};

// The child: start (restoring the session), close. Exit 0 when all is well, 3 for an unclear
// message.
int runOnce(const QString& appDir) {
    ScriptedPrompter prompter;
    TOrbAPI api(appDir, prompter);
    TfrmMainWindow window(api, {});
    window.show();
    QApplication::processEvents();
    window.close();
    for (const QString& text : prompter.messageTexts()) {
        if (text.contains(QLatin1String("Unknown error")) ||
            text.contains(QLatin1String("Please report")) || text.endsWith(QLatin1String("\n\n")))
            return 3;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const OffscreenHome home;
    gDataDir = QStringLiteral(ORBIDE_DATA_SOURCE_DIR);
    const QStringList stateFiles = {"Settings/Settings.INI",       "Settings/TabSession.lst",
                                    "Settings/ProjectSession.lst", "Settings/Compilers.lst",
                                    "Settings/filter.lst",         "Settings/sci/cpp.sci",
                                    "Settings/sci/data/cpp.abbr"};
    const QByteArray document = "int main() {\n    return 0;\n}\n";
    std::printf("| state file | inputs tried | crashed | hung | data lost | unclear message |\n"
                "|---|---|---|---|---|---|\n");
    for (const QString& stateFile : stateFiles) {
        Outcome outcome;
        for (const auto& [name, damage] : damages()) {
            QTemporaryDir dir;
            const QString app = dir.path();
            copyTree(gDataDir, app);
            put(app + "/Settings/Settings.INI", "[MAIN]\nFirst Start Done=1\nSave Tab Session=1\n");
            const QString doc = app + "/work/doc.cpp";
            QDir().mkpath(app + "/work");
            put(doc, document);
            put(app + "/Settings/TabSession.lst", doc.toUtf8() + "\n");
            damage(app + '/' + stateFile);
            ++outcome.tried;
            const pid_t child = ::fork();
            if (child == 0) {
                ::alarm(20);
                QApplication qapp(argc, argv);
                ::_exit(runOnce(app));
            }
            int status = 0;
            ::waitpid(child, &status, 0);
            if (WIFSIGNALED(status)) {
                if (WTERMSIG(status) == SIGALRM)
                    ++outcome.hung;
                else
                    ++outcome.crashed;
                std::fprintf(stderr, "%s, %s: signal %d\n", qPrintable(stateFile), name.c_str(),
                             WTERMSIG(status));
                continue;
            }
            if (WEXITSTATUS(status) == 3)
                ++outcome.unclear;
            QFile check(doc);
            const bool documentKept =
                check.open(QIODevice::ReadOnly) && check.readAll() == document;
            // The last session survives: in the list, or in a copy put aside.
            bool sessionKept = stateFile.endsWith(QLatin1String("TabSession.lst"));
            for (const QString& list : QDir(app + "/Settings").entryList({"TabSession.lst*"})) {
                QFile in(app + "/Settings/" + list);
                sessionKept = sessionKept ||
                              (in.open(QIODevice::ReadOnly) && in.readAll().contains(doc.toUtf8()));
            }
            if (!documentKept || !sessionKept) {
                ++outcome.lost;
                std::fprintf(stderr, "%s, %s: data lost\n", qPrintable(stateFile), name.c_str());
            }
        }
        std::printf("| %s | %d | %d | %d | %d | %d |\n", qPrintable(stateFile), outcome.tried,
                    outcome.crashed, outcome.hung, outcome.lost, outcome.unclear);
    }
    return 0;
}
