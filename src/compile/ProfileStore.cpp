/*
 * Stores compiler profiles in an INI file through IniFile: each profile lives in a section "ID=n",
 * and the count sits under Settings / Section Count. The getters read one key each, while
 * readAll-based calls look sections and keys up in lower case. AddProfile writes the new profile
 * at the current count and raises the count only after every field is written. RemoveProfile edits
 * the file as plain lines: it deletes the section, renumbers the remaining ID headers from 0 in
 * file order, and rewrites the count.
 */
#include "compile/ProfileStore.h"

#include "platform/IniFile.h"
#include "platform/LineFiles.h"
#include "platform/PathForms.h"
#include "platform/StringHelpers.h"

namespace {

QString sectionOf(int id) {
    // For example, ID 3 gives "ID=3"; readAll lookups use its lower-case form "id=3".
    return QStringLiteral("ID=%1").arg(id);
}

const QString kSettings = QStringLiteral("Settings");
const QString kSectionCount = QStringLiteral("Section Count");

// A list value cut at ';'; none for an empty value or "0".
std::optional<QStringList> pathList(const QString& value) {
    if (value.isEmpty() || value == QLatin1String("0"))
        return std::nullopt;
    return StringHelpers::SplitString(value, u';', false);
}

} // namespace

QString ProfileStore::ReadProfileField(int id, const QString& key) const {
    const IniFile::ReadResult read = IniFile::read(path_, sectionOf(id), key);
    // Any status other than Found gives an empty string, so callers cannot tell a missing key from
    // an empty one.
    return read.status == IniFile::ReadStatus::Found ? read.value : QString();
}

bool ProfileStore::WriteProfileField(int id, const QString& key, const QString& value) const {
    return IniFile::write(path_, sectionOf(id), key, value);
}

QString ProfileStore::GetProfileName(int id) const {
    return ReadProfileField(id, ProfileKeys::kProfileName);
}
QString ProfileStore::GetProfileCompilerName(int id) const {
    return ReadProfileField(id, ProfileKeys::kCompilerName);
}
QString ProfileStore::GetProfileCompilerLocation(int id) const {
    return ReadProfileField(id, ProfileKeys::kCompilerLocation);
}
QString ProfileStore::GetProfileCompilerType(int id) const {
    return ReadProfileField(id, ProfileKeys::kCompilerType);
}
QString ProfileStore::GetProfileCompilerParameters(int id) const {
    return ReadProfileField(id, ProfileKeys::kCompilerParameters);
}
QString ProfileStore::GetProfileCommandString(int id) const {
    return ReadProfileField(id, ProfileKeys::kCommandString);
}
QString ProfileStore::GetProfileRunCommand(int id) const {
    return ReadProfileField(id, ProfileKeys::kRunCommand);
}

bool ProfileStore::GetProfileUseShortPaths(int id) const {
    const QString value = ReadProfileField(id, ProfileKeys::kUseShortPaths);
    if (value.isEmpty())
        return true;
    bool ok = false;
    // The value is trimmed first, so " 0 " reads as false, while a word such as "yes" throws.
    const int number = value.trimmed().toInt(&ok);
    if (!ok)
        throw ProfileValueError("'" + value.toStdString() + "' is not a valid integer value");
    return number != 0;
}

std::optional<QStringList> ProfileStore::GetProfileDirectories(int id) const {
    std::optional<QStringList> folders =
        pathList(ReadProfileField(id, ProfileKeys::kDirectories).trimmed());
    if (folders) {
        for (QString& folder : *folders)
            folder = PathForms::shortPath(folder);
    }
    return folders;
}

std::optional<QStringList> ProfileStore::GetProfileSourcePaths(int id) const {
    return pathList(ReadProfileField(id, ProfileKeys::kSourcePaths));
}

std::optional<QStringList> ProfileStore::GetProfileClassPaths(int id) const {
    return pathList(ReadProfileField(id, ProfileKeys::kClassPaths));
}

namespace {

// The profile count the file states, but never more than the profile
// sections it holds: a damaged count must not send a list round millions of
// times.
int profileCount(const IniFile::Contents& contents) {
    bool ok = false;
    const int stated =
        contents.value(kSettings.toLower()).value(kSectionCount.toLower()).trimmed().toInt(&ok);
    // A missing, non-numeric, zero or negative count gives 0 profiles.
    if (!ok || stated <= 0)
        return 0;
    int present = 0;
    for (auto it = contents.cbegin(); it != contents.cend(); ++it) {
        bool number = false;
        // The comma expression runs toInt and then tests its flag, so only sections named "id="
        // followed by an integer, such as "id=7", are counted, whatever their numbers are.
        if (it.key().startsWith(QLatin1String("id=")) && (it.key().mid(3).toInt(&number), number))
            ++present;
    }
    return qMin(stated, present);
}

} // namespace

