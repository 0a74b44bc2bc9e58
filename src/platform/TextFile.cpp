#include "platform/TextFile.h"

#include "platform/FileKind.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringList>

#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Windows-1252 bytes 0x80..0x9F. The five bytes the code page leaves
// undefined map to the C1 control of the same value, as Windows does.
constexpr std::array<char16_t, 32> kCp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

QChar cp1252ToUnicode(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F)
        return QChar(kCp1252High[byte - 0x80]);
    return QChar(byte);
}

// Returns -1 when the character has no Windows-1252 byte.
int unicodeToCp1252(char16_t ch) {
    if (ch < 0x80 || (ch >= 0xA0 && ch <= 0xFF))
        return ch;
    for (size_t i = 0; i < kCp1252High.size(); ++i) {
        if (kCp1252High[i] == ch)
            return int(0x80 + i);
    }
    return -1;
}

// The length of the longest start of the bytes that is whole, valid UTF-8, or
// -1 when they hold something that is no UTF-8. A sequence cut off by the end
// is left out of that start, unless the bytes are the end of the file.
qsizetype validUtf8Prefix(const char* data, qsizetype n, bool atEnd) {
    const auto* p = reinterpret_cast<const unsigned char*>(data);
    qsizetype i = 0;
    while (i < n) {
        // Runs of ASCII, the bulk of most files, eight bytes at a time.
        while (i + 8 <= n) {
            quint64 word;
            std::memcpy(&word, p + i, 8);
            if (word & 0x8080808080808080ULL)
                break;
            i += 8;
        }
        if (i >= n)
            break;
        const unsigned char c = p[i];
        int extra = 0;
        char32_t cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            cp = c & 0x07;
        } else {
            return -1;
        }
        if (i + extra >= n) {
            // Cut off by the end of these bytes: what there is must still fit.
            for (qsizetype k = i + 1; k < n; ++k) {
                if ((p[k] & 0xC0) != 0x80)
                    return -1;
            }
            return atEnd ? -1 : i;
        }
        for (int k = 1; k <= extra; ++k) {
            const unsigned char cc = p[i + k];
            if ((cc & 0xC0) != 0x80)
                return -1;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF would not
        // survive a decode and encode unchanged.
        if ((extra == 1 && cp < 0x80) || (extra == 2 && cp < 0x800) ||
            (extra == 3 && cp < 0x10000) || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return -1;
        i += extra + 1;
    }
    return n;
}

bool isValidUtf8(const QByteArray& bytes) {
    return validUtf8Prefix(bytes.constData(), bytes.size(), true) == bytes.size();
}

bool hasNonAscii(const char* data, qsizetype n) {
    qsizetype i = 0;
    // Eight bytes at a time: a document is read through here as a whole.
    for (; i + 8 <= n; i += 8) {
        quint64 word;
        std::memcpy(&word, data + i, 8);
        if (word & 0x8080808080808080ULL)
            return true;
    }
    for (; i < n; ++i) {
        if (static_cast<unsigned char>(data[i]) >= 0x80)
            return true;
    }
    return false;
}

// Windows-1252 bytes as UTF-8, appended to `out`.
void appendCp1252AsUtf8(const char* data, qsizetype n, QByteArray& out) {
    const qsizetype start = out.size();
    out.resize(start + n * 3);
    char* o = out.data() + start;
    for (qsizetype i = 0; i < n; ++i) {
        const unsigned char b = static_cast<unsigned char>(data[i]);
        if (b < 0x80) {
            *o++ = char(b);
            continue;
        }
        const char16_t u = cp1252ToUnicode(b).unicode();
        if (u < 0x800) {
            *o++ = char(0xC0 | (u >> 6));
            *o++ = char(0x80 | (u & 0x3F));
        } else {
            *o++ = char(0xE0 | (u >> 12));
            *o++ = char(0x80 | ((u >> 6) & 0x3F));
            *o++ = char(0x80 | (u & 0x3F));
        }
    }
    out.truncate(o - out.constData());
}

// The first line break of a text met piece by piece.
class LineBreakFinder {
public:
    void feed(const char* data, qsizetype n) {
        for (qsizetype i = 0; i < n && !found_; ++i) {
            const char c = data[i];
            if (afterCr_) {
                style_ = c == '\n' ? LineBreakStyle::CRLF : LineBreakStyle::CR;
                found_ = true;
            } else if (c == '\n') {
                style_ = LineBreakStyle::LF;
                found_ = true;
            } else if (c == '\r') {
                afterCr_ = true;
            }
        }
    }
    LineBreakStyle style() const {
        if (!found_ && afterCr_)
            return LineBreakStyle::CR;
        return style_;
    }

private:
    bool found_ = false;
    bool afterCr_ = false;
    LineBreakStyle style_ = LineBreakStyle::LF;
};

// Every byte becomes text, a byte order mark too: the program's own mark is
// taken off before, and another one is part of the document.
QString utf8Text(QByteArrayView bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringConverter::Flag::ConvertInitialBom);
    return decoder(bytes);
}

