/*
 * Checks at start-up whether Settings.INI and the two session lists can be used, and renames any
 * that cannot to a dated side name, so the program starts from its defaults without writing over
 * them. IsDamaged judges the settings file by its kind, its size and whether every line reads as a
 * settings line. SetAsideIfDamaged acts on that verdict and moves both session lists along with it
 * under the same stamp. SetAsideUnusableSessionLists checks each list on its own and writes back a
 * session-saving key that holds no number. Both return a message for the user, or nothing when all
 * was in order.
 */
#include "shell/SettingsRecovery.h"

#include "platform/AppFolders.h"
#include "platform/FileKind.h"
#include "platform/SettingsKeys.h"
#include "platform/SettingsStore.h"
#include "platform/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace SettingsRecovery {

namespace {

// Lines a settings file can hold: blank, a comment, a section, or a key.
bool isSettingsLine(const QString& line) {
    // Trimmed first, so an indented "[MAIN]" or a line of spaces still counts; "Left=200" passes
    // by its "=", while one stray word such as "garbage" makes the whole file fail.
    const QString text = line.trimmed();
    return text.isEmpty() || text.startsWith(u';') ||
           (text.startsWith(u'[') && text.endsWith(u']')) || text.contains(u'=');
}

// Empty or whitespace-only content, any NUL byte, or either of the two leading byte pairs means
// not settings text; otherwise the decoded text must consist of settings lines only, so a single
// bad line rejects the file.
bool looksLikeSettingsText(const QByteArray& bytes) {
    if (bytes.trimmed().isEmpty() || bytes.contains('\0') || bytes.startsWith("\xff\xfe") ||
        bytes.startsWith("\xfe\xff"))
        return false;
    for (const QString& line : TextFile::splitLines(TextCodec::decode(bytes).text)) {
        if (!isSettingsLine(line))
            return false;
    }
    return true;
}

// Renames a path (file, folder or link) to "<name>.damaged-<stamp>"; the
// new name, or nothing when it could not be moved.
std::optional<QString> putAside(const QString& path, const QString& stamp) {
    const QString aside = path + QStringLiteral(".damaged-") + stamp;
    // QFile::rename handles files and links, and a folder falls through to QDir::rename; if the
    // side name is already taken, for instance by a file put aside in the same second, both fail
    // and nothing is returned.
    if (!QFile::rename(path, aside) && !QDir().rename(path, aside))
        return std::nullopt;
    return aside;
}

// Precision is one second; every file put aside within one call gets the same stamp, because each
// call site formats the same now.
QString asideStamp(const QDateTime& now) {
    return now.toString(QStringLiteral("yyyyMMdd-HHmmss"));
}

// A list of paths, one a line: text of our own, without NUL bytes.
bool isUsableList(const QString& path) {
    // read.ok folds in whatever TextFile::read itself refuses; on top of that, the decoded text
    // must hold no NUL character.
    const TextReadResult read = TextFile::read(path);
    return read.ok && !read.content.text.contains(QChar(0));
}

} // namespace

bool IsDamaged(const QString& settingsFile) {
    // exists() follows links, so a dangling link reports false; the isSymLink test keeps such a
    // link from being taken for a first start.
    const QFileInfo info(settingsFile);
    if (!info.exists() && !info.isSymLink())
        return false; // a first start
    if (FileKinds::kindOf(settingsFile) != FileKind::Regular)
        return true; // a broken link, a folder, a pipe, a device
    QFile file(settingsFile);
    if (!file.open(QIODevice::ReadOnly))
        return true;
    // One read, no further than the largest file the program reads as its own.
    const QByteArray bytes = file.read(TextFile::kLargestOwnFile + 1);
    // Reading one byte past the limit is enough to spot an oversized file: with a limit of N, a
    // file of N bytes is judged by its text, and one of N+1 or more is damaged without being
    // decoded.
    return bytes.size() > TextFile::kLargestOwnFile || !looksLikeSettingsText(bytes);
}

