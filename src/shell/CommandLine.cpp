/*
 * Splits argv once, at the first "--" after the program name. The program name and everything
 * before it go to forQt for Qt to parse, and everything after becomes filesAfterDashes. files()
 * later joins what Qt left with those.
 */
#include "shell/CommandLine.h"

#include <cstring>

CommandLine::CommandLine(int argc, char** argv) {
    int i = 0;
    for (; i < argc; ++i) {
        // Index 0 is the program name, so a "--" there is not a separator; the separator itself
        // goes into neither list.
        if (i > 0 && std::strcmp(argv[i], "--") == 0)
            break;
        // Only the first of "-h", "--help" or "--version" sets the request; later ones stay
        // ordinary arguments and are still passed to Qt.
        if (i > 0 && request == Request::Run) {
            if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0)
                request = Request::Help;
            else if (std::strcmp(argv[i], "--version") == 0)
                request = Request::Version;
        }
        forQt.push_back(argv[i]);
    }
    // Starts one past the "--"; with no "--", i is already argc here and nothing is added.
    for (++i; i < argc; ++i)
        filesAfterDashes << QString::fromLocal8Bit(argv[i]);
}

QStringList CommandLine::files(const QStringList& qtArguments) const {
    // mid(1) drops the program name, which Qt keeps as its first argument.
    return qtArguments.mid(1) + filesAfterDashes;
}

QString CommandLine::textFor(Request request) {
    switch (request) {
    case Request::Help:
        return QStringLiteral(
            "Usage: orbide [OPTION]... [FILE]... [-- FILE...]\n"
            "OrbIDE, an IDE for the command-line compilers you have (g++, fpc, javac, ghc,\n"
            "D and Mono compilers). Opens each FILE in a tab.\n"
            "\n"
            "  -h, --help     show this text and exit\n"
            "      --version  show the version and exit\n"
            "  --             every argument after it is a file, even one starting with '-'\n"
            "\n"
            "The program keeps its settings in the Settings folder beside it when that folder\n"
            "exists and is writable, in $ORBIDE_HOME when set, and otherwise in\n"
            "$XDG_CONFIG_HOME/orbide (settings) and $XDG_DATA_HOME/orbide (Output, FailSafe).\n");
    case Request::Version:
        return QStringLiteral("OrbIDE " ORBIDE_VERSION "\n");
    case Request::Run:
        break;
    }
    return {};
}
