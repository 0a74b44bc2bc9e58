#include "shell/CommandLine.h"

#include <cstring>

CommandLine::CommandLine(int argc, char** argv) {
    int i = 0;
    for (; i < argc; ++i) {
        if (i > 0 && std::strcmp(argv[i], "--") == 0)
            break;
        forQt.push_back(argv[i]);
    }
    for (++i; i < argc; ++i)
        filesAfterDashes << QString::fromLocal8Bit(argv[i]);
}

QStringList CommandLine::files(const QStringList& qtArguments) const {
    return qtArguments.mid(1) + filesAfterDashes;
}
