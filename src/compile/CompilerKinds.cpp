/*
 * Answers questions about compiler kinds from one constant table, kKinds: their log and batch file
 * paths, compiler and project types, accepted languages, tree images and the executable a location
 * must name. Each query scans the table front to back, comparing IDs or list positions exactly, so
 * when several rows match, the earliest one decides. Unknown IDs get a per-query default ("0", an
 * empty string, None, Executable, false or null) rather than an error, except that two path
 * queries also show a message. The table is read-only, so calls may come in any order. Only
 * cFamilyKinds reorders rows, and it does so by checkOrder in its own copy.
 */
#include "compile/CompilerKinds.h"

#include "compile/KindAnalysers.h"
#include "platform/PathForms.h"
#include "platform/Prompter.h"
#include "platform/StringHelpers.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace {

// Codes matched against a row's language field; kNoLanguage marks rows that no document language
// selects.
constexpr int kNoLanguage = -1, kCpp = 0, kJava = 1, kD = 2, kCSharp = 3, kVbNet = 4, kPascal = 5,
              kHaskell = 15;

// A compilerType of "0" means the row has no compiler type: imageOfCompilerType skips such rows,
// and CompilerTypeOfKind returns this value for unknown IDs.
const QLatin1String kNoCompilerType("0");

// In the order in which every lookup tests them.
const CompilerKind kKinds[] = {
    {"BCC", "Borland C++", 0, "C/C++", "bcc32", "bcc", PrimaryLog::StdOut, kCpp, 2,
     KindAnalysers::bcc, Banner::Kept, "C++", 1, "Location of Borland C++ Compiler (bcc32)",
     "Borland C++ Compiler (bcc32)|bcc32", "You must select bcc32 for the Borland C++ compiler.",
     RunStyle::Executable, true},
    {"GCC", "GNU C++", 3, "C/C++", "c++;g++;g++-N", "gcc", PrimaryLog::StdErr, kCpp, 0,
     KindAnalysers::gcc, Banner::Kept, "C++", 1, "Location of GNU C++ Compiler (c++)",
     "MUST BE c++ NOT gcc|c++", "You must select c++ for the GNU C++ compiler.",
     RunStyle::Executable, false, true},
    {"DMC", "Digital Mars C++", 2, "C/C++", "sc", "dmc", PrimaryLog::StdOut, kCpp, 1,
     KindAnalysers::dmc, Banner::Kept, "C++", 1, "Location of Digital Mars C++ Compiler (sc)",
     "Digital Mars C++ Compiler (sc)|sc", "You must select sc for the Digital Mars C++ compiler.",
     RunStyle::Executable, true},
    {"OWC", "Openwatcom C++", 1, "C/C++", "owcc", "owc", PrimaryLog::StdOut, kCpp, 3,
     KindAnalysers::owc, Banner::Kept, "C++", 1, "Location of Openwatcom C++ Compiler (owcc)",
     "Openwatcom C++ (owcc)|owcc", "You must select owcc for the Openwatcom C++ compiler.",
     RunStyle::Executable, true},
    {"LCC", "LCC-WIN32", 9, "C/C++", "lcc", "lcc", PrimaryLog::StdErr, kCpp, 4, KindAnalysers::lcc,
     Banner::Kept, "C++", 1, "Location of LCC-WIN32 Compiler (lcc)", "LCC-WIN32 C++ (lcc)|lcc",
     "You must select lcc for the LCC-WIN32 compiler.", RunStyle::Executable, true, true},
    {"VCPP", "Visual C++ Express", 4, "C/C++", "cl", "vcp", PrimaryLog::StdOut, kCpp, 5,
     KindAnalysers::vcpp, Banner::Kept, "C++", 1, "Location of VC++ EXPRESS Compiler (cl)",
     "VISUAL C++ EXPRESS (cl)|cl", "You must select cl for the Visual C++ Express compiler.",
     RunStyle::Executable, true},
    {"FPC", "Free Pascal", 10, "PASCAL", "fpc", "fpc", PrimaryLog::StdOut, kPascal, 0,
     KindAnalysers::fpc, Banner::Kept, "PASCAL", 6, "Location of Free Pascal Compiler (fpc)",
     "Free Pascal Compiler (fpc)|fpc", "You must select fpc for the Free Pascal compiler.",
     RunStyle::Executable, true},
    {"JAVA", "Java", 6, "JAVA", "javac", "java", PrimaryLog::StdErr, kJava, 0, KindAnalysers::java,
     Banner::Kept, "JAVA", 2, "Location of Java Compiler (javac)", "Java Compiler (javac)|javac",
     "You must select javac for the Java compiler.", RunStyle::JavaClass, false, true},
    {"DMD", "Digital Mars D", 5, "D", "dmd;ldmd2;ldc2;gdmd", "dmd", PrimaryLog::StdOut, kD, 0,
     KindAnalysers::dmd, Banner::Kept, "D", 3, "Location of Digital Mars D Compiler (dmd)",
     "Digital Mars D Compiler (dmd)|dmd;ldmd2;ldc2;gdmd",
     "You must select dmd for the Digital Mars D compiler.", RunStyle::Executable, true},
    {"CSHARP", "C#", 7, "C#", "csc;mcs", "cs", PrimaryLog::StdOut, kCSharp, 0,
     KindAnalysers::csharp, Banner::Dropped, "C#", 4, "Location of VISUAL C# Compiler (csc)",
     ".NET C# (csc)|csc;mcs", "You must select csc for the Visual C# compiler.",
     RunStyle::MonoAssembly, true},
    {"VBNET", "VB.NET", 8, "VB.NET", "vbc;vbnc", "vbn", PrimaryLog::StdOut, kVbNet, 0,
     KindAnalysers::vbnet, Banner::Dropped, "VB.NET", 5, "Location of VB.NET Compiler (vbc)",
     "VB.NET (vbc)|vbc;vbnc", "You must select vbc for the VB.NET compiler.",
     RunStyle::MonoAssembly, true},
    {"HASKELL_GHC", "Haskell (GHC.EXE)", 11, "0", "", "ghc", PrimaryLog::StdErr, kHaskell, 0,
     KindAnalysers::ghc, Banner::Kept, "HASKELL", 14, "Location of GHC Compiler (ghc)",
     "Haskel - GHC (ghc)|ghc;ghc-*", "", RunStyle::Executable, true, true},
    {"PELLES", "", -1, "0", "", "pelles", PrimaryLog::None, kNoLanguage, 0, nullptr, Banner::Kept,
     "", 0, "", "", ""},
    {"PYTHON", "", -1, "0", "", "python", PrimaryLog::None, kNoLanguage, 0, nullptr, Banner::Kept,
     "", 0, "", "", ""},
};

