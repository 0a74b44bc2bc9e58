#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class AnalysisContext;
class OrbCompileClass;
class Prompter;
struct AnalysisVariables;

namespace AnalyserRules {
struct RuleLine;
}

enum class PrimaryLog { StdOut, StdErr, None };

// What becomes of banner lines (name, version, copyright) at the start of the
// compiler's output: the .NET compilers' are dropped before the analysis.
enum class Banner { Kept, Dropped };

// How the program a compile built is started: the executable itself, a Java
// class through `java`, or a .NET assembly through `mono`.
enum class RunStyle { Executable, JavaClass, MonoAssembly };

// Reads one line of a kind's primary log into the caller's variables (see
// AnalyseLine); previous is the line before it as the compiler wrote it.
using LineAnalyser = void (*)(OrbCompileClass& job, const AnalyserRules::RuleLine& line,
                              const QString& previous, AnalysisVariables& vars,
                              AnalysisContext& context);

// The compiler kinds the program knows, named by their kind ID. A row holds
// everything a kind means, so a new kind is one new row. Every lookup
// compares IDs exactly, in the table's fixed order.
struct CompilerKind {
    const char* id;
    const char* displayName;         // entry of the profile dialog's compiler list
    int listIndex;                   // its position there; -1 when not offered
    const char* compilerType;        // "0" for none
    const char* requiredExecutables; // ';'-separated native file names, "x-N" for x-<digits>;
                                     // empty when unchecked
    const char* stem;                // names the batch and log files
    PrimaryLog primaryLog;
    int language;          // the document language Compile File accepts; -1 for none
    int checkOrder;        // Compile File tests the kinds of one language in this order
    LineAnalyser analyser; // null when the output gives no rows
    Banner banner;
    const char* projectType; // "Project Type" of a new project; empty for none
    int image;               // tree image of its projects, and of profiles of its compiler type
    const char* browseTitle;
    const char* browseFilter;
    const char* missingExecutableMessage;
    RunStyle runStyle = RunStyle::Executable;
    // Given only the source, the compiler writes its program beside it under
    // the source's base name, in the form the run style names (fpc, ghc,
    // ldc2, mcs; the Windows compilers' x.exe). g++ writes a.out instead.
    bool programNamedAfterSource = false;
    // Its messages give a position as path:line: (and the linker's
    // path:(section)), so a relative path before such a colon is read as a
    // path, resolved against the folder the compiler ran in.
    bool positionsAfterColons = false;
};

namespace CompilerKinds {

const CompilerKind* find(const QString& kindId);
// The offered kinds' display names in list order.
QStringList displayNames();

// Paths in the given Output folder; unknown kinds as the messages say.
QString GetCompilerBatchFilePath(const QString& outputDir, const QString& kindId,
                                 Prompter& prompter);
QString GetCompilerStdOutLogPath(const QString& outputDir, const QString& kindId);
QString GetCompilerStdErrLogPath(const QString& outputDir, const QString& kindId,
                                 Prompter& prompter);

std::optional<QString> CompilerKindFromListIndex(int listIndex);
// "C/C++", "JAVA", "PASCAL", "D", "C#", "VB.NET"; "0" for none and unknown IDs.
QString CompilerTypeOfKind(const QString& kindId);
bool KindAcceptsLanguage(const QString& kindId, int languageCode);
// True when some kind compiles documents of the language.
bool LanguageIsCompilable(int languageCode);
PrimaryLog PrimaryLogOfKind(const QString& kindId);
// Executable for unknown IDs.
RunStyle RunStyleOfKind(const QString& kindId);
// False for unknown IDs.
bool ProgramNamedAfterSource(const QString& kindId);
// The C/C++ kinds in the order Compile File tests them.
QStringList cFamilyKinds();

// "Project Type" of a new project by its compiler's list position; empty for
// positions without a kind.
QString projectTypeOfListIndex(int listIndex);
// The tree image of a project by its "Project Type" (any case); 0 for others.
int imageOfProjectType(const QString& projectType);
// The tree image of a profile by its "Compiler Type" (any case); -1 for "0"
// and others.
int imageOfCompilerType(const QString& compilerType);

// True when the location names one of the kind's executables (always true
// for kinds that check none).
bool locationHasRequiredExecutable(const QString& kindId, const QString& location);

} // namespace CompilerKinds
