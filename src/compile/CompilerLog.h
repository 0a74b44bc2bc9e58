#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// A compiler's redirected output. Its lines come from different writers (the
// compiler's own UTF-8 texts, source lines echoed in whatever encoding the
// file has), so each line is decoded on its own: UTF-8 when it is valid,
// otherwise Windows-1252. Lines end at LF (a CR before it is dropped); a lone
// CR is part of its line, as in a file name that holds one.
namespace CompilerLog {

// The log's lines; nothing when the file cannot be read.
std::optional<QStringList> readLines(const QString& path);

} // namespace CompilerLog
