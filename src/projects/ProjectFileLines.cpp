// The line edits of a project file: each loads the whole file as lines,
// changes them and saves the whole list back in one step.
#include "projects/ProjectServices.h"

#include "platform/LineFiles.h"
#include "platform/Prompter.h"
#include "platform/StringHelpers.h"

namespace ProjectServices {

namespace {

// The first box names the operation, the second gives the system's reason.
void reportFailure(Prompter& prompter, const QString& text, const QString& reason,
                   PromptIcon icon) {
    // The operation's text is shown before the system's reason, as two separate message boxes.
    prompter.message(text, icon);
    prompter.message(reason, icon);
}

// The operation name is put in front of the fixed text, so a load failure in
// CopyProjectFileSection reads "CopyProjectFileSection(): - Load - ...".
QString loadFailureText(const char* operation) {
    return QString::fromLatin1(operation) +
           QStringLiteral("(): - Load - Try/Catch: An error has occured while trying to open the "
                          "project. Your project file might be corrupted.");
}

QString saveFailureText(const char* operation) {
    return QString::fromLatin1(operation) +
           QStringLiteral("(): - Save - Try/Catch: An error has occured while trying to update "
                          "the project. Your project file might be corrupted.");
}

} // namespace

bool ReplaceProjectSectionFromFileName(const QString& project, const QString& oldFile,
                                       const QString& newFile, Prompter& prompter) {
    QString reason;
    // readLines returns no list on failure and fills reason, which reportFailure shows as the
    // second box.
    std::optional<QStringList> lines = LineFiles::readLines(project, &reason);
    if (!lines) {
        reportFailure(prompter, loadFailureText("ReplaceProjectSectionFromFileName"), reason,
                      PromptIcon::Error);
        return false;
    }
    // Both headers are built from paths. IsHeaderLine folds case and separators, so
    // "[:$PROJECT_DIR\SRC\A.CPP]" written on Windows still matches oldHeader.
    const QString oldHeader = SectionHeader(project, oldFile);
    const QString newHeader = SectionHeader(project, newFile);
    // Every matching line is rewritten, duplicates included. The whole line is replaced, so blanks
    // around an old header are dropped with it.
    for (QString& line : *lines) {
        if (IsHeaderLine(line, oldHeader))
            line = newHeader;
    }
    if (!LineFiles::writeLines(project, *lines, &reason)) {
        reportFailure(prompter, saveFailureText("ReplaceProjectSectionFromFileName"), reason,
                      PromptIcon::Information);
        return false;
    }
    return true;
}

void UpdateProjectFileEntry(const QString& project, const QString& oldFile, const QString& newFile,
                            Prompter& prompter) {
    // The base names stand for the program a command string builds from the
    // file ("-o a" next to "a.cpp"), whatever the length of the extension.
    const QString oldBase = StringHelpers::GetBaseName(oldFile);
    const QString newBase = StringHelpers::GetBaseName(newFile);
    QString reason;
    std::optional<QStringList> lines = LineFiles::readLines(project, &reason);
    if (!lines) {
        reportFailure(prompter, loadFailureText("UpdateProjectFileEntry"), reason,
                      PromptIcon::Information);
        return;
    }
    for (QString& line : *lines) {
        if (!line.contains(oldFile))
            continue;
        // The full path goes first. If the base name were replaced first, the part of oldFile
        // inside the line could change, and oldFile would no longer be found.
        line = StringHelpers::ReplaceFirst(oldFile, newFile, line);
        line = StringHelpers::ReplaceFirst(oldBase, newBase, line);
    }
    if (!LineFiles::writeLines(project, *lines, &reason))
        reportFailure(prompter, saveFailureText("UpdateProjectFileEntry"), reason,
                      PromptIcon::Information);
}

bool RemoveProjectFileSection(const QString& project, const QString& file) {
    std::optional<QStringList> lines = LineFiles::readLines(project);
    if (!lines)
        return false;
    const QString header = SectionHeader(project, file);
    qsizetype i = 0;
    // After a removal, i is not advanced, so scanning goes on at the line that moved into place,
    // and a second section with the same header is removed too.
    while (i < lines->size()) {
        QString& line = (*lines)[i];
        // Every line the scan passes is stored trimmed, so the write-back saves those lines
        // trimmed.
        line = TrimBlanks(line);
        if (!IsHeaderLine(line, header)) {
            ++i;
            continue;
        }
        // The header and everything up to the next source file's header,
        // blank lines included.
        lines->removeAt(i);
        // Stops at any line that contains the marker. Trace: from "[:$PROJECT_DIR/a.cpp]", "k=v",
        // "", "[:$PROJECT_DIR/b.cpp]", removing a.cpp deletes the first three lines and keeps b's
        // header.
        while (i < lines->size() && !lines->at(i).contains(kProjectDirMarker))
            lines->removeAt(i);
    }
    // The file is written back even when no header matched. Failures are only returned, never
    // shown.
    return LineFiles::writeLines(project, *lines);
}

bool CopyProjectFileSection(const QString& project, const QString& source, const QString& target,
                            Prompter& prompter) {
    QString reason;
    std::optional<QStringList> lines = LineFiles::readLines(project, &reason);
    if (!lines) {
        reportFailure(prompter, loadFailureText("CopyProjectFileSection"), reason,
                      PromptIcon::Information);
        return false;
    }
    const QString sourceHeader = SectionHeader(project, source);
    qsizetype at = 0;
    // Only the first header of the source is copied from.
    while (at < lines->size() && !IsHeaderLine(lines->at(at), sourceHeader))
        ++at;
    // No source section: nothing is written and no message is shown.
    if (at == lines->size())
        return false;

    // The copy ends at the next line holding "[" plus the marker, which is a narrower test than
    // RemoveProjectFileSection's bare marker.
    const QString opener = u'[' + kProjectDirMarker;
    QStringList copy{SectionHeader(project, target)};
    // Takes the section's body, blank lines included, up to the next section or the end. Example:
    // body "k=v", "" becomes "[target header]", "k=v", "" at the end of the file.
    for (qsizetype i = at + 1; i < lines->size() && !lines->at(i).contains(opener); ++i)
        copy << lines->at(i);
    *lines += copy;
    if (!LineFiles::writeLines(project, *lines, &reason)) {
        reportFailure(prompter, saveFailureText("CopyProjectFileSection"), reason,
                      PromptIcon::Information);
        return false;
    }
    return true;
}

} // namespace ProjectServices