std::optional<QString> SetAsideIfDamaged(const AppFolders& folders, const QDateTime& now) {
    const QString settings = folders.settingsFile();
    if (!IsDamaged(settings))
        return std::nullopt;
    const QString stamp = asideStamp(now);
    QString message;
    // The message depends on whether the rename worked; either way the program goes on with
    // default settings.
    if (const std::optional<QString> aside = putAside(settings, stamp))
        message = settings +
                  QStringLiteral(" could not be read as settings and was put aside as ") + *aside +
                  QStringLiteral(". OrbIDE starts with its default settings.");
    else
        message = settings + QStringLiteral(" could not be read as settings and could not be put "
                                            "aside either. OrbIDE starts with its default "
                                            "settings and leaves the file as it is.");
    QStringList keptLists;
    // The lists take the settings file's stamp so the set can be matched later; a list that is
    // absent or will not move is left where it is and not named.
    for (const QString& list : {folders.tabSessionFile(), folders.projectSessionFile()}) {
        if (!QFileInfo::exists(list))
            continue;
        if (const std::optional<QString> aside = putAside(list, stamp))
            keptLists << *aside;
    }
    if (!keptLists.isEmpty())
        message += QStringLiteral("\n\nThe lists of the last session were kept as:\n") +
                   keptLists.join(u'\n');
    // Not a first start: the program has run here before.
    if (!QFileInfo::exists(settings))
        SettingsStore(settings).setBool(SettingsKeys::kMain, SettingsKeys::kFirstStartDone, true);
    // The fresh file holding only the first-start flag is written only when the damaged one was
    // moved; when the rename failed, the damaged file still exists and stays untouched.
    return message;
}

std::optional<QString> SetAsideUnusableSessionLists(const AppFolders& folders,
                                                    const QDateTime& now) {
    const SettingsStore settings(folders.settingsFile());
    // Pairs each list with the MAIN key that decides whether it is saved, that key's default, and
    // the sentence added to its notice.
    const struct {
        QString path;
        QString key;
        bool keyDefault;
        QString notReopened;
    } lists[] = {
        {folders.tabSessionFile(), SettingsKeys::kSaveTabSession,
         SettingsKeys::kSaveTabSessionDefault,
         QStringLiteral("The documents of the last session are not reopened.")},
        {folders.projectSessionFile(), SettingsKeys::kSaveProjectSession,
         SettingsKeys::kSaveProjectSessionDefault,
         QStringLiteral("The projects of the last session are not reopened.")},
    };
    QStringList notices;
    for (const auto& list : lists) {
        // A value that is not a number is written back as its default at once, so only this start
        // reports it.
        const bool valueDamaged = settings.holdsNoNumber(SettingsKeys::kMain, list.key);
        // Told once: the next start finds the default.
        if (valueDamaged)
            settings.setBool(SettingsKeys::kMain, list.key, list.keyDefault);
        const QFileInfo info(list.path);
        // Absent lists are skipped; a dangling link goes on and fails isUsableList.
        if (!info.exists() && !info.isSymLink())
            continue;
        if (!isUsableList(list.path)) {
            const std::optional<QString> aside = putAside(list.path, asideStamp(now));
            notices << list.path + QStringLiteral(" could not be read as a list of files and ") +
                           (aside ? QStringLiteral("was put aside as ") + *aside
                                  : QStringLiteral("could not be put aside either")) +
                           QStringLiteral(". ") + list.notReopened;
        } else if (valueDamaged && !list.keyDefault) {
            // An intact list is moved only when its key was damaged and the default is off: after
            // the write-back the key stays off, so the close would replace the list. With a
            // default of on, nothing is moved or reported.
            const std::optional<QString> aside = putAside(list.path, asideStamp(now));
            notices << u'"' + list.key + QStringLiteral("\" in ") + settings.path() +
                           QStringLiteral(" holds no number, so it counts as off. ") +
                           list.notReopened +
                           (aside ? QStringLiteral(" Their list was put aside as ") + *aside + u'.'
                                  : QStringLiteral(" Their list could not be put aside and is "
                                                   "replaced when OrbIDE closes."));
        }
    }
    // Notices are separated by a blank line, one for each list that needed action.
    if (notices.isEmpty())
        return std::nullopt;
    return notices.join(QStringLiteral("\n\n"));
}

} // namespace SettingsRecovery
