#include "platform/DesktopActions.h"

#include "platform/Desktop.h"
#include "platform/LineFiles.h"
#include "platform/PathForms.h"
#include "platform/Prompter.h"
#include "platform/ShellQuote.h"
#include "platform/StringHelpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

namespace DesktopActions {

namespace {

// The folder of a file; a file in the root folder gives the root itself.
QString folderOfFile(const QString& file) {
    const QString folder = StringHelpers::GetDirFromPath(file);
    if (!folder.isEmpty())
        return folder;
    if (PathForms::looksAbsolute(file))
        return QString(PathForms::kSeparator);
    return QFileInfo(file).absolutePath();
}

void reportMissing(const QString& file, Prompter& prompter) {
    prompter.message(file + QStringLiteral(" does not exist on disk."));
}

// osd.bat changes to the folder, clears the screen and leaves the user in
// their own shell. The folder comes from a project or a profile, so it goes
// in as one quoted shell word.
void runPromptScript(const QString& folder, const QString& outputDir, Prompter& prompter) {
    QDir().mkpath(outputDir);
    const QString script = outputDir + PathForms::kSeparator + QStringLiteral("osd.bat");
    const QString text =
        QStringLiteral("cd ") + ShellQuote::shortMode(folder) + QStringLiteral("\nclear\n$SHELL");
    if (!LineFiles::WriteFile(script, text, prompter))
        return;
    // The output folder surely exists; the target folder may not.
    Desktop::runScriptInTerminal(script, outputDir);
}

} // namespace

bool CopyFileSilently(const QString& source, const QString& target, Prompter& prompter) {
    std::error_code error;
    const bool copied =
        std::filesystem::copy_file(std::filesystem::path(QFile::encodeName(source).toStdString()),
                                   std::filesystem::path(QFile::encodeName(target).toStdString()),
                                   std::filesystem::copy_options::overwrite_existing, error);
    if (copied && !error)
        return true;
    prompter.message(QStringLiteral("Error copying file. Files NOT copied."), PromptIcon::Error);
    return false;
}

void OpenExplorerAt(const QString& file, Prompter& prompter) {
    if (!QFileInfo::exists(file)) {
        reportMissing(file, prompter);
        return;
    }
    Desktop::openPath(folderOfFile(file));
}

void OpenExplorerAtFolder(const QString& folder) {
    Desktop::openPath(folder);
}

void OpenCommandPromptAt(const QString& file, const QString& outputDir, Prompter& prompter) {
    if (!QFileInfo::exists(file)) {
        reportMissing(file, prompter);
        return;
    }
    runPromptScript(folderOfFile(file), outputDir, prompter);
}

void OpenCommandPromptAtFolder(const QString& folder, const QString& outputDir,
                               Prompter& prompter) {
    runPromptScript(folder, outputDir, prompter);
}

void ShowShellProperties(const QString& file, Prompter& prompter) {
    prompter.message(Desktop::describeFile(file));
}

} // namespace DesktopActions
