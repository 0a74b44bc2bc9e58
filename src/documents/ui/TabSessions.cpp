/*
 * Saves and restores the documents and projects that are open. ProcessSessionSave writes, at
 * close, the names of the documents found on disk and the given project list to the two session
 * files in the settings folder. ProcessRestoreSession reads them back at start-up, as far as the
 * settings allow, opens each non-blank line and activates the last tab. The Save methods write a
 * range of tabs to a session file the user picks, and OpenSession reads one back through
 * DocumentTable::OpenFileList. Each failure is reported through the Prompter as a message.
 */
#include "documents/ui/TabSessions.h"

#include "documents/ui/Container.h"
#include "documents/ui/DocumentTable.h"
#include "platform/AppFolders.h"
#include "platform/LineFiles.h"
#include "platform/Prompter.h"
#include "platform/SettingsKeys.h"
#include "platform/SettingsStore.h"

#include <QFileInfo>

namespace {
// A name of garbage could fill the screen; its two ends say enough.
QString elided(const QString& text) {
    // A 500-character name keeps its first 80 and last 79 characters around one ellipsis: 160 in
    // all.
    constexpr qsizetype kLongest = 160;
    if (text.size() <= kLongest)
        return text;
    return text.left(kLongest / 2) + QChar(0x2026) + text.right(kLongest / 2 - 1);
}

// One message for every file of the session that could not be reopened: a
// damaged list would otherwise ask for one click per line.
QString unopenedFilesMessage(const QStringList& refusals) {
    // A single refusal is shown whole, without eliding.
    if (refusals.size() == 1)
        return refusals.first();
    constexpr qsizetype kListed = 5;
    QStringList listed;
    for (qsizetype i = 0; i < qMin(kListed, refusals.size()); ++i)
        listed << elided(refusals[i]);
    QString text = QStringLiteral("%1 files of the last session could not be opened:\n\n")
                       .arg(refusals.size()) +
                   listed.join(u'\n');
    // With 8 refusals, the first 5 are listed, followed by "and 3 more."
    if (refusals.size() > kListed)
        text += QStringLiteral("\n\nand %1 more.").arg(refusals.size() - kListed);
    return text;
}
} // namespace

void TabSessions::ProcessSessionSave(const QStringList& openProjects) {
    QStringList tabs;
    for (const Container* c : documents_.Documents) {
        // Documents never saved to disk have no file to reopen and are left out.
        if (QFileInfo::exists(c->FileName))
            tabs << c->FileName;
    }
    if (!LineFiles::writeLines(folders_.tabSessionFile(), tabs)) {
        prompter_.message(QStringLiteral("An error has occured in "
                                         "TfrmMainWindow::ProcessSessionSave() -- TryCatch 1. "
                                         "Failed to save session."),
                          PromptIcon::Error);
        // The project list is written only when the tab list was.
        return;
    }
    if (!LineFiles::writeLines(folders_.projectSessionFile(), openProjects))
        prompter_.message(QStringLiteral("An error has occured in "
                                         "TfrmMainWindow::ProcessSessionSave() -- TryCatch 2. "
                                         "Failed to save project session."),
                          PromptIcon::Error);
}