// UTF-16 unit by unit, without checking surrogate pairs: a lone surrogate
// stays what it was, so the bytes come back unchanged on saving.
QString utf16Text(QByteArrayView bytes, bool bigEndian) {
    QString text(bytes.size() / 2, Qt::Uninitialized);
    QChar* out = text.data();
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2)
        *out++ = bigEndian ? QChar(char16_t(p[i] << 8 | p[i + 1]))
                           : QChar(char16_t(p[i + 1] << 8 | p[i]));
    return text;
}

QByteArray utf16Bytes(const QString& text, bool bigEndian) {
    QByteArray bytes;
    bytes.reserve(2 + text.size() * 2);
    const auto put = [&](char16_t unit) {
        const char high = char(unit >> 8);
        const char low = char(unit & 0xFF);
        bytes.append(bigEndian ? high : low);
        bytes.append(bigEndian ? low : high);
    };
    put(0xFEFF);
    for (QChar ch : text)
        put(ch.unicode());
    return bytes;
}

// A descriptor of a regular file, opened for reading.
class RegularFile {
public:
    // Opened without waiting (a named pipe would wait for a writer) and
    // checked on the open descriptor, so nothing can be swapped in between.
    explicit RegularFile(const QString& path) {
        fd_ = ::open(QFile::encodeName(path).constData(),
                     O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        if (fd_ < 0) {
            error_ = qt_error_string(errno);
            return;
        }
        struct stat info {};
        if (::fstat(fd_, &info) != 0) {
            error_ = qt_error_string(errno);
        } else if (const FileKind kind = FileKinds::kindOfMode(info.st_mode);
                   kind == FileKind::Directory) {
            error_ = qt_error_string(EISDIR);
        } else if (kind != FileKind::Regular) {
            error_ = QStringLiteral("Is %1, not a regular file").arg(FileKinds::describe(kind));
        } else {
            size_ = info.st_size;
            return;
        }
        ::close(fd_);
        fd_ = -1;
    }
    ~RegularFile() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    bool isOpen() const { return fd_ >= 0; }
    const QString& error() const { return error_; }
    qint64 size() const { return size_; }
    // Hands the descriptor over to the caller, who closes it.
    int release() {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }

    // The whole file, or nothing with the reason when it holds more than
    // byteLimit bytes (also when it grows past them while being read).
    std::optional<QByteArray> readAll(qint64 byteLimit) {
        if (size_ > byteLimit) {
            error_ = qt_error_string(EFBIG);
            return std::nullopt;
        }
        QByteArray bytes(qsizetype(size_) + 1, Qt::Uninitialized);
        qsizetype filled = 0;
        for (;;) {
            if (filled == bytes.size()) {
                if (filled > byteLimit) {
                    error_ = qt_error_string(EFBIG);
                    return std::nullopt;
                }
                bytes.resize(qsizetype(qMin<qint64>(qint64(filled) * 2, byteLimit + 1)));
            }
            const ssize_t got = ::read(fd_, bytes.data() + filled, size_t(bytes.size() - filled));
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0) {
                error_ = qt_error_string(errno);
                return std::nullopt;
            }
            if (got == 0)
                break;
            filled += got;
        }
        if (filled > byteLimit) {
            error_ = qt_error_string(EFBIG);
            return std::nullopt;
        }
        bytes.truncate(filled);
        return bytes;
    }

