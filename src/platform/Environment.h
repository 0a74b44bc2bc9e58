#pragma once

#include <QString>

#include <optional>

namespace Environment {

// The value of an environment variable. USERPROFILE reads HOME when it is not
// set, since programs here keep the user's folder in HOME.
std::optional<QString> value(const QString& name);
// The value, or NAME='ENV VAR NOT FOUND' when the variable does not exist.
QString valueOrNotFound(const QString& name);
// The user's documents folder ("My Documents").
QString documentsFolder();

} // namespace Environment
