// The .omcr macro file: what is written reads back the same, and anything
// that is not a whole macro of this version is refused as a whole.

#include "tools/MacroFile.h"

#include "support/HangGuards.h"
#include "support/TestAppFolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace {

// Builds macro events of every kind, writes them with MacroFile::format and parses them back,
// checking each field and that every written line is printable ASCII. It then goes through real
// files: write into a folder that does not exist yet, read back, and parse CRLF line breaks. A
// table of damaged inputs must each be refused as a whole, and MacroFile::read must refuse special
// or oversized files and name the reason. The key and mouse helpers fill one event each with a
// fixed target path, expectSame compares field by field, and everyKind fixes the order that the
// line checks depend on.
MacroEvent key(MacroEvent::Type type, int code, const QString& text, int wait = 0) {
    MacroEvent event;
    event.type = type;
    event.key = code;
    event.text = text;
    event.wait = wait;
    event.target = {"TfrmMainWindow#0#frmMainWindow", "QWidget#0#", "OrbEditor#1#"};
    return event;
}

// Every mouse event gets a wait of 17 and the same two-step target, so only type, position and
// buttons differ between them; a case that needs another target overwrites it afterwards, as named
// does.
MacroEvent mouse(MacroEvent::Type type, QPointF at, int button, int buttons) {
    MacroEvent event;
    event.type = type;
    event.position = at;
    event.button = button;
    event.buttons = buttons;
    event.wait = 17;
    event.target = {"TfrmMainWindow#0#frmMainWindow", "QTabBar#0#tbTabSet"};
    return event;
}

// Each field has its own EXPECT_EQ so a failure names the field that came back different; a field
// added to MacroEvent needs its own line here, or its round trip goes unchecked.
void expectSame(const MacroEvent& a, const MacroEvent& b) {
    EXPECT_EQ(a.type, b.type);
    EXPECT_EQ(a.wait, b.wait);
    EXPECT_EQ(a.target, b.target);
    EXPECT_EQ(a.inEditor, b.inEditor);
    EXPECT_EQ(a.belowEditor, b.belowEditor);
    EXPECT_EQ(a.modifiers, b.modifiers);
    EXPECT_EQ(a.key, b.key);
    EXPECT_EQ(a.text, b.text);
    EXPECT_EQ(a.autoRepeat, b.autoRepeat);
    EXPECT_EQ(a.position, b.position);
    EXPECT_EQ(a.button, b.button);
    EXPECT_EQ(a.buttons, b.buttons);
    EXPECT_EQ(a.deltaX, b.deltaX);
    EXPECT_EQ(a.deltaY, b.deltaY);
}

// The order is relied on: the test checks lines[1] of the formatted text against the first event
// here and compares the parsed list by index.
QList<MacroEvent> everyKind() {
    QList<MacroEvent> events;
    events << key(MacroEvent::Type::KeyPress, Qt::Key_A, "a");
    // Texts that would break a line of blanks and '=' if written as they are.
    MacroEvent odd = key(MacroEvent::Type::KeyPress, Qt::Key_Space, " =%\t\"ä€", 250);
    // The modifier flags are stored as a plain int; toInt gives the combined Shift and Control
    // bits.
    odd.modifiers = int((Qt::ShiftModifier | Qt::ControlModifier).toInt());
    odd.autoRepeat = true;
    events << odd;
    events << key(MacroEvent::Type::KeyRelease, Qt::Key_Return, "\r", 3);
    // An empty text must still be written as a field, because the refused "missing field" case
    // shows parse treats an absent text as an error.
    events << key(MacroEvent::Type::KeyPress, Qt::Key_Shift, "", 1);
    MacroEvent shortcut = key(MacroEvent::Type::Shortcut, Qt::Key_F2, "", 40);
    shortcut.modifiers = int(Qt::ControlModifier);
    events << shortcut;
    MacroEvent inEditor = key(MacroEvent::Type::KeyPress, Qt::Key_B, "b");
    inEditor.inEditor = true; // the editor itself: an empty path below it
    events << inEditor;
    // Fractional coordinates and a one-step path below the editor must both survive the text form.
    MacroEvent viewport = mouse(MacroEvent::Type::MousePress, {10.5, 3.25}, 1, 1);
    viewport.inEditor = true;
    viewport.belowEditor = {"QWidget#0#qt_scrollarea_viewport"};
    events << viewport;
    // A negative x and an all-zero position are covered too, along with a double click on button
    // 2.
    events << mouse(MacroEvent::Type::MouseRelease, {10, 3}, 1, 0)
           << mouse(MacroEvent::Type::MouseDoubleClick, {-4, 7}, 2, 2)
           << mouse(MacroEvent::Type::MouseMove, {0, 0}, 0, 0);
    // Object names with the path's own separators.
    MacroEvent named = mouse(MacroEvent::Type::MouseMove, {1, 1}, 0, 0);
    // "a/b" holds the '/' that joins the path's steps, and "x#y z" holds a '#' and a blank, which
    // would split the line's fields if written unescaped.
    named.target = {"QDialog#0#a/b", "QLineEdit#2#x#y z"};
    events << named;
    // A wheel line needs its deltas: parse refuses a Wheel event without them.
    MacroEvent wheel = mouse(MacroEvent::Type::Wheel, {5, 6}, 0, 0);
    wheel.deltaX = -15;
    wheel.deltaY = 120;
    events << wheel;
    return events;
}

