#pragma once

#include <QString>

class Prompter;

// Moves a file to the trash; on failure tells the user and returns false.
bool MoveToRecycleBin(const QString& path, Prompter& prompter);
