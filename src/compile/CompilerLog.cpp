#include "compile/CompilerLog.h"

#include "platform/TextFile.h"

#include <QFileInfo>

namespace CompilerLog {

namespace {

constexpr qsizetype kBlockBytes = 1 << 20;

// Widens the bytes into out and says whether they were all ASCII; the loop
// has no early exit, so that the compiler can run it on many bytes at once.
bool widenAscii(const char* bytes, qsizetype size, char16_t* out) {
    unsigned char seen = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        seen |= c;
        out[i] = char16_t(c);
    }
    return seen < 0x80;
}

} // namespace

QString decodeLine(QByteArrayView bytes) {
    QString text;
    decodeLineInto(bytes, text);
    return text;
}

void decodeLineInto(QByteArrayView bytes, QString& text) {
    if (bytes.isEmpty()) {
        text = QString::fromLatin1(bytes);
        return;
    }
    text.resize(bytes.size());
    if (!widenAscii(bytes.data(), bytes.size(), reinterpret_cast<char16_t*>(text.data())))
        text = TextCodec::decode(bytes.toByteArray()).text;
}

bool LineReader::open(const QString& path) {
    file_.setFileName(path);
    buffer_.clear();
    start_ = 0;
    searched_ = 0;
    consumed_ = 0;
    atEnd_ = false;
    return QFileInfo(path).isFile() && file_.open(QIODevice::ReadOnly);
}

bool LineReader::nextBytes(QByteArrayView& line) {
    if (!file_.isOpen())
        return false;
    for (;;) {
        const qsizetype end = buffer_.indexOf('\n', qMax(start_, searched_));
        if (end >= 0 || (atEnd_ && start_ < buffer_.size())) {
            const qsizetype stop = end >= 0 ? end : buffer_.size();
            qsizetype length = stop - start_;
            if (length > 0 && buffer_[start_ + length - 1] == '\r')
                --length;
            line = QByteArrayView(buffer_).sliced(start_, length);
            consumed_ += (end >= 0 ? end + 1 : stop) - start_;
            start_ = end >= 0 ? end + 1 : stop;
            searched_ = start_;
            return true;
        }
        if (atEnd_)
            return false;
        // Keep the unfinished line and read the next block after it; a long
        // line is searched for its end only once.
        buffer_.remove(0, start_);
        searched_ = buffer_.size();
        start_ = 0;
        const qsizetype kept = buffer_.size();
        if (buffer_.capacity() < kept + kBlockBytes)
            buffer_.reserve(qMax(2 * buffer_.capacity(), kept + kBlockBytes));
        buffer_.resize(kept + kBlockBytes);
        const qint64 got = file_.read(buffer_.data() + kept, kBlockBytes);
        buffer_.resize(kept + qMax<qint64>(got, 0));
        if (got <= 0)
            atEnd_ = true;
    }
}

std::optional<QStringList> readLines(const QString& path) {
    LineReader reader;
    if (!reader.open(path))
        return std::nullopt;
    QStringList lines;
    QByteArrayView bytes;
    while (reader.nextBytes(bytes))
        lines << decodeLine(bytes);
    return lines;
}

} // namespace CompilerLog
