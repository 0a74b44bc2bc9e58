#pragma once

#include <QByteArray>
#include <QFile>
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

// One line's text, decoded as above.
QString decodeLine(QByteArrayView bytes);
// The same into text, whose memory is used again when it is not shared: a
// log's lines are decoded one after another into the same few strings.
void decodeLineInto(QByteArrayView bytes, QString& text);

// Reads a log line by line, a block at a time, so that a log of any size
// costs only the line in hand.
class LineReader {
public:
    // False when the file cannot be read.
    bool open(const QString& path);
    // The next line's bytes (valid until the next call); false at the end.
    bool nextBytes(QByteArrayView& line);
    // The bytes read so far.
    qint64 bytesRead() const { return consumed_; }
    qint64 size() const { return file_.isOpen() ? file_.size() : 0; }

private:
    QFile file_;
    QByteArray buffer_;
    qsizetype start_ = 0;
    qsizetype searched_ = 0;
    qint64 consumed_ = 0;
    bool atEnd_ = false;
};

} // namespace CompilerLog