    // Up to count bytes from the start.
    QByteArray readStart(qsizetype count) {
        QByteArray bytes(count, Qt::Uninitialized);
        ssize_t got = 0;
        do
            got = ::read(fd_, bytes.data(), size_t(count));
        while (got < 0 && errno == EINTR);
        bytes.truncate(got < 0 ? 0 : qsizetype(got));
        return bytes;
    }

private:
    int fd_ = -1;
    qint64 size_ = 0;
    QString error_;
};

// The Windows-1252 bytes of a UTF-8 text, or nothing when it holds a
// character the code page has no byte for.
std::optional<QByteArray> utf8ToCp1252(QByteArrayView utf8) {
    QByteArray bytes(utf8.size(), Qt::Uninitialized);
    char* out = bytes.data();
    const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
    const qsizetype n = utf8.size();
    for (qsizetype i = 0; i < n;) {
        const unsigned char c = p[i];
        if (c < 0x80) {
            *out++ = char(c);
            ++i;
            continue;
        }
        // Only two- and three-byte forms can be Windows-1252 characters.
        char32_t cp = 0;
        if ((c & 0xE0) == 0xC0 && i + 1 < n && (p[i + 1] & 0xC0) == 0x80) {
            cp = char32_t(c & 0x1F) << 6 | (p[i + 1] & 0x3F);
            i += 2;
        } else if ((c & 0xF0) == 0xE0 && i + 2 < n && (p[i + 1] & 0xC0) == 0x80 &&
                   (p[i + 2] & 0xC0) == 0x80) {
            cp = char32_t(c & 0x0F) << 12 | char32_t(p[i + 1] & 0x3F) << 6 | (p[i + 2] & 0x3F);
            i += 3;
        } else {
            return std::nullopt;
        }
        const int byte = cp >= 0x80 && cp < 0x10000 ? unicodeToCp1252(char16_t(cp)) : -1;
        if (byte < 0)
            return std::nullopt;
        *out++ = char(byte);
    }
    bytes.truncate(out - bytes.constData());
    return bytes;
}

} // namespace

