#pragma once

#include <QString>

// Turning a value into exactly one /bin/sh word, whatever characters it holds.
namespace ShellQuote {

// Double quotes, with \ " $ and ` escaped inside ("long paths" mode).
QString longMode(const QString& value);
// The value as it is when it holds only letters, digits and _@%+=:,./-,
// otherwise single quotes ("short paths" mode).
QString shortMode(const QString& value);
// One of the two, as the command's short-paths flag says.
QString word(const QString& value, bool shortPaths);

} // namespace ShellQuote
