#pragma once

#include <QStringList>

#include <vector>

// The program's command line, split before Qt sees it: Qt takes arguments
// such as "-reverse" or "-style=x" for its own options and drops them, so
// everything after "--" is kept for the program as file names only.
struct CommandLine {
    // What Qt may read: the program name and the arguments before "--".
    std::vector<char*> forQt;
    // The arguments after "--", as they were given.
    QStringList filesAfterDashes;

    // "--help" or "--version" before "--": print and exit, open nothing.
    enum class Request { Run, Help, Version };
    Request request = Request::Run;

    CommandLine(int argc, char** argv);
    // The text printed for the request (empty for Run).
    static QString textFor(Request request);
    // The files to open: what Qt left of the arguments before "--", then the rest.
    QStringList files(const QStringList& qtArguments) const;
};