namespace TextCodec {

bool looksBinary(const QByteArray& bytes) {
    const qsizetype probe = qMin<qsizetype>(bytes.size(), 8192);
    return QByteArrayView(bytes.constData(), probe).contains('\0');
}

DecodedText decode(const QByteArray& bytes, Utf16 utf16) {
    DecodedText result;
    result.looksBinary = looksBinary(bytes);
    // An odd count of bytes is no UTF-16 text, whatever its first two bytes.
    const bool evenSize = bytes.size() % 2 == 0;
    if (utf16 == Utf16::ByByteOrderMark && evenSize &&
        (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"))) {
        const bool bigEndian = bytes.startsWith("\xFE\xFF");
        result.encoding = bigEndian ? TextEncoding::Utf16BE : TextEncoding::Utf16LE;
        result.text = utf16Text(QByteArrayView(bytes).sliced(2), bigEndian);
        result.looksBinary = QStringView(result.text)
                                 .first(qMin<qsizetype>(result.text.size(), 8192))
                                 .contains(QChar(0));
    } else if (bytes.startsWith("\xEF\xBB\xBF") && isValidUtf8(bytes.mid(3))) {
        result.encoding = TextEncoding::Utf8WithBom;
        result.text = utf8Text(QByteArrayView(bytes.constData() + 3, bytes.size() - 3));
    } else if (isValidUtf8(bytes)) {
        result.encoding = TextEncoding::Utf8;
        result.text = utf8Text(bytes);
    } else {
        result.encoding = TextEncoding::Windows1252;
        result.text.resize(bytes.size());
        QChar* out = result.text.data();
        for (qsizetype i = 0; i < bytes.size(); ++i)
            out[i] = cp1252ToUnicode(static_cast<unsigned char>(bytes[i]));
    }
    result.lineBreaks = detectLineBreaks(result.text);
    return result;
}

bool canEncode(const QString& text, TextEncoding encoding) {
    if (encoding != TextEncoding::Windows1252)
        return true;
    for (QChar ch : text) {
        if (unicodeToCp1252(ch.unicode()) < 0)
            return false;
    }
    return true;
}

QByteArray encode(const QString& text, TextEncoding encoding) {
    switch (encoding) {
    case TextEncoding::Utf8:
        return text.toUtf8();
    case TextEncoding::Utf8WithBom:
        return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    case TextEncoding::Utf16LE:
        return utf16Bytes(text, false);
    case TextEncoding::Utf16BE:
        return utf16Bytes(text, true);
    case TextEncoding::Windows1252: {
        QByteArray bytes(text.size(), Qt::Uninitialized);
        for (qsizetype i = 0; i < text.size(); ++i) {
            const int b = unicodeToCp1252(text[i].unicode());
            bytes[i] = char(b < 0 ? '?' : b);
        }
        return bytes;
    }
    }
    return text.toUtf8();
}

QByteArray encodeUtf8ForSaving(QByteArrayView utf8, TextEncoding encoding) {
    const auto asItIs = [&] { return QByteArray::fromRawData(utf8.data(), utf8.size()); };
    switch (encoding) {
    case TextEncoding::Utf8:
        return asItIs();
    case TextEncoding::Utf8WithBom:
        return "\xEF\xBB\xBF" + utf8.toByteArray();
    case TextEncoding::Windows1252:
        // As encodeForSaving: bytes that would read back as UTF-8 (or a text
        // the code page cannot hold) are written in UTF-8 instead.
        if (std::optional<QByteArray> bytes = utf8ToCp1252(utf8); bytes && !isValidUtf8(*bytes))
            return *std::move(bytes);
        return asItIs();
    case TextEncoding::Utf16LE:
    case TextEncoding::Utf16BE:
        break;
    }
    return encodeForSaving(QString::fromUtf8(utf8), encoding);
}

LineBreakStyle detectLineBreaks(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\n')
            return LineBreakStyle::LF;
        if (text[i] == u'\r')
            return (i + 1 < text.size() && text[i + 1] == u'\n') ? LineBreakStyle::CRLF
                                                                 : LineBreakStyle::CR;
    }
    return LineBreakStyle::LF;
}

QString lineBreakText(LineBreakStyle style) {
    switch (style) {
    case LineBreakStyle::CRLF:
        return QStringLiteral("\r\n");
    case LineBreakStyle::CR:
        return QStringLiteral("\r");
    case LineBreakStyle::LF:
        break;
    }
    return QStringLiteral("\n");
}

QString convertLineBreaks(const QString& text, LineBreakStyle style) {
    const QString brk = lineBreakText(style);
    QString out;
    out.reserve(text.size() + text.size() / 32);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text[i];
        if (ch == u'\r') {
            if (i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            out += brk;
        } else if (ch == u'\n') {
            out += brk;
        } else {
            out += ch;
        }
    }
    return out;
}

QByteArray encodeForSaving(const QString& text, TextEncoding encoding) {
    TextEncoding used = canEncode(text, encoding) ? encoding : TextEncoding::Utf8;
    QByteArray bytes = encode(text, used);
    // A file is read as Windows-1252 only when its bytes are not UTF-8. Once an
    // edit removes the last byte that made it so, the same bytes would read back
    // as other text; UTF-8 keeps the text as it is.
    if (used == TextEncoding::Windows1252 && decode(bytes).encoding != TextEncoding::Windows1252)
        bytes = encode(text, TextEncoding::Utf8);
    return bytes;
}

} // namespace TextCodec

