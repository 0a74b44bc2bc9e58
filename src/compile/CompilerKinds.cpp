#include "compile/CompilerKinds.h"

#include "platform/PathForms.h"
#include "platform/Prompter.h"
#include "platform/StringHelpers.h"

namespace {

constexpr int kCpp = 0, kJava = 1, kD = 2, kCSharp = 3, kVbNet = 4, kPascal = 5, kHaskell = 15;

// In the order in which every lookup tests them.
const CompilerKind kKinds[] = {
    {"BCC", "Borland C++", 0, "C/C++", "bcc32", "bcc", PrimaryLog::StdOut,
     "Location of Borland C++ Compiler (bcc32)", "Borland C++ Compiler (bcc32)|bcc32",
     "You must select bcc32 for the Borland C++ compiler."},
    {"GCC", "GNU C++", 3, "C/C++", "c++", "gcc", PrimaryLog::StdErr,
     "Location of GNU C++ Compiler (c++)", "MUST BE c++ NOT gcc|c++",
     "You must select c++ for the GNU C++ compiler."},
    {"DMC", "Digital Mars C++", 2, "C/C++", "sc", "dmc", PrimaryLog::StdOut,
     "Location of Digital Mars C++ Compiler (sc)", "Digital Mars C++ Compiler (sc)|sc",
     "You must select sc for the Digital Mars C++ compiler."},
    {"OWC", "Openwatcom C++", 1, "C/C++", "owcc", "owc", PrimaryLog::StdOut,
     "Location of Openwatcom C++ Compiler (owcc)", "Openwatcom C++ (owcc)|owcc",
     "You must select owcc for the Openwatcom C++ compiler."},
    {"LCC", "LCC-WIN32", 9, "C/C++", "lcc", "lcc", PrimaryLog::StdErr,
     "Location of LCC-WIN32 Compiler (lcc)", "LCC-WIN32 C++ (lcc)|lcc",
     "You must select lcc for the LCC-WIN32 compiler."},
    {"VCPP", "Visual C++ Express", 4, "C/C++", "cl", "vcp", PrimaryLog::StdOut,
     "Location of VC++ EXPRESS Compiler (cl)", "VISUAL C++ EXPRESS (cl)|cl",
     "You must select cl for the Visual C++ Express compiler."},
    {"FPC", "Free Pascal", 10, "PASCAL", "fpc", "fpc", PrimaryLog::StdOut,
     "Location of Free Pascal Compiler (fpc)", "Free Pascal Compiler (fpc)|fpc",
     "You must select fpc for the Free Pascal compiler."},
    {"JAVA", "Java", 6, "JAVA", "javac", "java", PrimaryLog::StdErr,
     "Location of Java Compiler (javac)", "Java Compiler (javac)|javac",
     "You must select javac for the Java compiler."},
    {"DMD", "Digital Mars D", 5, "D", "dmd;ldmd2;ldc2;gdmd", "dmd", PrimaryLog::StdOut,
     "Location of Digital Mars D Compiler (dmd)",
     "Digital Mars D Compiler (dmd)|dmd;ldmd2;ldc2;gdmd",
     "You must select dmd for the Digital Mars D compiler."},
    {"CSHARP", "C#", 7, "C#", "csc;mcs", "cs", PrimaryLog::StdOut,
     "Location of VISUAL C# Compiler (csc)", ".NET C# (csc)|csc;mcs",
     "You must select csc for the Visual C# compiler."},
    {"VBNET", "VB.NET", 8, "VB.NET", "vbc;vbnc", "vbn", PrimaryLog::StdOut,
     "Location of VB.NET Compiler (vbc)", "VB.NET (vbc)|vbc;vbnc",
     "You must select vbc for the VB.NET compiler."},
    {"HASKELL_GHC", "Haskell (GHC.EXE)", 11, "0", "", "ghc", PrimaryLog::StdErr,
     "Location of GHC Compiler (ghc)", "Haskel - GHC (ghc)|ghc;ghc-*", ""},
    {"PELLES", "", -1, "0", "", "pelles", PrimaryLog::None, "", "", ""},
    {"PYTHON", "", -1, "0", "", "python", PrimaryLog::None, "", "", ""},
};

bool accepts(const QString& id, int code) {
    if (id == QLatin1String("BCC") || id == QLatin1String("GCC") || id == QLatin1String("DMC") ||
        id == QLatin1String("OWC") || id == QLatin1String("LCC") || id == QLatin1String("VCPP"))
        return code == kCpp;
    if (id == QLatin1String("FPC"))
        return code == kPascal;
    if (id == QLatin1String("JAVA"))
        return code == kJava;
    if (id == QLatin1String("DMD"))
        return code == kD;
    if (id == QLatin1String("CSHARP"))
        return code == kCSharp;
    if (id == QLatin1String("VBNET"))
        return code == kVbNet;
    if (id == QLatin1String("HASKELL_GHC"))
        return code == kHaskell;
    return false;
}

QString outputFile(const QString& outputDir, const QString& name) {
    return PathForms::shortPath(outputDir) + PathForms::kSeparator + name;
}

} // namespace

