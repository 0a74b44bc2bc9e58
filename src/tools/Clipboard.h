#pragma once

#include <QString>

class Prompter;

// Puts a text on the clipboard as plain text, with the native line break
// (CR LF and lone CR become LF). Without a clipboard to write to it says so
// and gives false.
bool CopyTextToClipboard(const QString& text, Prompter& prompter);
