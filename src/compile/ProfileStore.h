#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>

// What the profile dialog writes for one compiler profile. List values are
// already in their stored form ("a;b" for directories, "a;b;" or "0" for Java
// paths).
struct CompilerProfile {
    QString ProfileName;
    QString CompilerType;
    QString CompilerName; // the kind ID
    int CompilerIndex = 0;
    QString CompilerLocation;
    QString CompilerParameters;
    QString CommandString;
    bool UseShortPaths = true;
    QString Directories; // kinds other than JAVA
    QString SourcePaths; // JAVA only
    QString ClassPaths;  // JAVA only
    // What Run starts instead of the program the compile built, with the
    // variables of the command string; empty for the built program.
    QString RunCommand;
};

// A stored value that should be a number and is not.
class ProfileValueError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ProfileSummary {
    QString name;
    QString compilerType;
};

// The keys of a profile's section in Compilers.lst, in the order a profile is written.
namespace ProfileKeys {
inline const QString kProfileName = QStringLiteral("Profile Name");
inline const QString kCompilerType = QStringLiteral("Compiler Type");
inline const QString kCompilerName = QStringLiteral("Compiler Name");
inline const QString kCompilerIndex = QStringLiteral("Compiler Index");
inline const QString kCompilerLocation = QStringLiteral("Compiler Location");
inline const QString kCompilerParameters = QStringLiteral("Compiler Parameters");
inline const QString kCommandString = QStringLiteral("Command String");
inline const QString kUseShortPaths = QStringLiteral("Use Short Paths");
inline const QString kDirectories = QStringLiteral("Directories");  // kinds other than JAVA
inline const QString kSourcePaths = QStringLiteral("Source Paths"); // JAVA only
inline const QString kClassPaths = QStringLiteral("Class Paths");   // JAVA only
inline const QString kRunCommand = QStringLiteral("Run Command");
} // namespace ProfileKeys

// The compiler profiles in Compilers.lst. A profile's ID is its section
// number and its position in every profile list. Every call reads the file
// afresh.
class ProfileStore {
public:
    explicit ProfileStore(QString compilersFile) : path_(std::move(compilersFile)) {}

    const QString& path() const { return path_; }

    QString ReadProfileField(int id, const QString& key) const;
    // One key of the profile's section; false when the file cannot be written.
    bool WriteProfileField(int id, const QString& key, const QString& value) const;
    QString GetProfileName(int id) const;
    QString GetProfileCompilerName(int id) const;
    QString GetProfileCompilerLocation(int id) const;
    QString GetProfileCompilerType(int id) const;
    QString GetProfileCompilerParameters(int id) const;
    QString GetProfileCommandString(int id) const;
    // "Run Command"; empty when missing (profiles written before it existed).
    QString GetProfileRunCommand(int id) const;
    // True when the value is empty or missing; throws ProfileValueError when
    // it is not a number.
    bool GetProfileUseShortPaths(int id) const;
    std::optional<QStringList> GetProfileDirectories(int id) const;
    std::optional<QStringList> GetProfileSourcePaths(int id) const;
    std::optional<QStringList> GetProfileClassPaths(int id) const;
    int GetProfileCount() const;
    // The names of profiles 0 .. count-1.
    QStringList profileNames() const;
    // The names and compiler types of all profiles, read at once.
    QList<ProfileSummary> profileSummaries() const;

    // Returns the new profile's ID.
    int AddProfile(const CompilerProfile& profile) const;
    bool SaveProfile(int id, const CompilerProfile& profile) const;
    bool RemoveProfile(int id) const;

private:
    bool writeFields(int id, const CompilerProfile& profile) const;
    QString path_;
};