namespace CompilerKinds {

const CompilerKind* find(const QString& kindId) {
    for (const CompilerKind& kind : kKinds) {
        if (kindId == QLatin1String(kind.id))
            return &kind;
    }
    return nullptr;
}

QStringList displayNames() {
    QStringList names(12);
    for (const CompilerKind& kind : kKinds) {
        if (kind.listIndex >= 0)
            names[kind.listIndex] = QString::fromLatin1(kind.displayName);
    }
    return names;
}

QString GetCompilerBatchFilePath(const QString& outputDir, const QString& kindId,
                                 Prompter& prompter) {
    const CompilerKind* kind = find(kindId);
    if (!kind) {
        prompter.message(QStringLiteral("GetCompilerBatchFilePath(): Unknown Compiler"));
        return QString();
    }
    return outputFile(outputDir, QStringLiteral("run_%1.bat").arg(QLatin1String(kind->stem)));
}

QString GetCompilerStdOutLogPath(const QString& outputDir, const QString& kindId) {
    const CompilerKind* kind = find(kindId);
    if (!kind)
        return QStringLiteral("0");
    return outputFile(outputDir, QStringLiteral("std_out_%1.log").arg(QLatin1String(kind->stem)));
}

QString GetCompilerStdErrLogPath(const QString& outputDir, const QString& kindId,
                                 Prompter& prompter) {
    const CompilerKind* kind = find(kindId);
    if (!kind) {
        prompter.message(QStringLiteral("GetCompilerStdErrLogPath(): Unknown Compiler"));
        return QStringLiteral("0");
    }
    return outputFile(outputDir, QStringLiteral("std_err_%1.log").arg(QLatin1String(kind->stem)));
}

std::optional<QString> CompilerKindFromListIndex(int listIndex) {
    for (const CompilerKind& kind : kKinds) {
        if (kind.listIndex >= 0 && kind.listIndex == listIndex)
            return QString::fromLatin1(kind.id);
    }
    return std::nullopt;
}

QString CompilerTypeOfKind(const QString& kindId) {
    const CompilerKind* kind = find(kindId);
    return kind ? QString::fromLatin1(kind->compilerType) : QStringLiteral("0");
}

bool KindAcceptsLanguage(const QString& kindId, int languageCode) {
    return accepts(kindId, languageCode);
}

bool LanguageIsCompilable(int languageCode) {
    for (const CompilerKind& kind : kKinds) {
        if (accepts(QString::fromLatin1(kind.id), languageCode))
            return true;
    }
    return false;
}

PrimaryLog PrimaryLogOfKind(const QString& kindId) {
    const CompilerKind* kind = find(kindId);
    return kind ? kind->primaryLog : PrimaryLog::None;
}

QStringList cFamilyKinds() {
    return {QStringLiteral("GCC"), QStringLiteral("DMC"), QStringLiteral("BCC"),
            QStringLiteral("OWC"), QStringLiteral("LCC"), QStringLiteral("VCPP")};
}

bool locationHasRequiredExecutable(const QString& kindId, const QString& location) {
    const CompilerKind* kind = find(kindId);
    if (!kind || !*kind->requiredExecutables)
        return true;
    const QString name = StringHelpers::GetFileNamePart(location.trimmed());
    const QStringList allowed = QString::fromLatin1(kind->requiredExecutables).split(u';');
    return allowed.contains(name);
}

} // namespace CompilerKinds
