#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class Prompter;

enum class PrimaryLog { StdOut, StdErr, None };

// The fourteen compiler kinds the program knows, named by their kind ID.
// Every lookup compares IDs exactly, in the table's fixed order.
struct CompilerKind {
    const char* id;
    const char* displayName; // entry of the profile dialog's compiler list
    int listIndex;           // its position there; -1 when not offered
    const char* compilerType;
    const char* requiredExecutables; // ';'-separated native file names; empty when unchecked
    const char* stem;                // names the batch and log files
    PrimaryLog primaryLog;
    const char* browseTitle;
    const char* browseFilter;
    const char* missingExecutableMessage;
};

namespace CompilerKinds {

const CompilerKind* find(const QString& kindId);
// The twelve offered kinds' display names in list order.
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
// The C/C++ kinds in the order Compile File tests them.
QStringList cFamilyKinds();

// True when the location names one of the kind's executables (always true
// for kinds that check none).
bool locationHasRequiredExecutable(const QString& kindId, const QString& location);

} // namespace CompilerKinds