namespace TextFile {

namespace {
TextReadResult readText(const QString& path, qint64 byteLimit, TextCodec::Utf16 utf16) {
    TextReadResult result;
    const std::optional<QByteArray> bytes = readBytes(path, byteLimit, &result.error);
    if (!bytes)
        return result;
    result.content = TextCodec::decode(*bytes, utf16);
    result.ok = true;
    return result;
}
} // namespace

std::optional<QByteArray> readBytes(const QString& path, qint64 byteLimit, QString* error) {
    RegularFile file(path);
    std::optional<QByteArray> bytes =
        file.isOpen() ? file.readAll(byteLimit) : std::optional<QByteArray>();
    if (!bytes && error)
        *error = file.error();
    return bytes;
}

TextReadResult read(const QString& path, qint64 byteLimit) {
    return readText(path, byteLimit, TextCodec::Utf16::NotExpected);
}

TextReadResult readDocument(const QString& path, qint64 byteLimit) {
    return readText(path, byteLimit, TextCodec::Utf16::ByByteOrderMark);
}

bool write(const QString& path, const QString& text, TextEncoding encoding, QString* error) {
    return safeSave(path, TextCodec::encodeForSaving(text, encoding), error);
}

bool writeUtf8(const QString& path, QByteArrayView utf8, TextEncoding encoding, QString* error) {
    // The mark is written before the bytes rather than copied in front of them.
    if (encoding == TextEncoding::Utf8WithBom)
        return safeSaveInPieces(
            path,
            [&](const std::function<bool(QByteArrayView)>& put) {
                return put("\xEF\xBB\xBF") && put(utf8);
            },
            error);
    return safeSave(path, TextCodec::encodeUtf8ForSaving(utf8, encoding), error);
}

bool isBinaryProgram(const QString& path) {
    RegularFile file(path);
    return file.isOpen() && file.readStart(4) == QByteArrayLiteral("\x7f"
                                                                   "ELF");
}

QStringList splitLines(const QString& text) {
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text[i];
        if (ch == u'\r' || ch == u'\n') {
            lines << text.mid(start, i - start);
            if (ch == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            start = i + 1;
        }
    }
    if (start < text.size())
        lines << text.mid(start);
    return lines;
}

} // namespace TextFile

DocumentStream::DocumentStream(const QString& path, qint64 byteLimit, qsizetype chunk)
    : byteLimit_(byteLimit), chunk_(qMax<qsizetype>(chunk, 1)) {
    RegularFile file(path);
    if (!file.isOpen()) {
        error_ = file.error();
        return;
    }
    if (file.size() > byteLimit) {
        error_ = qt_error_string(EFBIG);
        return;
    }
    size_ = file.size();
    fd_ = file.release();
    struct stat info {};
    if (::fstat(fd_, &info) == 0) {
        device_ = info.st_dev;
        inode_ = info.st_ino;
        modifiedNs_ = qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    }
}

DocumentStream::~DocumentStream() {
    if (fd_ >= 0)
        ::close(fd_);
}

bool DocumentStream::unchangedSinceOpened() const {
    struct stat info {};
    return fd_ >= 0 && ::fstat(fd_, &info) == 0 && info.st_size == size_ &&
           qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec == modifiedNs_;
}

bool DocumentStream::isFile(const QString& path) const {
    struct stat info {};
    return fd_ >= 0 && ::stat(QFile::encodeName(path).constData(), &info) == 0 &&
           info.st_dev == device_ && info.st_ino == inode_;
}

