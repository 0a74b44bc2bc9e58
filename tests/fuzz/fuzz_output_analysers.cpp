// libFuzzer target: every compiler kind reads the input as a log, line after
// line, with the caller's variables carried from one line to the next.
#include "compile/OrbCompileClass.h"
#include "compile/OutputAnalysers.h"

#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    // The first byte chooses the exit code the compiler returned.
    const int exitCode = data[0] % 3;
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    const QStringList lines = text.split(u'\n');
    static const char* const kinds[] = {"BCC",   "GCC",         "DMC",    "OWC",   "LCC",
                                        "VCPP",  "FPC",         "JAVA",   "DMD",   "CSHARP",
                                        "VBNET", "HASKELL_GHC", "PELLES", "PYTHON"};
    AnalyserMemory memory;
    for (const char* kind : kinds) {
        OrbCompileClass job;
        job.KindId = QString::fromLatin1(kind);
        job.File.FilePath = QStringLiteral("/w/a.src");
        job.File.ExitCode = exitCode;
        AnalysisContext context(memory);
        AnalysisVariables vars;
        for (qsizetype i = 0; i < lines.size(); ++i)
            AnalyseLine(job, lines[i], lines[i == 0 ? 0 : i - 1], vars, context);
    }
    return 0;
}
