#include "tools/CppNavigation.h"

#include "documents/StructureLines.h"
#include "platform/PathForms.h"
#include "platform/StringHelpers.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <QUrl>

namespace CppNavigation {

namespace {

// An extension as written, in lower case and in upper case, each once.
QStringList extensionForms(const QString& extension) {
    QStringList forms{extension};
    for (const QString& form : {extension.toLower(), extension.toUpper()}) {
        if (!forms.contains(form))
            forms << form;
    }
    return forms;
}

QString findCompanion(const QString& documentPath, const QString& preferredDir,
                      const QStringList& extensions, const CompanionPlaces& elsewhere) {
    const QString base = StringHelpers::GetBaseName(documentPath);
    const QString ownFolder = StringHelpers::GetDirFromPath(documentPath);
    const QString self = QFileInfo(documentPath).absoluteFilePath();
    const auto inFolder = [&](const QString& folder, bool bareName) -> QString {
        const QString stem = folder + PathForms::kSeparator + base;
        for (const QString& extension : extensions) {
            for (const QString& form : extensionForms(extension)) {
                if (QFileInfo(stem + form).isFile())
                    return stem + form;
            }
        }
        const QFileInfo bare(stem);
        if (bareName && bare.isFile() && !bare.isExecutable() && bare.absoluteFilePath() != self)
            return stem;
        return QString();
    };
    // An empty preference names no folder (not the root of the file system).
    QStringList folders;
    if (!preferredDir.isEmpty())
        folders << preferredDir;
    folders << ownFolder;
    for (const QString& folder : folders) {
        const QString found = inFolder(folder, true);
        if (!found.isEmpty())
            return found;
    }
    // A file of the name among a list: the base as written, the extension in
    // any letter case.
    const auto named = [&](const QStringList& paths, bool mustExist) -> QString {
        for (const QString& extension : extensions) {
            for (const QString& path : paths) {
                const QString name = StringHelpers::GetFileNamePart(path);
                if (name.size() == base.size() + extension.size() && name.startsWith(base) &&
                    name.endsWith(extension, Qt::CaseInsensitive) &&
                    QFileInfo(path).absoluteFilePath() != self &&
                    (!mustExist || QFileInfo(path).isFile()))
                    return path;
            }
        }
        return QString();
    };
    QString found = named(elsewhere.openDocuments, false);
    if (found.isEmpty())
        found = named(elsewhere.projectFiles, true);
    for (qsizetype i = 0; found.isEmpty() && i < elsewhere.projectFolders.size(); ++i)
        found = inFolder(elsewhere.projectFolders[i], false);
    return found;
}

} // namespace

QString FindHeaderFile(const QString& documentPath, const QString& includeDir,
                       const CompanionPlaces& elsewhere) {
    return findCompanion(documentPath, includeDir, {QStringLiteral(".H"), QStringLiteral(".HPP")},
                         elsewhere);
}

QString FindSourceFile(const QString& documentPath, const QString& sourceDir,
                       const CompanionPlaces& elsewhere) {
    return findCompanion(documentPath, sourceDir, {QStringLiteral(".C"), QStringLiteral(".CPP")},
                         elsewhere);
}

QString DeclarationSearchText(const QString& line) {
    QString header = line;
    if (!IsCFunctionLine(header))
        return QString();
    const qsizetype paren = header.indexOf(u'(');
    // A function header always holds a "(" (a calling-convention line may not).
    const QString name = paren < 0 ? header : header.left(paren);
    const qsizetype scope = name.lastIndexOf(QStringLiteral("::"));
    if (scope < 0)
        return paren < 0 ? QString() : header.left(paren + 1);
    // A member defined outside its class: its return type, then its name
    // and parameters without the class. The last "::" before the
    // parameters splits, so a qualified return type (std::string) and a
    // nested class (Outer::Inner::f) keep working.
    const QString text = TrimBlanks(StringHelpers::ReplaceChar(header, u'\t', u' ')).toString();
    const QString before = TrimBlanks(QStringView(text).left(scope)).toString();
    const qsizetype space = before.lastIndexOf(u' ');
    const QString returnType = space < 0 ? QString() : before.left(space);
    QString search = returnType + u' ' + text.mid(scope + 2);
    static const QRegularExpression spaces(QStringLiteral(" {2,}"));
    search.replace(spaces, QStringLiteral(" "));
    return search;
}

QString WebSearchAddress(const QString& query) {
    QStringList words;
    for (const QString& word : query.split(u' '))
        words << QString::fromLatin1(QUrl::toPercentEncoding(word));
    return QStringLiteral("https://www.google.com/search?hl=en&q=") + words.join(u'+') +
           QStringLiteral("&btnG=Google+Search&meta=");
}

} // namespace CppNavigation
