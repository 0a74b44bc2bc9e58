// A fault probe of what the program does with files and compilers: saves
// killed at random moments, file names that try to become shell syntax,
// compilers that flood, print binary junk or write nothing, and saves on a
// full disk. Each case runs in a child process under a time limit where it
// could crash or hang. Prints one table row per probe.
//
//   QT_QPA_PLATFORM=offscreen build/release/bench/probe_operations
#include "compile/CommandExpander.h"
#include "compile/CompileJob.h"
#include "compile/CompilerOutputModel.h"
#include "compile/OrbCompileClass.h"
#include "compile/ProfileStore.h"
#include "platform/AppFolders.h"
#include "platform/ScriptedPrompter.h"
#include "platform/TextFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextDocument>

#include <csignal>
#include <cstdio>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct Row {
    const char* probe;
    int tried = 0, crashed = 0, hung = 0, lost = 0, unclear = 0;
    void print() const {
        std::printf("| %s | %d | %d | %d | %d | %d |\n", probe, tried, crashed, hung, lost,
                    unclear);
    }
};

// Runs a step in a child under a time limit: 0 all well, 1 data lost, 3 an
// unclear message.
void inChild(Row& row, const std::function<int()>& step, int seconds = 30) {
    ++row.tried;
    const pid_t child = ::fork();
    if (child == 0) {
        ::alarm(unsigned(seconds));
        ::_exit(step());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    if (WIFSIGNALED(status))
        (WTERMSIG(status) == SIGALRM ? row.hung : row.crashed) += 1;
    else if (WEXITSTATUS(status) == 1)
        ++row.lost;
    else if (WEXITSTATUS(status) == 3)
        ++row.unclear;
}

QByteArray read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Each text names its own length, so a whole one can be told from a cut one.
QByteArray textOfSize(int size) {
    QByteArray head = QByteArray::number(size) + ':';
    return head + QByteArray(qMax(0, size - int(head.size())), 'x');
}

bool isWholeText(const QByteArray& bytes) {
    const qsizetype colon = bytes.indexOf(':');
    bool ok = false;
    return colon > 0 && bytes.left(colon).toInt(&ok) == bytes.size() && ok &&
           bytes == textOfSize(int(bytes.size()));
}

Row killDuringSaves() {
    Row row{"kill -9 during saves"};
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/doc.txt");
    TextFile::safeSave(path, textOfSize(100));
    for (int i = 0; i < 110; ++i) {
        ++row.tried;
        const pid_t saver = ::fork();
        if (saver == 0) {
            for (int size = 1000;; size = (size * 7 + 13) % 300000 + 10)
                TextFile::safeSave(path, textOfSize(size));
        }
        ::usleep(useconds_t(QRandomGenerator::global()->bounded(1000, 30000)));
        ::kill(saver, SIGKILL);
        ::waitpid(saver, nullptr, 0);
        if (!isWholeText(read(path)))
            ++row.lost;
    }
    return row;
}

struct Compiler {
    QTemporaryDir dir;
    AppFolders folders{dir.path()};
    ScriptedPrompter prompter;
    CommandExpander expander{folders, prompter};
    CompileRunner runner{prompter, expander};
    CompilerOutputModel table;
    QTextDocument output, history;

    Compiler() {
        QDir().mkpath(dir.path() + QStringLiteral("/Settings"));
        QDir().mkpath(dir.path() + QStringLiteral("/Output"));
        QDir().mkpath(dir.path() + QStringLiteral("/work"));
    }
    // A "compiler" made of a shell script; the profile passes it the file.
    int compile(const QString& file, const QByteArray& script) {
        const QString compiler = dir.path() + QStringLiteral("/bin/c++");
        QDir().mkpath(dir.path() + QStringLiteral("/bin"));
        QFile out(compiler);
        out.open(QIODevice::WriteOnly);
        out.write("#!/bin/sh\n" + script);
        out.close();
        out.setPermissions(out.permissions() | QFileDevice::ExeOwner);
        CompilerProfile p;
        p.ProfileName = QStringLiteral("probe");
        p.CompilerName = QStringLiteral("GCC");
        p.CompilerLocation = compiler;
        p.CommandString = QStringLiteral("$(PRFCOMP) $(ACTIVEFILE)");
        OrbCompileClass job;
        SetUpCompileJob(job, QStringLiteral("GCC"), compiler, folders, prompter);
        job.File.FilePath = file;
        job.File.ProfileId = ProfileStore(folders.compilersFile()).AddProfile(p);
        job.OutputTable = &table;
        job.OriginalOutput = &output;
        job.CommandHistory = &history;
        return runner.RunCompileJob(job);
    }
};

Row hostileNames(int argc, char** argv) {
    Row row{"hostile file names"};
    const char* const names[] = {"a b.cpp",           "$(touch pwned).cpp",
                                 "`touch pwned`.cpp", "a;touch pwned.cpp",
                                 "a\"b.cpp",          "a'b.cpp",
                                 "-rf.cpp",           "a\\b.cpp",
                                 "a$HOME.cpp",        "a\nb.cpp",
                                 "a\rb.cpp",          "\xc3\xa9t\xc3\xa9.cpp",
                                 "a|b&c>d.cpp",       "*.cpp",
                                 "a%PATH%.cpp"};
    for (const char* name : names) {
        inChild(row, [&] {
            QCoreApplication app(argc, argv);
            Compiler c;
            const QString file = c.dir.path() + QStringLiteral("/work/") + QString::fromUtf8(name);
            QFile(file).open(QIODevice::WriteOnly);
            // The compiler writes the one argument it got, exactly.
            c.compile(file, "printf '%s' \"$1\" > \"$0.arg\"\n");
            const bool exact =
                read(c.dir.path() + QStringLiteral("/bin/c++.arg")) == QFile::encodeName(file);
            const bool injected = QFile::exists(c.dir.path() + QStringLiteral("/work/pwned")) ||
                                  QFile::exists(c.dir.path() + QStringLiteral("/pwned"));
            return exact && !injected ? 0 : 1;
        });
    }
    return row;
}

Row hostileCompilers(int argc, char** argv) {
    Row row{"hostile compilers"};
    const char* const scripts[] = {
        // 200,000 message lines.
        "i=0; while [ $i -lt 200000 ]; do echo \"$1:$i:1: error: x $i\"; i=$((i+1)); done >&2\n"
        "exit 1\n",
        // Binary junk, invalid UTF-8, NUL bytes, very long lines.
        "head -c 300000 /dev/urandom >&2; exit 1\n",
        "head -c 2000000 /dev/zero | tr '\\0' 'x' >&2; exit 2\n",
        // Nothing at all, and a crash of its own.
        "exit 0\n",
        "kill -SEGV $$\n",
        // Messages naming files that do not exist or are folders.
        "echo '/nonexistent/a.cpp:1:1: error: gone' >&2; echo \"/:2:3: error: root\" >&2; exit 1\n",
    };
    for (const char* script : scripts) {
        inChild(
            row,
            [&] {
                QCoreApplication app(argc, argv);
                Compiler c;
                const QString file = c.dir.path() + QStringLiteral("/work/a.cpp");
                QFile source(file);
                source.open(QIODevice::WriteOnly);
                source.write("int main() {}\n");
                source.close();
                c.compile(file, script);
                // The source file is never touched; every message has its reason.
                if (read(file) != "int main() {}\n")
                    return 1;
                for (const QString& text : c.prompter.messageTexts()) {
                    if (text.contains(QLatin1String("Unknown error")) ||
                        text.endsWith(QLatin1String("\n\n")))
                        return 3;
                }
                return 0;
            },
            120);
    }
    return row;
}

// Saves into a small tmpfs filled to the last byte (root only).
Row fullDisk(int argc, char** argv) {
    Row row{"full disk (tmpfs)"};
    if (::geteuid() != 0)
        return row;
    QTemporaryDir dir;
    if (QProcess::execute(QStringLiteral("mount"),
                          {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                           QStringLiteral("size=512k"), QStringLiteral("tmpfs"), dir.path()}) != 0)
        return row;
    const QString doc = dir.path() + QStringLiteral("/doc.cpp");
    const QByteArray old = "int main() {\n    return 0;\n}\n";
    TextFile::safeSave(doc, old);
    QFile filler(dir.path() + QStringLiteral("/filler"));
    filler.open(QIODevice::WriteOnly);
    const QByteArray block(4096, 'f');
    while (filler.write(block) == block.size() && filler.flush()) {
    }
    while (filler.write("f", 1) == 1 && filler.flush()) {
    }
    for (int size : {1, 100, 1000, 15000, 200000}) {
        inChild(row, [&] {
            QCoreApplication app(argc, argv);
            QString error;
            const bool saved =
                TextFile::write(doc, QString(size, u'y'), TextEncoding::Utf8, &error);
            if (saved || read(doc) != old)
                return 1;
            return error.isEmpty() || error == QLatin1String("Unknown error") ? 3 : 0;
        });
    }
    QProcess::execute(QStringLiteral("umount"), {dir.path()});
    return row;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    std::printf("| probe | inputs tried | crashed | hung | data lost | unclear message |\n"
                "|---|---|---|---|---|---|\n");
    killDuringSaves().print();
    hostileNames(argc, argv).print();
    hostileCompilers(argc, argv).print();
    fullDisk(argc, argv).print();
    return 0;
}
