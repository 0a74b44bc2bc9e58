#pragma once

#include <functional>

class AppFolders;
class CommandTable;
class CompileSession;
class Prompter;
class TProfilePickers;

// The Compile menu's commands: compiling the active file, compiling and
// running it, the compiler profiles, and the folders of the selected compiler
// and of the Output files. Compile Project belongs to the project tree, which
// decides when it can run.
struct CompileCommandTargets {
    CompileSession& session;
    TProfilePickers& pickers;
    const AppFolders& folders;
    Prompter& prompter;
    std::function<void()> showProfilesDialog;
    // Whether the keyboard focus is in the project tree: Compile && Run and
    // Run then work on the selected project instead of the active file.
    std::function<bool()> projectTreeHasFocus;
};

void AddCompileCommands(CommandTable& commands, const CompileCommandTargets& targets);