int ProfileStore::GetProfileCount() const {
    return profileCount(IniFile::readAll(path_));
}

QList<ProfileSummary> ProfileStore::profileSummaries() const {
    const IniFile::Contents contents = IniFile::readAll(path_);
    QList<ProfileSummary> profiles;
    // IDs run from 0 to count-1. A missing section yields an empty name and type rather than being
    // skipped.
    for (int id = 0, count = profileCount(contents); id < count; ++id) {
        const QHash<QString, QString> fields = contents.value(sectionOf(id).toLower());
        profiles << ProfileSummary{fields.value(QStringLiteral("profile name")),
                                   fields.value(QStringLiteral("compiler type"))};
    }
    return profiles;
}

QStringList ProfileStore::profileNames() const {
    QStringList names;
    for (const ProfileSummary& profile : profileSummaries())
        names << profile.name;
    return names;
}

bool ProfileStore::writeFields(int id, const CompilerProfile& p) const {
    const QString section = sectionOf(id);
    const auto put = [&](const QString& key, const QString& value) {
        return IniFile::write(path_, section, key, value);
    };
    // The && chain stops at the first failed write, so the keys after it stay unwritten.
    bool ok = put(ProfileKeys::kProfileName, p.ProfileName) &&
              put(ProfileKeys::kCompilerType, p.CompilerType) &&
              put(ProfileKeys::kCompilerName, p.CompilerName) &&
              put(ProfileKeys::kCompilerIndex, QString::number(p.CompilerIndex)) &&
              put(ProfileKeys::kCompilerLocation, p.CompilerLocation) &&
              put(ProfileKeys::kCompilerParameters, p.CompilerParameters) &&
              put(ProfileKeys::kCommandString, p.CommandString) &&
              put(ProfileKeys::kUseShortPaths,
                  p.UseShortPaths ? QStringLiteral("1") : QStringLiteral("0"));
    // JAVA profiles write Source Paths and Class Paths, and every other kind writes Directories;
    // Run Command is always written last.
    if (p.CompilerName == QLatin1String("JAVA"))
        ok = ok && put(ProfileKeys::kSourcePaths, p.SourcePaths) &&
             put(ProfileKeys::kClassPaths, p.ClassPaths);
    else
        ok = ok && put(ProfileKeys::kDirectories, p.Directories);
    return ok && put(ProfileKeys::kRunCommand, p.RunCommand);
}

int ProfileStore::AddProfile(const CompilerProfile& profile) const {
    // The new ID is the current count: a file with 2 profiles gives the new one ID 2.
    const int id = GetProfileCount();
    // A new file starts with its count, so the profiles follow it.
    if (IniFile::read(path_, kSettings, kSectionCount).status == IniFile::ReadStatus::Missing)
        IniFile::write(path_, kSettings, kSectionCount, QString::number(id));
    if (!writeFields(id, profile))
        return -1;
    // The count is raised only after writeFields succeeds. On failure, -1 is returned, the count
    // stays as it was, and a partly written section may remain.
    IniFile::write(path_, kSettings, kSectionCount, QString::number(id + 1));
    return id;
}

bool ProfileStore::SaveProfile(int id, const CompilerProfile& profile) const {
    return writeFields(id, profile);
}

bool ProfileStore::RemoveProfile(int id) const {
    std::optional<QStringList> read = LineFiles::readLines(path_);
    if (!read)
        return false;
    QStringList lines = *read;
    const QString wanted = QStringLiteral("[ID=%1]").arg(id);
    qsizetype at = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // Headers are matched after trimming and upper-casing. If none matches, nothing is
        // deleted, but the renumbering below still runs.
        if (lines[i].trimmed().toUpper() == wanted) {
            at = i;
            break;
        }
    }
    if (at >= 0) {
        // The section runs to the next header line.
        lines.removeAt(at);
        // Everything up to the next line starting with '[' goes, blank lines included.
        while (at < lines.size() && !lines[at].trimmed().startsWith(u'['))
            lines.removeAt(at);
    }
    int counter = 0;
    // IDs are renumbered in file order so they stay contiguous: removing profile 1 of 0, 1 and 2
    // turns [ID=2] into [ID=1]. The count written afterwards is the number of ID headers left.
    for (QString& line : lines) {
        if (line.trimmed().toUpper().startsWith(QLatin1String("[ID=")))
            line = QStringLiteral("[ID=%1]").arg(counter++);
    }
    if (!LineFiles::writeLines(path_, lines))
        return false;
    return IniFile::write(path_, kSettings, kSectionCount, QString::number(counter));
}
