#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <sys/types.h>

#include <functional>
#include <optional>

// How a text file is stored on disk, so that a file opened and written back
// unchanged keeps its exact bytes.
// The UTF-16 forms are only recognised by their byte order mark, which a
// save writes again.
enum class TextEncoding { Utf8, Utf8WithBom, Windows1252, Utf16LE, Utf16BE };
enum class LineBreakStyle { LF, CRLF, CR };

struct DecodedText {
    QString text; // line breaks are kept exactly as they were in the bytes
    TextEncoding encoding = TextEncoding::Utf8;
    LineBreakStyle lineBreaks = LineBreakStyle::LF;
    bool looksBinary = false; // NUL bytes among the first bytes
};

struct TextReadResult {
    bool ok = false;
    QString error; // the system's reason when ok is false
    DecodedText content;
};

namespace TextCodec {
// UTF-8 when the bytes are valid UTF-8, otherwise Windows-1252 (every byte
// maps to one character, so decoding and encoding again is lossless).
// Documents may be UTF-16 with a byte-order mark; the program's own files
// (settings, lists, projects, logs) never are, and their bytes are read as
// they are.
enum class Utf16 { NotExpected, ByByteOrderMark };
DecodedText decode(const QByteArray& bytes, Utf16 utf16 = Utf16::NotExpected);
QByteArray encode(const QString& text, TextEncoding encoding);
// True when every character of the text can be written in the encoding.
bool canEncode(const QString& text, TextEncoding encoding);
// The bytes a save writes: the text in its encoding, or in UTF-8 when the
// encoding cannot hold it or its bytes would read back as other text.
QByteArray encodeForSaving(const QString& text, TextEncoding encoding);
// The same for a text held as UTF-8 bytes (an editor's own). In UTF-8 the
// result holds no copy: it is the given bytes, valid as long as they are.
QByteArray encodeUtf8ForSaving(QByteArrayView utf8, TextEncoding encoding);
LineBreakStyle detectLineBreaks(const QString& text);
// Every CR LF, lone CR and lone LF becomes the given style.
QString convertLineBreaks(const QString& text, LineBreakStyle style);
QString lineBreakText(LineBreakStyle style);
bool looksBinary(const QByteArray& bytes);
} // namespace TextCodec

namespace TextFile {
// The program's own files (settings, session lists, projects, language
// files) are far smaller; documents pass a limit of their own.
constexpr qint64 kLargestOwnFile = qint64(64) * 1024 * 1024;
// Reads a regular file (or a link to one) of at most byteLimit bytes. Anything
// else is refused with a reason in the system's words, before a byte is read:
// a named pipe would block the read, a device would never end it.
TextReadResult read(const QString& path, qint64 byteLimit = kLargestOwnFile);
// The same for a document, which may also be UTF-16 with a byte-order mark.
TextReadResult readDocument(const QString& path, qint64 byteLimit = kLargestOwnFile);
// The bytes as they are, with the same checks, for files of ours in a
// format of their own; nothing with the reason when read() would refuse.
std::optional<QByteArray> readBytes(const QString& path, qint64 byteLimit,
                                    QString* error = nullptr);
// Writes bytes through a temporary file in the same folder renamed over the
// target, so a failed write never damages the existing file.
bool safeSave(const QString& path, const QByteArray& bytes, QString* error = nullptr);
// Encodes with the given encoding, falling back to UTF-8 when the text holds
// a character the encoding cannot store.
bool write(const QString& path, const QString& text, TextEncoding encoding,
           QString* error = nullptr);
// Writes bytes handed piece by piece by `fill` (which calls its argument
// for each piece, in order), through the same temporary file and rename as
// safeSave: a document is written without building all its bytes at once.
bool safeSaveInPieces(const QString& path,
                      const std::function<bool(const std::function<bool(QByteArrayView)>&)>& fill,
                      QString* error = nullptr);
// The same for a text held as UTF-8 bytes (an editor's own): in UTF-8 they
// are written as they are, without a copy.
bool writeUtf8(const QString& path, QByteArrayView utf8, TextEncoding encoding,
               QString* error = nullptr);
// True for a compiled program (an ELF file), which is never opened as a document
// from the Output table.
bool isBinaryProgram(const QString& path);
// Splits a text into lines at CR LF, CR or LF; a final line break gives no
// empty last line.
QStringList splitLines(const QString& text);
} // namespace TextFile

// The format of a document as its bytes show it.
struct DocumentFormat {
    TextEncoding encoding = TextEncoding::Utf8;
    LineBreakStyle lineBreaks = LineBreakStyle::LF;
    bool looksBinary = false;
};

// A document file read piece by piece, each piece checked and decoded on its
// own and handed on as UTF-8, so that a large file never exists in memory as a
// whole besides the editor's own copy. The text handed on is exactly what
// TextCodec::decode would give for the whole file. The file stays open: it can
// be read again as long as nothing has changed it (a save replaces the file by
// a new one and leaves this one as it was).
class DocumentStream {
public:
    static constexpr qsizetype kChunk = qsizetype(4) * 1024 * 1024;

    // What receives the text.
    class Sink {
    public:
        virtual ~Sink() = default;
        // The text handed on so far is no text of this file (its bytes turned
        // out not to be UTF-8): it is read again from the start.
        virtual void restart() = 0;
        // The next piece of the text; bytesRead counts the file's bytes read
        // so far. False stops the reading.
        virtual bool append(QByteArrayView utf8, qint64 bytesRead) = 0;
        // Told, before any text is handed on, whether the first bytes look
        // like no text (NUL bytes among them): a reader that only wants
        // text stops there by returning false, without reading the rest.
        virtual bool beginsAs(bool /*looksBinary*/) { return true; }
    };
    enum class Outcome { Done, Stopped, Failed };

    // Opens the file, refusing (with error() in the system's words) what
    // TextFile::readDocument refuses.
    DocumentStream(const QString& path, qint64 byteLimit, qsizetype chunk = kChunk);
    ~DocumentStream();
    DocumentStream(const DocumentStream&) = delete;
    DocumentStream& operator=(const DocumentStream&) = delete;

    bool isOpen() const { return fd_ >= 0; }
    const QString& error() const { return error_; }
    qint64 size() const { return size_; }
    // Known once readInto has finished.
    const DocumentFormat& format() const { return format_; }
    Outcome readInto(Sink& sink);
    // True while the open file still holds what it held when it was opened.
    bool unchangedSinceOpened() const;
    // True when `path` names this very file (not a copy of it).
    bool isFile(const QString& path) const;

private:
    bool readFull(qint64 offset, char* into, qsizetype count, qsizetype* got);
    Outcome readUtf16(Sink& sink);

    int fd_ = -1;
    qint64 size_ = 0;
    qint64 byteLimit_ = 0;
    qsizetype chunk_ = kChunk;
    QString error_;
    DocumentFormat format_;
    dev_t device_ = 0;
    ino_t inode_ = 0;
    qint64 modifiedNs_ = 0;
};
