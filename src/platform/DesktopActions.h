#pragma once

#include <QString>

class Prompter;

// What the commands of several windows ask of the desktop around a file or a
// folder: the file manager, a terminal, a properties box and a plain copy.
// Each reports its own failures through the prompter.
namespace DesktopActions {

// Copies one file, replacing the target.
bool CopyFileSilently(const QString& source, const QString& target, Prompter& prompter);
// Opens the folder of an existing file in the file manager.
void OpenExplorerAt(const QString& file, Prompter& prompter);
// Opens a folder in the file manager without checking it exists.
void OpenExplorerAtFolder(const QString& folder);
// Writes osd.bat into the output folder ("cd <folder>", "clear", "$SHELL")
// and runs it in a terminal, for the folder of an existing file.
void OpenCommandPromptAt(const QString& file, const QString& outputDir, Prompter& prompter);
// The same for a folder taken as it is, without checking it exists.
void OpenCommandPromptAtFolder(const QString& folder, const QString& outputDir, Prompter& prompter);
// The path, size, modification time and permissions in a message box.
void ShowShellProperties(const QString& file, Prompter& prompter);

} // namespace DesktopActions