void TabSessions::ProcessRestoreSession(const std::function<bool(const QString&)>& openProject) {
    const SettingsStore settings(folders_.settingsFile());
    const QString tabFile = folders_.tabSessionFile();
    // Without a tab file, nothing is opened, but the activation below still runs.
    if (QFileInfo::exists(tabFile)) {
        const std::optional<QStringList> lines = LineFiles::readLines(tabFile);
        if (!lines) {
            prompter_.message(QStringLiteral("An error has occured in "
                                             "TfrmMainWindow::ProcessRestoreSession() -- TryCatch "
                                             "1. Failed to read from session file."),
                              PromptIcon::Error);
            // A read failure also skips the project session.
            return;
        }
        // The file is read even when restoring is off, so a read failure is reported either way.
        if (settings.getBool(SettingsKeys::kMain, SettingsKeys::kSaveTabSession,
                             SettingsKeys::kSaveTabSessionDefault)) {
            QStringList refusals;
            for (const QString& line : *lines) {
                if (!line.trimmed().isEmpty())
                    documents_.OpenDocument(line, &refusals);
            }
            if (!refusals.isEmpty())
                prompter_.message(unopenedFilesMessage(refusals));
        }
    }
    // The last tab becomes active, whether it was restored here or was open before.
    if (documents_.count() > 0)
        documents_.ActivateDocument(documents_.count() - 1, true);

    const QString projectFile = folders_.projectSessionFile();
    if (!QFileInfo::exists(projectFile) ||
        !settings.getBool(SettingsKeys::kMain, SettingsKeys::kSaveProjectSession,
                          SettingsKeys::kSaveProjectSessionDefault))
        return;
    const std::optional<QStringList> projects = LineFiles::readLines(projectFile);
    const QString failure = QStringLiteral(
        "An error has occured in TfrmMainWindow::ProcessRestoreSession() -- TryCatch 2 - "
        "(Project Session). Failed to read from project session file.");
    if (!projects) {
        prompter_.message(failure, PromptIcon::Error);
        return;
    }
    for (const QString& project : *projects) {
        if (project.trimmed().isEmpty())
            continue;
        // A missing callback or the first project that fails ends the restore. With lines A, B and
        // C, a failure at B leaves C unopened. The message is the same as for a read failure.
        if (!openProject || !openProject(project)) {
            prompter_.message(failure, PromptIcon::Error);
            return;
        }
    }
}

// The range is inclusive. Every name is checked before the dialog opens, and the first document
// missing on disk stops the save with that document's name and the given message.
void TabSessions::saveTabs(int first, int last, const QString& missingNameMessage) {
    for (int i = first; i <= last; ++i) {
        const Container* c = documents_.Documents[i];
        if (!QFileInfo::exists(c->FileName)) {
            prompter_.message(c->FileName + missingNameMessage, PromptIcon::Error);
            return;
        }
    }
    FileDialogRequest request;
    request.title = QStringLiteral("Save OrbIDE Session");
    request.filter = QStringLiteral("OrbIDE Session Files (*.otbs)|*.otbs");
    const QString chosen = prompter_.saveFile(request);
    // A cancelled dialog yields an empty name, and nothing is written.
    if (chosen.isEmpty())
        return;
    QStringList lines;
    for (int i = first; i <= last; ++i)
        lines << documents_.Documents[i]->FileName;
    QString error;
    if (!LineFiles::writeLines(chosen, lines, &error))
        prompter_.message(QStringLiteral("An error has occured while trying to save your "
                                         "session. Make sure the disk or the file is not write "
                                         "protected.\n\n") +
                              error,
                          PromptIcon::Error);
}

// The three Save methods differ only in range: all tabs, tabs up to the active one, or the active
// one onward. The active tab belongs to both groups.
void TabSessions::SaveActiveSession() {
    saveTabs(0, documents_.count() - 1,
             QStringLiteral(" does not exist on disk. Please give this un-named source file a "
                            "name before trying to save the session."));
}

void TabSessions::SaveTabGroupFromLeft() {
    saveTabs(0, documents_.activeIndex(),
             QStringLiteral(" has no file name. Please give this un-named source file a name "
                            "before trying to save the session."));
}

void TabSessions::SaveTabGroupFromRight() {
    saveTabs(documents_.activeIndex(), documents_.count() - 1,
             QStringLiteral(" has no file name. Please give this un-named source file a name "
                            "before trying to save the session."));
}

void TabSessions::OpenSession() {
    FileDialogRequest request;
    request.title = QStringLiteral("Open OrbIDE Session");
    request.filter = QStringLiteral("OrbIDE Sessions (*.otbs)|*.otbs");
    const QStringList chosen = prompter_.openFiles(request);
    if (chosen.isEmpty())
        return;
    QString error;
    // Only the first chosen file is read. Its lines reach OpenFileList unfiltered.
    const std::optional<QStringList> lines = LineFiles::readLines(chosen.first(), &error);
    if (!lines) {
        prompter_.message(
            QStringLiteral("An error has occured while trying to read your session file.\n\n") +
                error,
            PromptIcon::Error);
        return;
    }
    documents_.OpenFileList(*lines);
}
