#pragma once

#include <QString>

class AppFolders;
class Prompter;
class QComboBox;

// The global list of environment variables the command strings expand
// (Settings.INI, "MAIN", "Environment Variables"), as the profile, project
// and file dialogs show it in a choose-only box.
namespace EnvironmentVariableList {

// Fills the box from the stored list, with nothing chosen afterwards.
void LoadEnviroVars(QComboBox* box, const AppFolders& folders);
// Writes the box's entries back as the stored list.
void storeEnviroVars(const QComboBox* box, const AppFolders& folders);
// "Add New": asks for an existing variable and stores the whole list. The
// profile dialog asks with captions of its own.
void AddEnviroVar(QComboBox* box, const AppFolders& folders, Prompter& prompter,
                  const QString& caption = QStringLiteral("OrbIDE User Input Dialog"),
                  const QString& groupCaption = QStringLiteral("Add New Variable"));
// "Delete": removes the chosen variable after asking and stores the list.
void DeleteEnviroVar(QComboBox* box, const AppFolders& folders, Prompter& prompter);

} // namespace EnvironmentVariableList