// Reads count bytes at offset, fewer only at the end of the file.
bool DocumentStream::readFull(qint64 offset, char* into, qsizetype count, qsizetype* got) {
    *got = 0;
    while (*got < count) {
        const ssize_t n = ::pread(fd_, into + *got, size_t(count - *got), off_t(offset + *got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            error_ = qt_error_string(errno);
            return false;
        }
        if (n == 0)
            break;
        *got += n;
    }
    return true;
}

// A UTF-16 document is rare and decoded whole.
DocumentStream::Outcome DocumentStream::readUtf16(Sink& sink) {
    QByteArray bytes(qsizetype(size_), Qt::Uninitialized);
    qsizetype got = 0;
    if (!readFull(0, bytes.data(), bytes.size(), &got))
        return Outcome::Failed;
    bytes.truncate(got);
    const DecodedText decoded = TextCodec::decode(bytes, TextCodec::Utf16::ByByteOrderMark);
    bytes.clear();
    format_ = {decoded.encoding, decoded.lineBreaks, decoded.looksBinary};
    if (!sink.beginsAs(format_.looksBinary))
        return Outcome::Stopped;
    const QByteArray utf8 = decoded.text.toUtf8();
    return utf8.isEmpty() || sink.append(utf8, got) ? Outcome::Done : Outcome::Stopped;
}

DocumentStream::Outcome DocumentStream::readInto(Sink& sink) {
    format_ = {};
    if (fd_ < 0)
        return Outcome::Failed;
    char head[8192];
    qsizetype headSize = 0;
    if (!readFull(0, head, sizeof head, &headSize))
        return Outcome::Failed;
    const QByteArrayView start(head, headSize);
    // An odd count of bytes is no UTF-16 text, whatever its first two bytes.
    if (size_ % 2 == 0 && (start.startsWith("\xFF\xFE") || start.startsWith("\xFE\xFF")))
        return readUtf16(sink);
    format_.looksBinary = start.contains('\0');
    if (!sink.beginsAs(format_.looksBinary))
        return Outcome::Stopped;

    const bool byteOrderMark = start.startsWith("\xEF\xBB\xBF");
    QByteArray buffer(chunk_ + 4, Qt::Uninitialized);
    QByteArray converted;
    LineBreakFinder breaks;
    bool windows1252 = false;
    // Text outside ASCII handed on reads differently as Windows-1252.
    bool sentNonAscii = byteOrderMark;
    qint64 offset = byteOrderMark ? 3 : 0;
    format_.encoding = byteOrderMark ? TextEncoding::Utf8WithBom : TextEncoding::Utf8;
    qsizetype carry = 0;
    for (;;) {
        qsizetype got = 0;
        if (!readFull(offset, buffer.data() + carry, chunk_, &got))
            return Outcome::Failed;
        offset += got;
        if (offset > byteLimit_) {
            error_ = qt_error_string(EFBIG);
            return Outcome::Failed;
        }
        const bool atEnd = got < chunk_;
        const char* data = buffer.constData();
        const qsizetype n = carry + got;
        if (!windows1252) {
            const qsizetype good = validUtf8Prefix(data, n, atEnd);
            if (good < 0) {
                // Not UTF-8: the whole file is Windows-1252.
                windows1252 = true;
                format_.encoding = TextEncoding::Windows1252;
                if (sentNonAscii) {
                    sink.restart();
                    breaks = LineBreakFinder();
                    offset = 0;
                    carry = 0;
                    continue;
                }
            } else {
                breaks.feed(data, good);
                if (good > 0 && !sink.append(QByteArrayView(data, good), offset - (n - good)))
                    return Outcome::Stopped;
                sentNonAscii = sentNonAscii || hasNonAscii(data, good);
                carry = n - good;
                std::memmove(buffer.data(), data + good, size_t(carry));
            }
        }
        if (windows1252) {
            converted.clear();
            appendCp1252AsUtf8(data, n, converted);
            breaks.feed(data, n);
            carry = 0;
            if (n > 0 && !sink.append(converted, offset))
                return Outcome::Stopped;
        }
        if (atEnd)
            break;
    }
    format_.lineBreaks = breaks.style();
    return Outcome::Done;
}