// A required executable is a file name, or a name ending in "-N" for the
// versioned drivers a distribution installs side by side (g++-12).
bool executableNameMatches(const QString& executable, const QString& name) {
    // Worked case: executable "g++-N" gives stem "g++-" (chopped(1) drops only the N). The name
    // "g++-12" starts with the stem and its rest "12" is all digits, so it matches; "g++-x" and
    // "g++" do not.
    const QLatin1String versioned("-N");
    // Names without the suffix must match exactly, case-sensitively.
    if (!executable.endsWith(versioned))
        return name == executable;
    const QString stem = executable.chopped(1);
    // The size test rejects a bare "g++-", for which all_of over the empty remainder would
    // otherwise return true.
    if (!name.startsWith(stem) || name.size() == stem.size())
        return false;
    return std::all_of(name.begin() + stem.size(), name.end(),
                       [](QChar ch) { return ch >= u'0' && ch <= u'9'; });
}

// The first test keeps rows with language -1 (PELLES, PYTHON) from matching a caller that passes
// -1.
bool acceptsLanguage(const CompilerKind& kind, int languageCode) {
    return kind.language != kNoLanguage && kind.language == languageCode;
}

// The folder is put in PathForms' short form before the separator and file name are appended; for
// example, stem "gcc" gives the folder followed by "std_out_gcc.log".
QString outputFile(const QString& outputDir, const QString& name) {
    return PathForms::shortPath(outputDir) + PathForms::kSeparator + name;
}

} // namespace

