#pragma once

#include <functional>

class AppFolders;
class CommandTable;
class CompileSession;
class Prompter;
class TProfilePickers;

// The Compile menu's commands: compiling the active file, the compiler
// profiles, and the folders of the selected compiler and of the Output files.
// Compile Project belongs to the project tree, which decides when it can run.
struct CompileCommandTargets {
    CompileSession& session;
    TProfilePickers& pickers;
    const AppFolders& folders;
    Prompter& prompter;
    std::function<void()> showProfilesDialog;
};

void AddCompileCommands(CommandTable& commands, const CompileCommandTargets& targets);
