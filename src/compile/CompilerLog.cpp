#include "compile/CompilerLog.h"

#include "platform/TextFile.h"

#include <QFile>
#include <QFileInfo>

namespace CompilerLog {

std::optional<QStringList> readLines(const QString& path) {
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    QStringList lines;
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        const qsizetype next = end < 0 ? bytes.size() : end + 1;
        if (end < 0)
            end = bytes.size();
        if (end > start && bytes[end - 1] == '\r')
            --end;
        lines << TextCodec::decode(bytes.mid(start, end - start)).text;
        start = next;
    }
    return lines;
}

} // namespace CompilerLog
