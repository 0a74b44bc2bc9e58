// Documents read piece by piece must give exactly the text a whole read gives,
// whatever falls on the boundary between two pieces, and be written back from
// the editor's UTF-8 bytes exactly as a whole-text write would.

#include "platform/TextFile.h"
#include "support/TestAppFolder.h"

#include <gtest/gtest.h>

#include <QFile>

#include <unistd.h>

namespace {

// Collects the text handed on, as an editor would hold it.
struct CollectingSink : DocumentStream::Sink {
    // Collects the UTF-8 bytes handed on since the last restart, so after a read it holds the
    // final text only.
    QByteArray text;
    // Counts restarts; restart discards everything collected, as the stream asks the editor to do
    // when it rereads from the start.
    int restarts = 0;
    int pieces = 0;
    // At -1 the read never stops, because pieces is at least 1 when compared; any other value
    // makes append refuse that piece.
    int stopAfter = -1;
    void restart() override {
        text.clear();
        ++restarts;
    }
    // Pieces must never be empty; the second argument is not checked here.
    bool append(QByteArrayView utf8, qint64) override {
        EXPECT_FALSE(utf8.isEmpty());
        text.append(utf8);
        // With stopAfter 2: the first piece makes pieces 1 and returns true, the second makes it 2
        // and returns false, ending the read.
        return ++pieces != stopAfter;
    }
};

struct StreamCase {
    const char* name;
    QByteArray bytes;
};

// Plain single-byte text of a given length, used to shift where later bytes fall on piece
// boundaries.
QByteArray ascii(int count) {
    return QByteArray(count, 'x');
}

// Multi-byte sequences behind 0 to 4 bytes of ASCII: with pieces of 1 to 7
// bytes, every sequence is cut at every one of its offsets somewhere.
QList<StreamCase> streamCases() {
    const QByteArray sequences = "\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80z\xc3\xa9";
    QList<StreamCase> cases;
    // Leads of 0 to 4 bytes move every sequence's start against the piece boundaries, so each cut
    // position is met.
    for (int lead = 0; lead <= 4; ++lead)
        cases.append({"utf8_sequences_after_ascii", ascii(lead) + sequences});
    // All 128 bytes from 0x80 to 0xFF once each.
    QByteArray allHigh;
    for (int b = 0x80; b <= 0xFF; ++b)
        allHigh.append(char(b));
    // No case carries an expected text: each is compared with a whole read of the same bytes, so a
    // new case needs only its bytes.
    cases += {
        {"empty", ""},
        {"crlf_across_a_boundary", "a\r\nb\r\nc"},
        {"lone_cr_at_the_end", "abc\r"},
        {"cr_then_text", "a\rb\nc"},
        {"no_line_break", "abcdefgh"},
        {"windows1252_all_high_bytes", "ab\r\n" + allHigh + "\r\nz"},
        {"windows1252_undefined_bytes", "\x81\x8d\x8f\x90\x9d end"},
        {"invalid_after_ascii_only", ascii(9) + "\x93quoted\x94"},
        {"invalid_after_utf8_text", "caf\xc3\xa9 au lait\n" + ascii(7) + "\xff"},
        {"sequence_cut_off_by_the_end", "abc\xe2\x82"},
        {"continuation_without_a_start", "abc\x80xyz"},
        {"overlong_form", "abcd\xc0\xaf"},
        {"surrogate_in_utf8", "ab\xed\xa0\x80"},
        {"byte_order_mark", "\xef\xbb\xbfx\r\ny\r\n"},
        {"byte_order_mark_twice", "\xef\xbb\xbf\xef\xbb\xbfx\n"},
        {"byte_order_mark_then_invalid", "\xef\xbb\xbf\xc3\xa9 abc \xe9"},
        {"nul_bytes", rawBytes("a\0b\0\n\xc3\xa9")},
        {"utf16le", rawBytes("\xff\xfe"
                             "a\0\xe9\0\r\0\n\0\xac\x20")},
        {"utf16be_odd_size_is_not_utf16", rawBytes("\xfe\xff\0x\0")},
    };
    return cases;
}

TEST(DocumentStream, PiecesGiveExactlyTheTextOfAWholeRead) {
    TestAppFolder app;
    for (const StreamCase& c : streamCases()) {
        const QString path = app.write(QStringLiteral("doc.txt"), c.bytes);
        // The whole-text decode is the reference for text, encoding, line breaks and the binary
        // flag alike.
        const DecodedText whole = TextCodec::decode(c.bytes, TextCodec::Utf16::ByByteOrderMark);
        // Pieces of 64 bytes hold most cases in one piece, checking that a single piece matches
        // too.
        for (qsizetype chunk : {1, 2, 3, 4, 5, 7, 64}) {
            SCOPED_TRACE(std::string(c.name) + ", pieces of " + std::to_string(chunk));
            // 1024 is the size limit, as the refusal tests show with 100; chunk is the piece size.
            DocumentStream stream(path, 1024, chunk);
            ASSERT_TRUE(stream.isOpen());
            CollectingSink sink;
            ASSERT_EQ(stream.readInto(sink), DocumentStream::Outcome::Done);
            EXPECT_EQ(sink.text, whole.text.toUtf8());
            EXPECT_EQ(stream.format().encoding, whole.encoding);
            EXPECT_EQ(stream.format().lineBreaks, whole.lineBreaks);
            EXPECT_EQ(stream.format().looksBinary, whole.looksBinary);
        }
    }
}

// Text passed on that is pure ASCII reads the same either way, so a later invalid byte needs no
// restart; once non-ASCII text was handed on, it must be sent again, giving one restart.
TEST(DocumentStream, OnlyTextAlreadyHandedOnOutsideAsciiIsReadAgain) {
    TestAppFolder app;
    struct {
        QByteArray bytes;
        int restarts;
    } cases[] = {{ascii(20) + "\xe9", 0}, {"\xc3\xa9" + ascii(20) + "\xe9", 1}, {ascii(20), 0}};
    for (const auto& c : cases) {
        DocumentStream stream(app.write(QStringLiteral("doc.txt"), c.bytes), 1024, 4);
        CollectingSink sink;
        ASSERT_EQ(stream.readInto(sink), DocumentStream::Outcome::Done);
        EXPECT_EQ(sink.restarts, c.restarts) << c.bytes.toStdString();
    }
}

// Pieces of 10 bytes with stopAfter 2 leave exactly 20 bytes; nothing is appended after the
// refused piece.
TEST(DocumentStream, AReadStoppedBySinkEndsThere) {
    TestAppFolder app;
    DocumentStream stream(app.write(QStringLiteral("doc.txt"), ascii(100)), 1024, 10);
    CollectingSink sink;
    sink.stopAfter = 2;
    EXPECT_EQ(stream.readInto(sink), DocumentStream::Outcome::Stopped);
    EXPECT_EQ(sink.text, ascii(20));
}

// A reader that wants text only learns, before any text, whether the start
// looks binary, the same way a whole read judges it, and can stop there.
TEST(DocumentStream, TellsTheSinkWhetherTheStartLooksBinaryBeforeAnyText) {
    // beginsAs must come before any append; returning false for binary text ends the read as
    // Stopped.
    struct TextOnlySink : CollectingSink {
        QList<bool> told;
        bool beginsAs(bool looksBinary) override {
            EXPECT_TRUE(text.isEmpty());
            told << looksBinary;
            return !looksBinary;
        }
    };
    TestAppFolder app;
    for (const StreamCase& c : streamCases()) {
        DocumentStream stream(app.write(QStringLiteral("doc.txt"), c.bytes), 1024, 3);
        TextOnlySink sink;
        const bool binary =
            TextCodec::decode(c.bytes, TextCodec::Utf16::ByByteOrderMark).looksBinary;
        EXPECT_EQ(stream.readInto(sink),
                  binary ? DocumentStream::Outcome::Stopped : DocumentStream::Outcome::Done)
            << c.name;
        // Told exactly once per read, empty file included, which counts as not binary and leaves
        // no text.
        EXPECT_EQ(sink.told, QList<bool>({binary})) << c.name;
        EXPECT_EQ(sink.text.isEmpty(), binary || c.bytes.isEmpty()) << c.name;
    }
}

// A file one byte over the limit, a folder and a missing path must each fail to open with the very
// error a whole read reports.
TEST(DocumentStream, RefusesWhatAWholeReadRefusesWithTheSameReason) {
    TestAppFolder app;
    const QString big = app.write(QStringLiteral("big.txt"), ascii(101));
    const QString folder = app.file(QStringLiteral("Settings"));
    const QString missing = app.file(QStringLiteral("missing.txt"));
    for (const QString& path : {big, folder, missing}) {
        DocumentStream stream(path, 100);
        EXPECT_FALSE(stream.isOpen()) << path.toStdString();
        EXPECT_EQ(stream.error(), TextFile::readDocument(path, 100).error);
        EXPECT_FALSE(stream.error().isEmpty());
    }
}

// 80 bytes pass the limit of 100 at open; growing to 120 during the read must fail instead of
// reading past the limit.
TEST(DocumentStream, AFileGrownPastTheLimitWhileReadIsRefused) {
    TestAppFolder app;
    const QString path = app.write(QStringLiteral("doc.txt"), ascii(80));
    DocumentStream stream(path, 100, 16);
    ASSERT_TRUE(stream.isOpen());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write(ascii(40));
    file.close();
    CollectingSink sink;
    EXPECT_EQ(stream.readInto(sink), DocumentStream::Outcome::Failed);
    EXPECT_EQ(stream.error(), QStringLiteral("File too large"));
}

// safeSave puts a new file at the path, so the opened handle still reads the old text; isFile is
// false because the path now names another file, while the opened file itself is unchanged.
TEST(DocumentStream, TheOpenedFileStillHoldsItsTextAfterASaveReplacedIt) {
    TestAppFolder app;
    const QString path = app.write(QStringLiteral("doc.txt"), "first text\n");
    DocumentStream stream(path, 1024, 4);
    ASSERT_TRUE(TextFile::safeSave(path, "second\n"));
    EXPECT_FALSE(stream.isFile(path));
    EXPECT_TRUE(stream.unchangedSinceOpened());
    CollectingSink sink;
    ASSERT_EQ(stream.readInto(sink), DocumentStream::Outcome::Done);
    EXPECT_EQ(sink.text, "first text\n");

    // Changed in place by another program: the first text is gone.
    DocumentStream again(path, 1024);
    // This time the file at the path is the opened one, so an in-place write changes it and
    // unchangedSinceOpened turns false.
    EXPECT_TRUE(again.isFile(path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("third, longer text\n");
    file.close();
    EXPECT_FALSE(again.unchangedSinceOpened());
}

// Writing (or encoding) the editor's UTF-8 bytes gives the very bytes a
// write of the decoded text gives, fallbacks included.
TEST(TextFile, WritingUtf8BytesMatchesWritingTheText) {
    // Cases include text Windows-1252 cannot hold and bytes that would read back as UTF-8;
    // whatever fallback applies, both write paths and both encoders must give identical bytes.
    TestAppFolder app;
    struct {
        const char* name;
        QByteArray utf8;
        TextEncoding encoding;
    } cases[] = {
        {"utf8", "caf\xc3\xa9\r\n\xf0\x9f\x98\x80", TextEncoding::Utf8},
        {"utf8_bom", "x\ny", TextEncoding::Utf8WithBom},
        {"empty_with_bom", "", TextEncoding::Utf8WithBom},
        {"windows1252", "caf\xc3\xa9 \xe2\x82\xac \xe2\x80\x9cq\xe2\x80\x9d\r\n\xc3\xbf",
         TextEncoding::Windows1252},
        {"windows1252_undefined_bytes", "\xc2\x81\xc2\x8d\xc2\x9d!", TextEncoding::Windows1252},
        {"windows1252_cannot_hold_it", "caf\xc3\xa9 \xe2\x86\x92", TextEncoding::Windows1252},
        {"windows1252_would_read_as_utf8", "\xc3\x83\xc2\xa9", TextEncoding::Windows1252},
        {"windows1252_ascii_only", "plain\n", TextEncoding::Windows1252},
        {"utf16le", "a\xc3\xa9\n", TextEncoding::Utf16LE},
    };
    for (const auto& c : cases) {
        const QString viaText = app.file(QStringLiteral("text.txt"));
        const QString viaBytes = app.file(QStringLiteral("bytes.txt"));
        ASSERT_TRUE(TextFile::write(viaText, QString::fromUtf8(c.utf8), c.encoding)) << c.name;
        ASSERT_TRUE(TextFile::writeUtf8(viaBytes, c.utf8, c.encoding)) << c.name;
        EXPECT_EQ(app.read(QStringLiteral("bytes.txt")), app.read(QStringLiteral("text.txt")))
            << c.name;
        EXPECT_EQ(TextCodec::encodeUtf8ForSaving(c.utf8, c.encoding),
                  TextCodec::encodeForSaving(QString::fromUtf8(c.utf8), c.encoding))
            << c.name;
    }
}

} // namespace
