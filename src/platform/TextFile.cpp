#include "platform/TextFile.h"

#include "platform/FileKind.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringList>

#include <array>
#include <cerrno>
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

bool isValidUtf8(const QByteArray& bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    while (i < n) {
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
            return false;
        }
        if (i + extra >= n)
            return false;
        for (int k = 1; k <= extra; ++k) {
            const unsigned char cc = p[i + k];
            if ((cc & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF would not
        // survive a decode and encode unchanged.
        if ((extra == 1 && cp < 0x80) || (extra == 2 && cp < 0x800) ||
            (extra == 3 && cp < 0x10000) || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += extra + 1;
    }
    return true;
}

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
    RegularFile file(path);
    const std::optional<QByteArray> bytes =
        file.isOpen() ? file.readAll(byteLimit) : std::optional<QByteArray>();
    if (!bytes) {
        result.error = file.error();
        return result;
    }
    result.content = TextCodec::decode(*bytes, utf16);
    result.ok = true;
    return result;
}
} // namespace

TextReadResult read(const QString& path, qint64 byteLimit) {
    return readText(path, byteLimit, TextCodec::Utf16::NotExpected);
}

TextReadResult readDocument(const QString& path, qint64 byteLimit) {
    return readText(path, byteLimit, TextCodec::Utf16::ByByteOrderMark);
}

bool write(const QString& path, const QString& text, TextEncoding encoding, QString* error) {
    return safeSave(path, TextCodec::encodeForSaving(text, encoding), error);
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