namespace CompilerKinds {

// Linear, case-sensitive scan that returns the first row with this ID. Null for unknown IDs, which
// every query below turns into its own default.
const CompilerKind* find(const QString& kindId) {
    for (const CompilerKind& kind : kKinds) {
        if (kindId == QLatin1String(kind.id))
            return &kind;
    }
    return nullptr;
}

// Slots are placed by listIndex, not by table order. Resizing fills any skipped position with an
// empty string, and rows with listIndex -1 are left out.
QStringList displayNames() {
    QStringList names;
    for (const CompilerKind& kind : kKinds) {
        if (kind.listIndex < 0)
            continue;
        if (kind.listIndex >= names.size())
            names.resize(kind.listIndex + 1);
        names[kind.listIndex] = QString::fromLatin1(kind.displayName);
    }
    return names;
}

// An unknown kind shows a message and yields an empty string, while the log queries below yield
// "0".
QString GetCompilerBatchFilePath(const QString& outputDir, const QString& kindId,
                                 Prompter& prompter) {
    const CompilerKind* kind = find(kindId);
    if (!kind) {
        prompter.message(QStringLiteral("GetCompilerBatchFilePath(): Unknown Compiler"));
        return QString();
    }
    return outputFile(outputDir, QStringLiteral("run_%1.bat").arg(QLatin1String(kind->stem)));
}

// Unlike its stderr counterpart, this takes no prompter and returns "0" for an unknown kind
// without a message.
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

// The listIndex >= 0 test means a negative argument can never pick an unoffered row; such
// arguments give nullopt.
std::optional<QString> CompilerKindFromListIndex(int listIndex) {
    for (const CompilerKind& kind : kKinds) {
        if (kind.listIndex >= 0 && kind.listIndex == listIndex)
            return QString::fromLatin1(kind.id);
    }
    return std::nullopt;
}

QString CompilerTypeOfKind(const QString& kindId) {
    const CompilerKind* kind = find(kindId);
    return kind ? QString::fromLatin1(kind->compilerType) : QString(kNoCompilerType);
}

// False for unknown IDs, and always false for kinds whose language is -1.
bool KindAcceptsLanguage(const QString& kindId, int languageCode) {
    const CompilerKind* kind = find(kindId);
    return kind && acceptsLanguage(*kind, languageCode);
}

// True when at least one row accepts the code; -1 is never compilable because of acceptsLanguage.
bool LanguageIsCompilable(int languageCode) {
    return std::any_of(std::begin(kKinds), std::end(kKinds), [&](const CompilerKind& kind) {
        return acceptsLanguage(kind, languageCode);
    });
}

PrimaryLog PrimaryLogOfKind(const QString& kindId) {
    const CompilerKind* kind = find(kindId);
    return kind ? kind->primaryLog : PrimaryLog::None;
}

RunStyle RunStyleOfKind(const QString& kindId) {
    const CompilerKind* kind = find(kindId);
    return kind ? kind->runStyle : RunStyle::Executable;
}

bool ProgramNamedAfterSource(const QString& kindId) {
    const CompilerKind* kind = find(kindId);
    return kind && kind->programNamedAfterSource;
}

// Collects the C++ rows in table order, then sorts them by checkOrder. The stable sort keeps table
// order among equal values, so with the current rows the result is GCC, DMC, BCC, OWC, LCC, VCPP.
QStringList cFamilyKinds() {
    std::vector<const CompilerKind*> family;
    for (const CompilerKind& kind : kKinds) {
        if (acceptsLanguage(kind, kCpp))
            family.push_back(&kind);
    }
    std::stable_sort(
        family.begin(), family.end(),
        [](const CompilerKind* a, const CompilerKind* b) { return a->checkOrder < b->checkOrder; });
    QStringList ids;
    for (const CompilerKind* kind : family)
        ids << QString::fromLatin1(kind->id);
    return ids;
}

// Unknown kinds and rows with an empty requiredExecutables always pass. Otherwise only the trimmed
// file name part is tested against each ';'-separated entry; for example, " /usr/bin/g++-12 "
// reduces to "g++-12" and matches GCC's "g++-N". The comparison is case-sensitive.
bool locationHasRequiredExecutable(const QString& kindId, const QString& location) {
    const CompilerKind* kind = find(kindId);
    if (!kind || !*kind->requiredExecutables)
        return true;
    const QString name = StringHelpers::GetFileNamePart(location.trimmed());
    const QStringList allowed = QString::fromLatin1(kind->requiredExecutables).split(u';');
    return std::any_of(allowed.begin(), allowed.end(), [&](const QString& executable) {
        return executableNameMatches(executable, name);
    });
}

// Same match as CompilerKindFromListIndex, but an unmatched position gives an empty string instead
// of nullopt.
QString projectTypeOfListIndex(int listIndex) {
    for (const CompilerKind& kind : kKinds) {
        if (kind.listIndex >= 0 && kind.listIndex == listIndex)
            return QString::fromLatin1(kind.projectType);
    }
    return QString();
}

// The argument is trimmed and uppercased, and rows with an empty projectType are skipped, so an
// empty argument falls to 0. For example, " c/c++" becomes "C/C++", matches BCC first and returns
// its image, 1.
int imageOfProjectType(const QString& projectType) {
    const QString type = projectType.trimmed().toUpper();
    for (const CompilerKind& kind : kKinds) {
        if (*kind.projectType && type == QLatin1String(kind.projectType))
            return kind.image;
    }
    return 0;
}

// Uppercased but not trimmed, unlike imageOfProjectType. Rows typed "0" are skipped, so "0"
// returns -1; "java" becomes "JAVA" and returns 2.
int imageOfCompilerType(const QString& compilerType) {
    const QString type = compilerType.toUpper();
    for (const CompilerKind& kind : kKinds) {
        if (kNoCompilerType != QLatin1String(kind.compilerType) &&
            type == QLatin1String(kind.compilerType))
            return kind.image;
    }
    return -1;
}

} // namespace CompilerKinds
