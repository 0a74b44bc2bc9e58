/*
 * Decides whether a path may be opened or reloaded and builds the texts the document table shows:
 * warnings, questions, tab and window captions, and the extension added to new names. Each
 * function stands alone and returns a string or a Refusal that is empty when there is nothing to
 * say, so callers test for emptiness before showing anything.
 */
#include "documents/DocumentRules.h"

#include "documents/LanguageTable.h"
#include "platform/FileKind.h"
#include "platform/TextFile.h"

#include <QFile>
#include <QFileInfo>

#include <cmath>

namespace DocumentRules {

QString doesNotExist(const QString& path) {
    return path + QStringLiteral(" does not exist on disk.");
}

// Only regular files pass the kind check, and the size test comes after it, so directories and
// special files never reach QFileInfo::size.
Refusal refusalOf(const QString& path) {
    const FileKind kind = FileKinds::kindOf(path);
    switch (kind) {
    case FileKind::Missing:
        return {doesNotExist(path)};
    case FileKind::Directory:
        return {path + QStringLiteral(" is a directory.")};
    case FileKind::Regular:
        break;
    default:
        return {path + QStringLiteral(" is ") + FileKinds::describe(kind) +
                QStringLiteral(", not a regular file. Only regular files can be opened.")};
    }
    const qint64 size = QFileInfo(path).size();
    // A file of exactly the limit still opens. Only larger files are refused, and only that
    // refusal carries the error icon.
    if (size <= kLargestFile)
        return {};
    // Sizes are shown in whole megabytes, rounded down by integer division: a 600.9 MB file reads
    // as 600 MB.
    return {path +
                QStringLiteral(" is too large to open (%1 MB). OrbIDE opens files of up to %2 MB.")
                    .arg(size / (1024 * 1024))
                    .arg(kLargestFile / (1024 * 1024)),
            PromptIcon::Error};
}

QString bracketWarning(const QString& path) {
    if (!path.contains(u'(') && !path.contains(u')'))
        return QString();
    return QStringLiteral("WARNING: ") + path +
           QStringLiteral(" - This file you are about to open contains one of the following "
                          "characters: \"(\"  or \")\".\n\nIf your filename is a source "
                          "file, it's recommended to remove these characters as they may "
                          "cause problems when compiling. Please rename the file.");
}

QString longLineQuestion(const QString& path, qsizetype longestLine) {
    const double megabytes = double(longestLine) / (1024 * 1024);
    // Laid out at the first paint, at some 0.45 s of CPU per MB.
    const int seconds = qMax(1, int(std::lround(megabytes * 0.45)));
    // At least one second is promised. A 10 MB line gives 4.5, which lround rounds away from zero
    // to 5 seconds.
    return path + QStringLiteral(" has a line of %1 MB. Showing it may keep the window busy for "
                                 "about %2 seconds. Open it anyway?")
                      .arg(int(std::lround(megabytes)))
                      .arg(seconds);
}

QString reloadRefusal(const QString& path) {
    QFile file(path);
    // A file that cannot be opened gives no refusal; only content read as binary is refused.
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    // The same look at the first bytes as when a file is opened.
    const QByteArray start = file.read(8192);
    // Only the first 8192 bytes are judged, decoded with the ByByteOrderMark rule for UTF-16.
    if (!TextCodec::decode(start, TextCodec::Utf16::ByByteOrderMark).looksBinary)
        return QString();
    return path + QStringLiteral(" does not look like a text file any more. It was not loaded; "
                                 "the text in the editor is kept and marked modified.");
}

QString extensionForNewName(int languageCode) {
    if (languageCode == LanguageCode::PlainText)
        return QString();
    return languageInfo(languageCode).extension;
}

QString withExtension(const QString& path, const QString& extension) {
    // Any dot in the file name counts as an extension, so "v1.2" stays as it is; dots in folder
    // names do not count.
    if (path.isEmpty() || extension.isEmpty() || QFileInfo(path).fileName().contains(u'.'))
        return path;
    return path + u'.' + extension;
}

QString tabCaption(const QString& name, bool modified) {
    return modified ? name + QStringLiteral(" (M)") : name;
}

QString windowCaption(const QString& text, bool documentShown, bool modified) {
    if (!documentShown)
        return kApplicationTitle + QStringLiteral(" - ") + text;
    // With a document in front, the text is bracketed and the modified mark follows: "<title> -
    // [a.cpp] - (M)".
    QString caption = kApplicationTitle + QStringLiteral(" - [") + text + u']';
    if (modified)
        caption += QStringLiteral(" - (M)");
    return caption;
}

QString newDocumentName(qsizetype count) {
    // Counts below 1 become 1, so the first document is named Source_1.
    return QStringLiteral("Source_%1").arg(qMax<qsizetype>(count, 1));
}

} // namespace DocumentRules