TEST(MacroFile, EveryKindOfEventReadsBackAsWrittenOneReadableLineEach) {
    const QList<MacroEvent> events = everyKind();
    const QString text = MacroFile::format(events);
    const QStringList lines = text.split(u'\n', Qt::SkipEmptyParts);
    // SkipEmptyParts drops the empty piece after the final newline, so 12 events give 13 lines:
    // the header plus one line each.
    ASSERT_EQ(lines.size(), events.size() + 1);
    EXPECT_EQ(lines.first(), "OrbIDE Macro 1");
    // Traced: Qt::Key_A is 65, the wait is 0, and the three target steps are joined by '/'.
    EXPECT_EQ(lines[1], "wait=0 event=KeyPress target=TfrmMainWindow#0#frmMainWindow/QWidget#0#/"
                        "OrbEditor#1# modifiers=0 key=65 text=a repeat=0");
    // Every character lies from 0x20 to 0x7e, so the tab, quote, ä and € in odd must reach the
    // file as escapes.
    for (const QString& line : lines) {
        for (const QChar c : line)
            EXPECT_TRUE(c.unicode() >= 0x20 && c.unicode() < 0x7f) << line.toStdString();
    }

    // toLatin1 loses nothing here, because the loop above shows the text is all ASCII.
    const std::optional<QList<MacroEvent>> back = MacroFile::parse(text.toLatin1());
    ASSERT_TRUE(back.has_value());
    ASSERT_EQ(back->size(), events.size());
    for (qsizetype i = 0; i < events.size(); ++i) {
        SCOPED_TRACE(i);
        expectSame(back->at(i), events[i]);
    }

    // Through a file, with the line breaks of another system too.
    TestAppFolder app;
    const QString path = app.file("m/a.omcr");
    QString error;
    // write does not create missing folders; it fails and fills error.
    ASSERT_FALSE(MacroFile::write(path, events, &error)) << "no folder m yet";
    EXPECT_FALSE(error.isEmpty());
    // Writing a file inside m makes the folder exist, so the same write now succeeds.
    app.write("m/keep", "");
    ASSERT_TRUE(MacroFile::write(path, events, &error)) << error.toStdString();
    // value_or turns a failed read into a size mismatch instead of dereferencing an empty
    // optional.
    ASSERT_EQ(MacroFile::read(path).value_or(QList<MacroEvent>()).size(), events.size());
    QByteArray crlf = text.toLatin1();
    crlf.replace("\n", "\r\n");
    // parse must accept "\r\n" as well as "\n" between lines.
    ASSERT_EQ(MacroFile::parse(crlf).value_or(QList<MacroEvent>()).size(), events.size());
}

TEST(MacroFile, AMacroWithNoEventIsValidAndEmpty) {
    // A header and nothing else is a valid, empty macro, unlike the empty file refused below.
    const std::optional<QList<MacroEvent>> none = MacroFile::parse("OrbIDE Macro 1\n");
    ASSERT_TRUE(none.has_value());
    EXPECT_TRUE(none->isEmpty());
}

TEST(MacroFile, AnythingButAWholeMacroOfThisVersionIsRefused) {
    // A complete KeyPress line that each refused case breaks in one way.
    const QByteArray good = "wait=5 event=KeyPress target=W#0#w modifiers=0 key=65 text=a repeat=0";
    // Any single bad line refuses the whole file. The last case shows this: good.left(30) cuts it
    // to "wait=5 event=KeyPress target=W" after a complete line. Bytes holding a NUL go through
    // rawBytes, since converting a plain char pointer to QByteArray stops at the first NUL.
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"empty file", ""},
        {"blank lines only", "\n\n"},
        {"another version", "OrbIDE Macro 2\n" + good + "\n"},
        {"another program's file", "MacroRecorder v1\n" + good + "\n"},
        {"no header", good + "\n"},
        {"binary", rawBytes("\x7f"
                            "ELF\x02\x01\x01\0\0\0\0\xff\xfe")},
        {"header with a NUL", rawBytes("OrbIDE Macro 1\n\0")},
        {"non-ASCII byte in a line", "OrbIDE Macro 1\n" + good + " \xc3\xa4\n"},
        {"unknown event", "OrbIDE Macro 1\nwait=5 event=Teleport target=W#0#w modifiers=0\n"},
        {"unknown field", "OrbIDE Macro 1\n" + good + " colour=red\n"},
        {"field twice", "OrbIDE Macro 1\n" + good + " key=66\n"},
        {"missing field", "OrbIDE Macro 1\nwait=5 event=KeyPress target=W#0#w modifiers=0 key=65 "
                          "repeat=0\n"},
        {"token without =", "OrbIDE Macro 1\n" + good + " junk\n"},
        {"negative wait", "OrbIDE Macro 1\nwait=-1 event=KeyPress target=W#0#w modifiers=0 key=65 "
                          "text=a repeat=0\n"},
        {"wait not a number", "OrbIDE Macro 1\nwait=5s event=KeyPress target=W#0#w modifiers=0 "
                              "key=65 text=a repeat=0\n"},
        {"repeat not 0 or 1", "OrbIDE Macro 1\nwait=5 event=KeyPress target=W#0#w modifiers=0 "
                              "key=65 text=a repeat=2\n"},
        {"empty target", "OrbIDE Macro 1\nwait=5 event=KeyPress target= modifiers=0 key=65 "
                         "text=a repeat=0\n"},
        {"target step without index", "OrbIDE Macro 1\nwait=5 event=KeyPress target=W#w "
                                      "modifiers=0 key=65 text=a repeat=0\n"},
        {"text not UTF-8", "OrbIDE Macro 1\nwait=5 event=KeyPress target=W#0#w modifiers=0 key=65 "
                           "text=%FF repeat=0\n"},
        {"mouse position not a number", "OrbIDE Macro 1\nwait=5 event=MousePress target=W#0#w "
                                        "modifiers=0 x=nan y=1 buttons=1 button=1\n"},
        {"mouse position far away", "OrbIDE Macro 1\nwait=5 event=MouseMove target=W#0#w "
                                    "modifiers=0 x=1e300 y=1 buttons=0 button=0\n"},
        {"wheel without delta", "OrbIDE Macro 1\nwait=5 event=Wheel target=W#0#w modifiers=0 x=1 "
                                "y=1 buttons=0\n"},
        {"a good line then a damaged one", "OrbIDE Macro 1\n" + good + "\n" + good.left(30) + "\n"},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(MacroFile::parse(c.bytes).has_value()) << c.what;

    TestAppFolder app;
    // A missing file yields no value.
    EXPECT_FALSE(MacroFile::read(app.file("missing.omcr")).has_value());
    // ASSERT_TRUE on the optional checks has_value, so a good file is read.
    ASSERT_TRUE(MacroFile::read(app.write("good.omcr", "OrbIDE Macro 1\n" + good + "\n")));
}

// Only a regular file is read, and no further than the limit: a named pipe
// would wait for a writer for ever, /dev/zero never ends, and a huge macro
// takes several times its size in memory.
TEST(MacroFile, OnlyARegularFileWithinTheLimitIsRead) {
    const Deadline deadline(60, "reading special files as macros");
    const MemoryCeiling ceiling;
    TestAppFolder app;
    const QByteArray macro = "OrbIDE Macro 1\nwait=5 event=KeyPress target=W#0#w modifiers=0 "
                             "key=65 text=a repeat=0\n";
    const QString good = app.write("good.omcr", macro);
    const QString fifo = app.file("pipe.omcr");
    // The pipe has no writer, so a read that opened it would wait.
    ASSERT_TRUE(makeFifo(fifo));
    const QString zero = app.file("zero.omcr");
    // The link is followed: the expected reason reports a device, not a link.
    ASSERT_TRUE(QFile::link("/dev/zero", zero));
    const QString folder = app.file("folder.omcr");
    ASSERT_TRUE(QDir().mkpath(folder));
    // This file is read without trouble but holds another version's header, so the refusal comes
    // from parsing.
    const QString invalid = app.write("invalid.omcr", "OrbIDE Macro 9\n");
    const struct {
        const char* name;
        QString path;
        // A file of exactly limit bytes is read; with limit set to macro.size() - 1 the same file
        // is refused as "File too large".
        qint64 limit;
        // The reason stays empty both on success and when only the content is bad; it is set only
        // when the file itself could not be read.
        QString reason; // empty: read
        bool valid;
    } cases[] = {
        {"a macro of the limit's size", good, macro.size(), {}, true},
        {"a macro one byte over the limit", good, macro.size() - 1, "File too large", false},
        {"a named pipe", fifo, MacroFile::kLargestMacro, "Is a named pipe, not a regular file",
         false},
        {"a link to /dev/zero", zero, MacroFile::kLargestMacro, "Is a device, not a regular file",
         false},
        {"a folder", folder, MacroFile::kLargestMacro, "Is a directory", false},
        {"a missing file", app.file("gone.omcr"), MacroFile::kLargestMacro,
         "No such file or directory", false},
        // Read, but no macro: the reason is the file's content, not its reading.
        {"another version", invalid, MacroFile::kLargestMacro, {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QString reason;
        const std::optional<QList<MacroEvent>> events = MacroFile::read(c.path, &reason, c.limit);
        EXPECT_EQ(events.has_value(), c.valid);
        EXPECT_EQ(reason, c.reason);
        // The one valid macro holds a single event.
        EXPECT_EQ(events.value_or(QList<MacroEvent>()).size(), c.valid ? 1 : 0);
    }
}

} // namespace
