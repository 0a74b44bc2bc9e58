// The readers of the .sci and .abbr files, and the data files that ship beside the
// program: every language's property and abbreviation file, filter.lst and Help.rtf.

#include "documents/AbbreviationFile.h"
#include "documents/SciPropertyFile.h"
#include "support/HangGuards.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

#ifndef ORBIDE_DATA_SOURCE_DIR
#error "ORBIDE_DATA_SOURCE_DIR must name the data folder of the source tree as a string literal"
#endif

namespace {

// Converts to std::string so gtest prints the readable text in failure messages and EXPECT_EQ
// compares plain strings rather than QString objects.
std::string str(const QString& text) {
    return text.toStdString();
}

// Joins ORBIDE_DATA_SOURCE_DIR, a string literal set by the build, with a '/' and a relative path.
// The shipped-data tests below read files from the source tree's data folder through it.
QString dataPath(const QString& relative) {
    return QString::fromUtf8(ORBIDE_DATA_SOURCE_DIR) + QLatin1Char('/') + relative;
}

// Builds one "line N: message" line per problem so that a failed isEmpty check prints every fault
// at once. An empty vector gives an empty string.
std::string describeProblems(const QVector<SciFileProblem>& problems) {
    std::string out;
    for (const SciFileProblem& p : problems) {
        out += "line " + std::to_string(p.line) + ": " + str(p.message) + "\n";
    }
    return out;
}

// The same formatting for .abbr problems. The two overloads let each EXPECT stream
// describeProblems(file.problems) whichever reader produced the vector.
std::string describeProblems(const QVector<AbbreviationProblem>& problems) {
    std::string out;
    for (const AbbreviationProblem& p : problems) {
        out += "line " + std::to_string(p.line) + ": " + str(p.message) + "\n";
    }
    return out;
}

// ---------------------------------------------------------------------------------
// .sci reader

TEST(SciPropertyFile, ReadsEverySetting) {
    // The text mixes blank lines, an indented comment, spaces around '=', tabs inside a keyword
    // list, lower-case hex, blanks around style attributes and a style line with no attributes at
    // all. Each of these must parse without a problem.
    const QString text = QStringLiteral("# comment line\n"
                                        "\n"
                                        "lexer = cpp\n"
                                        "extensions=*.cpp;*.h\n"
                                        "   # indented comment\n"
                                        "property.fold.compact=0\n"
                                        "property.lexer.cpp.track.preprocessor = 1\n"
                                        "keywords.0=int   char\tvoid\n"
                                        "keywords.3=Widget\n"
                                        "style.5=fore:#0000C0,bold\n"
                                        "style.12=back:#fbe3e3, eolfilled ,italic,underline\n"
                                        "style.32=font:Courier New,size:11\n"
                                        "style.0=\n");
    const SciPropertyFile file = parseSciProperties(text);

    EXPECT_TRUE(file.loaded);
    EXPECT_TRUE(file.problems.isEmpty()) << describeProblems(file.problems);
    EXPECT_EQ(str(file.lexer), "cpp");
    EXPECT_EQ(str(file.extensions), "*.cpp;*.h");
    // Only keys with the property. prefix land in properties, with the prefix stripped. lexer and
    // extensions have fields of their own, so the count here is exactly 2.
    EXPECT_EQ(file.properties.size(), 2);
    EXPECT_EQ(str(file.properties.value(QStringLiteral("fold.compact"))), "0");
    EXPECT_EQ(str(file.properties.value(QStringLiteral("lexer.cpp.track.preprocessor"))), "1");
    // Keys come back in ascending order, not file order: style.0 is the last line of the text yet
    // is expected first in the style keys below.
    EXPECT_EQ(file.keywords.keys(), (QList<int>{0, 3}));
    // The tab and the run of three blanks in "int   char\tvoid" are each expected to collapse to
    // one blank.
    EXPECT_EQ(str(file.keywords.value(0)), "int char void");
    EXPECT_EQ(str(file.keywords.value(3)), "Widget");
    ASSERT_EQ(file.styles.keys(), (QList<int>{0, 5, 12, 32}));

    const SciStyle keyword = file.styles.value(5);
    EXPECT_EQ(keyword.fore, QColor(0x00, 0x00, 0xC0));
    // An invalid QColor marks a colour the line did not set. style.5 names only fore and bold, so
    // back stays invalid and every other flag stays false.
    EXPECT_FALSE(keyword.back.isValid());
    EXPECT_TRUE(keyword.bold);
    EXPECT_FALSE(keyword.italic);
    EXPECT_FALSE(keyword.underline);
    EXPECT_FALSE(keyword.eolFilled);

    const SciStyle unclosed = file.styles.value(12);
    EXPECT_FALSE(unclosed.fore.isValid());
    // Lower-case hex is accepted, and " eolfilled " with blanks around it still sets its flag.
    EXPECT_EQ(unclosed.back, QColor(0xFB, 0xE3, 0xE3));
    EXPECT_TRUE(unclosed.eolFilled);
    EXPECT_TRUE(unclosed.italic);
    EXPECT_TRUE(unclosed.underline);
    EXPECT_FALSE(unclosed.bold);

    const SciStyle base = file.styles.value(32);
    EXPECT_EQ(str(base.font), "Courier New");
    EXPECT_EQ(base.size, 11);

    EXPECT_EQ(file.styles.value(0), SciStyle()); // an empty style line sets nothing
}

TEST(SciPropertyFile, JoinsContinuedLinesAndRepeatedKeywordSets) {
    struct Case {
        const char* what;
        const char* text;
        int set;
        const char* words;
    };
    // Each case gives the text, the set number it writes and the joined words expected. A trailing
    // backslash joins the next physical line, but only when it ends a setting line. A backslash
    // inside the line, or at the end of a comment, is plain text.
    const Case cases[] = {
        {"continued once", "keywords.0=a b \\\n    c d\n", 0, "a b c d"},
        {"continued twice", "keywords.1=a\\\nb\\\nc\n", 1, "a b c"},
        {"blanks after the backslash", "keywords.0=a \\   \n b\n", 0, "a b"},
        {"a continuation line is text even when it starts with #", "keywords.0=a \\\n#b\n", 0,
         "a #b"},
        {"a backslash inside the line is a word", "keywords.2=.. \\ | <-\n", 2, ".. \\ | <-"},
        {"a comment ending in a backslash does not continue", "# note \\\nkeywords.0=x\n", 0, "x"},
        {"a repeated set adds its words", "keywords.1=a b\nkeywords.1=c\n", 1, "a b c"},
        {"the last line may be continued", "keywords.4=a \\", 4, "a"},
        {"tabs and runs of blanks become one blank", "keywords.0=\ta\t\tb   c \n", 0, "a b c"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const SciPropertyFile file = parseSciProperties(QString::fromUtf8(c.text));
        EXPECT_TRUE(file.problems.isEmpty()) << describeProblems(file.problems);
        // Continued and repeated lines must all fold into the one set, never create a second
        // entry.
        EXPECT_EQ(file.keywords.size(), 1);
        EXPECT_EQ(str(file.keywords.value(c.set)), c.words);
    }

    // A continued style line counts from its first line; the line after it is read anew.
    const SciPropertyFile file =
        parseSciProperties(QStringLiteral("style.1=fore:#102030,\\\n  bold\nbogus\n"));
    // The continued style reads as "fore:#102030, bold": the continuation line's leading blanks
    // must not break the attribute list.
    EXPECT_TRUE(file.styles.value(1).bold);
    EXPECT_EQ(file.styles.value(1).fore, QColor(0x10, 0x20, 0x30));
    ASSERT_EQ(file.problems.size(), 1);
    EXPECT_EQ(file.problems.at(0).line, 3);
}

TEST(SciPropertyFile, ReportsAFaultyLineAndKeepsTheRest) {
    struct Case {
        const char* line;
        const char* messagePart;
    };
    // Each case is one faulty line and a fragment its message must contain. Style numbers run 0 to
    // 255, so 256 and -1 fail. Colours need exactly six hex digits after '#'. The "twice" cases
    // repeat a single-value key already set in the surrounding text.
    const Case cases[] = {
        {"just some words", "key=value"},
        {"colour.3=fore:#000000", "unknown key"},
        {"keywords.9=x", "keyword set"},
        {"keywords.x=y", "keyword set"},
        {"keywords.=y", "keyword set"},
        {"style.256=bold", "style"},
        {"style.-1=bold", "style"},
        {"style.7=fore:#12345", "#RRGGBB"},
        {"style.7=fore:#1234567", "#RRGGBB"},
        {"style.7=fore:red", "#RRGGBB"},
        {"style.7=back:", "#RRGGBB"},
        {"style.7=blink", "unknown style attribute"},
        {"style.7=bold,colour:#000000", "unknown style attribute"},
        {"style.7=size:0", "size"},
        {"style.7=size:ten", "size"},
        {"style.7=font:", "font"},
        {"property.=1", "property"},
        {"lexer=two words", "one word"},
        {"lexer=", "one word"},
        {"lexer=d", "twice"},
        {"style.0=italic", "twice"},
        {"property.fold=0", "twice"},
        {"extensions=*.x", "twice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const QString text = QStringLiteral("lexer=cpp\nextensions=*.c\nproperty.fold=1\n"
                                            "style.0=bold\n") +
                             QString::fromUtf8(c.line) +
                             QStringLiteral("\r\nkeywords.0=int\nstyle.4=fore:#008080\n");
        const SciPropertyFile file = parseSciProperties(text);

        // Exactly one problem: a bad line must not spill into the lines around it or be reported
        // twice.
        ASSERT_EQ(file.problems.size(), 1) << describeProblems(file.problems);
        EXPECT_EQ(file.problems.at(0).line, 5);
        EXPECT_NE(file.problems.at(0).message.indexOf(QString::fromUtf8(c.messagePart)), -1)
            << str(file.problems.at(0).message);

        // The faulty line changes nothing; the lines around it are all taken.
        EXPECT_EQ(str(file.lexer), "cpp");
        EXPECT_EQ(str(file.extensions), "*.c");
        EXPECT_EQ(str(file.properties.value(QStringLiteral("fold"))), "1");
        EXPECT_EQ(file.properties.size(), 1);
        EXPECT_EQ(file.styles.keys(), (QList<int>{0, 4}));
        // For "style.0=italic" the first definition of style 0 stands: bold stays set and italic
        // stays clear. The same holds for the repeated lexer, extensions and property.fold.
        EXPECT_TRUE(file.styles.value(0).bold);
        EXPECT_FALSE(file.styles.value(0).italic);
        EXPECT_EQ(str(file.keywords.value(0)), "int");
    }
}

TEST(SciPropertyFile, ReadsCrLfAndByteOrderMarkLikeLf) {
    const QString lf = QStringLiteral("lexer=pascal\nkeywords.0=begin \\\nend\n"
                                      "style.32=font:DejaVu Sans Mono,size:10\n"
                                      "property.fold=1\nnonsense\n");
    QString crlf = lf;
    crlf.replace(QLatin1String("\n"), QLatin1String("\r\n"));
    // U+FEFF before the first key must be dropped, or the first key would read as unknown and
    // "lexer" would never be set.
    const QString withBom = QChar(0xFEFF) + crlf;

    for (const QString& text : {crlf, withBom}) {
        const SciPropertyFile file = parseSciProperties(text);
        EXPECT_EQ(str(file.lexer), "pascal");
        EXPECT_EQ(str(file.keywords.value(0)), "begin end");
        EXPECT_EQ(str(file.styles.value(32).font), "DejaVu Sans Mono");
        EXPECT_EQ(file.styles.value(32).size, 10);
        EXPECT_EQ(str(file.properties.value(QStringLiteral("fold"))), "1");
        ASSERT_EQ(file.problems.size(), 1);
        EXPECT_EQ(file.problems.at(0).line, 6);
    }
}

TEST(SciPropertyFile, MissingFileIsNotLoaded) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A path in a fresh temporary folder that was never created. loaded stays false and nothing
    // else is filled in, not even a problem.
    const SciPropertyFile missing = loadSciPropertyFile(dir.filePath(QStringLiteral("none.sci")));
    EXPECT_FALSE(missing.loaded);
    EXPECT_TRUE(missing.lexer.isEmpty());
    EXPECT_TRUE(missing.keywords.isEmpty());
    EXPECT_TRUE(missing.styles.isEmpty());
    EXPECT_TRUE(missing.problems.isEmpty());

    // An empty file exists: it is loaded and simply sets nothing.
    QFile empty(dir.filePath(QStringLiteral("empty.sci")));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    // loaded tells "file absent" apart from "file present but empty". An empty file is expected to
    // be loaded.
    const SciPropertyFile loaded = loadSciPropertyFile(empty.fileName());
    EXPECT_TRUE(loaded.loaded);
    EXPECT_TRUE(loaded.lexer.isEmpty());
}

TEST(SciPropertyFile, CommentMarkersKeepTheirLeadingBlanks) {
    const SciPropertyFile file = parseSciProperties(
        QStringLiteral("comment.block=//\ncomment.box.middle= *\ncomment.stream.start=\n"
                       "comment.box.end= */   \ncomment.bogus=x\ncomment.block=#\n"));
    EXPECT_EQ(str(file.comments.value(QStringLiteral("block"))), "//");
    EXPECT_EQ(str(file.comments.value(QStringLiteral("box.middle"))), " *");
    EXPECT_EQ(str(file.comments.value(QStringLiteral("box.end"))), " */");
    EXPECT_TRUE(file.comments.contains(QStringLiteral("stream.start")));
    EXPECT_TRUE(file.comments.value(QStringLiteral("stream.start")).isEmpty());
    ASSERT_EQ(file.problems.size(), 2) << describeProblems(file.problems);
    EXPECT_EQ(file.problems[0].line, 5);
    EXPECT_EQ(file.problems[1].line, 6);

    // Written and read back, the markers are the same.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("c.sci"));
    // The markers must be written so that their leading blanks survive the round trip, for example
    // " *" for box.middle.
    ASSERT_TRUE(saveSciPropertyFile(path, file));
    EXPECT_EQ(loadSciPropertyFile(path).comments, file.comments);
}

TEST(SciPropertyFile, WrittenFileReadsBackTheSame) {
    SciPropertyFile original;
    original.loaded = true;
    original.lexer = QStringLiteral("haskell");
    original.extensions = QStringLiteral("*.hs");
    original.properties.insert(QStringLiteral("fold.compact"), QStringLiteral("0"));
    original.properties.insert(QStringLiteral("lexer.haskell.allow.hash"), QStringLiteral("1"));
    QStringList many;
    // Sixty words "word0" to "word59" make a set of several hundred characters. The writer must
    // break it across continued lines to stay within the 110-byte line limit checked below, and
    // reading must join it back exactly.
    for (int i = 0; i < 60; ++i) {
        many << QStringLiteral("word%1").arg(i);
    }
    original.keywords.insert(0, many.join(QLatin1Char(' '))); // needs several lines
    // A '\' word at the end of a set must not turn into a continuation mark.
    original.keywords.insert(2, QStringLiteral(".. : = \\"));
    SciStyle full;
    full.fore = QColor(0x12, 0x34, 0x56);
    full.back = QColor(0xFF, 0xFF, 0xFF);
    full.bold = full.italic = full.underline = full.eolFilled = true;
    full.font = QStringLiteral("Liberation Mono");
    full.size = 12;
    // An empty style 0 must survive the round trip as an entry even though it sets nothing. 255 is
    // the highest style number the reader accepts.
    original.styles.insert(0, SciStyle());
    original.styles.insert(7, full);
    SciStyle fore;
    fore.fore = QColor(0xA3, 0x15, 0x15);
    original.styles.insert(255, fore);

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("round.sci"));
    ASSERT_TRUE(saveSciPropertyFile(path, original));
    const SciPropertyFile back = loadSciPropertyFile(path);

    EXPECT_TRUE(back.loaded);
    EXPECT_TRUE(back.problems.isEmpty()) << describeProblems(back.problems);
    EXPECT_EQ(str(back.lexer), "haskell");
    EXPECT_EQ(str(back.extensions), "*.hs");
    EXPECT_EQ(back.properties, original.properties);
    EXPECT_EQ(str(back.keywords.value(0)), str(original.keywords.value(0)));
    // The writer may reorder a set's words; the set itself must come back whole.
    QStringList wordsOf2 = back.keywords.value(2).split(QLatin1Char(' '));
    QStringList expectedOf2 = original.keywords.value(2).split(QLatin1Char(' '));
    wordsOf2.sort();
    expectedOf2.sort();
    EXPECT_EQ(wordsOf2, expectedOf2);
    EXPECT_EQ(back.styles, original.styles);

    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    // Written output must use LF only and start with a '#' comment line.
    EXPECT_TRUE(bytes.startsWith("#")) << "the written file explains its format";
    EXPECT_FALSE(bytes.contains('\r'));
    for (const QByteArray& line : bytes.split('\n')) {
        EXPECT_LE(line.size(), 110) << line.toStdString();
    }

    // The folder does not exist, so the save is expected to fail and report false rather than
    // create it.
    EXPECT_FALSE(
        saveSciPropertyFile(dir.filePath(QStringLiteral("no/such/folder/x.sci")), original));
}

TEST(SciPropertyFile, EditorLookKeysAreReadCheckedAndWrittenBack) {
    const SciPropertyFile file = parseSciProperties(
        QStringLiteral("caret.fore=#102030\ncaret.line=1\ncaret.line.back=#FFFFE0\n"
                       "selection.fore=#FFFFFF\nselection.back=#3366CC\nedge.column=80\n"
                       "edge.colour=#c0c0c0\n"));
    EXPECT_TRUE(file.problems.isEmpty()) << describeProblems(file.problems);
    EXPECT_EQ(file.look.caretFore, QColor(0x10, 0x20, 0x30));
    // Editor-look values are optionals or invalid colours, so "not set" stays distinct from "set
    // to off" or "set to 0".
    EXPECT_EQ(file.look.caretLine, std::optional<bool>(true));
    EXPECT_EQ(file.look.caretLineBack, QColor(0xFF, 0xFF, 0xE0));
    EXPECT_EQ(file.look.selectionFore, QColor(Qt::white));
    EXPECT_EQ(file.look.selectionBack, QColor(0x33, 0x66, 0xCC));
    EXPECT_EQ(file.look.edgeColumn, std::optional<int>(80));
    EXPECT_EQ(file.look.edgeColour, QColor(0xC0, 0xC0, 0xC0));

    // Unset values stay unset: a file without them gains none when written.
    const SciPropertyFile none = parseSciProperties(QStringLiteral("lexer=cpp\n"));
    // SciEditorLook() is the all-unset look. Writing such a file must add no caret., selection. or
    // edge. lines; each key is searched with a leading newline so that only line starts match.
    EXPECT_EQ(none.look, SciEditorLook());
    const QString written = formatSciProperties(none);
    for (const char* key : {"\ncaret.", "\nselection.", "\nedge."})
        EXPECT_EQ(written.indexOf(QLatin1String(key)), -1) << key;

    // Written and read back, including an explicit "off" and column 0.
    SciPropertyFile off = file;
    // false and 0 are real settings, not unset. The round trip must write them and read them back
    // as values, not drop them.
    off.look.caretLine = false;
    off.look.edgeColumn = 0;
    for (const SciPropertyFile& original : {file, off}) {
        const SciPropertyFile back = parseSciProperties(formatSciProperties(original));
        EXPECT_TRUE(back.problems.isEmpty()) << describeProblems(back.problems);
        EXPECT_EQ(back.look, original.look);
    }

    const struct {
        const char* line;
        const char* messagePart;
    } faults[] = {
        {"edge.colour=black", "#RRGGBB"},
        {"caret.line=yes", "0 or 1"},
        {"caret.line=2", "0 or 1"},
        {"edge.column=-1", "0 to 999"},
        {"edge.column=1000", "0 to 999"},
        {"edge.column=8o", "0 to 999"},
        {"selection.back=#12345", "#RRGGBB"},
        {"caret.fore=#000000", "twice"},
        {"caret.colour=#000000", "unknown key"},
    };
    for (const auto& fault : faults) {
        SCOPED_TRACE(fault.line);
        const SciPropertyFile faulty = parseSciProperties(QStringLiteral("caret.fore=#102030\n") +
                                                          QString::fromUtf8(fault.line) +
                                                          QStringLiteral("\nedge.column=72\n"));
        ASSERT_EQ(faulty.problems.size(), 1) << describeProblems(faulty.problems);
        EXPECT_EQ(faulty.problems.at(0).line, 2);
        EXPECT_NE(faulty.problems.at(0).message.indexOf(QString::fromUtf8(fault.messagePart)), -1)
            << str(faulty.problems.at(0).message);
        // Both good lines are still taken. For the repeated caret.fore the first value, #102030,
        // stays.
        EXPECT_EQ(faulty.look.caretFore, QColor(0x10, 0x20, 0x30));
        EXPECT_EQ(faulty.look.edgeColumn, std::optional<int>(72));
        // A rejected caret.line value leaves the option empty rather than false.
        EXPECT_FALSE(faulty.look.caretLine.has_value());
    }
}

TEST(SciPropertyFile, AnUpdateKeepsCommentsLayoutAndUnreadableLines) {
    const QString original = QStringLiteral("# What this file is\r\n"
                                            "lexer=cpp\r\n"
                                            "\r\n"
                                            "# keywords\r\n"
                                            "keywords.0=int \\\r\n"
                                            "    char\r\n"
                                            "keywords.0=long\r\n"
                                            "keywords.1=vector   string\r\n"
                                            "# a style\r\n"
                                            "style.5=fore:#0000c0,bold\r\n"
                                            "style.7=blink\r\n"
                                            "style.9=fore:#8B4513\r\n"
                                            "property.fold=1\r\n"
                                            "bogus line\r\n");
    // Unchanged settings keep their text, line breaks aside.
    EXPECT_EQ(updateSciProperties(original, parseSciProperties(original)),
              QString(original).remove(u'\r'));

    // Edits cover each kind of change: extending a set written over a continued and a repeated
    // line, changing a style, removing one, adding a new style and setting a look value.
    SciPropertyFile changed = parseSciProperties(original);
    changed.keywords[0] += QStringLiteral(" short");
    changed.styles[5].italic = true;
    changed.styles.remove(9);
    changed.styles[11].fore = QColor(0x11, 0x22, 0x33);
    changed.look.caretLine = true;
    const QString updated = updateSciProperties(original, changed);
    // The expected text shows how an update works. Keyword set 0's three source lines become one
    // line at its first place. style.5 is rewritten with upper-case hex. style.9's line is
    // dropped. Lines it cannot read and untouched settings keep their text. New settings go at the
    // end.
    EXPECT_EQ(str(updated), "# What this file is\n"
                            "lexer=cpp\n"
                            "\n"
                            "# keywords\n"
                            "keywords.0=int char long short\n"
                            "keywords.1=vector   string\n"
                            "# a style\n"
                            "style.5=fore:#0000C0,bold,italic\n"
                            "style.7=blink\n"
                            "property.fold=1\n"
                            "bogus line\n"
                            "caret.line=1\n"
                            "style.11=fore:#112233\n");
    const SciPropertyFile back = parseSciProperties(updated);
    EXPECT_EQ(back.keywords, changed.keywords);
    EXPECT_EQ(back.styles, changed.styles);
    EXPECT_EQ(back.look, changed.look);
    EXPECT_EQ(back.problems.size(), 2); // the two lines it could not read before

    // Saving over a file updates it; a new file gets the explaining header.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("x.sci"));
    // x.sci does not exist yet, so this save writes a whole new file with the explaining header.
    ASSERT_TRUE(saveSciPropertyFile(path, changed));
    QFile fresh(path);
    ASSERT_TRUE(fresh.open(QIODevice::ReadOnly));
    EXPECT_TRUE(fresh.readAll().startsWith("# Editor settings of one language"));
    fresh.close();
    ASSERT_TRUE(fresh.open(QIODevice::WriteOnly | QIODevice::Truncate));
    fresh.write(original.toUtf8());
    fresh.close();
    // Now the file holds the original text, so saving goes through the update path. The file must
    // end up byte for byte equal to updated above.
    ASSERT_TRUE(saveSciPropertyFile(path, changed));
    ASSERT_TRUE(fresh.open(QIODevice::ReadOnly));
    EXPECT_EQ(str(QString::fromUtf8(fresh.readAll())), str(updated));
}

// ---------------------------------------------------------------------------------
// .abbr reader

TEST(AbbreviationFile, DecodesMarksAndEscapes) {
    struct Case {
        const char* line;
        const char* name;
        const char* expansion;
        int caret;
    };
    const Case cases[] = {
        {"for=for (|) {\\n\\t\\n}", "for", "for () {\n\t\n}", 5},
        {"bar=a \\| b|", "bar", "a | b", 5},
        {"bs=\\\\|x", "bs", "\\x", 1},
        {"lam=(\\\\| -> )", "lam", "(\\ -> )", 2},
        {"nl=\\\\n|", "nl", "\\n", 2},
        {"end=abc|", "end", "abc", 3},
        {"start=|abc", "start", "abc", 0},
        {"after=a\\n|", "after", "a\n", 2},
        {"  spaced\t=x|", "spaced", "x", 1},
        {"eq=a = b|", "eq", "a = b", 5},
        {"kept= lead and trail |  ", "kept", " lead and trail   ", 16},
        {"x_1=<|>", "x_1", "<>", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const AbbreviationFile file = parseAbbreviations(QString::fromUtf8(c.line));
        EXPECT_TRUE(file.loaded);
        EXPECT_TRUE(file.problems.isEmpty()) << describeProblems(file.problems);
        ASSERT_EQ(file.abbreviations.size(), 1);
        EXPECT_EQ(str(file.abbreviations.at(0).name), c.name);
        EXPECT_EQ(str(file.abbreviations.at(0).expansion), c.expansion);
        EXPECT_EQ(file.abbreviations.at(0).caretOffset, c.caret);
    }
}

TEST(AbbreviationFile, ReportsFaultyLinesAndKeepsTheRest) {
    struct Case {
        const char* line;
        bool taken;            // still usable despite the problem
        const char* expansion; // when taken
        int caret;             // when taken
    };
    // taken tells whether the line still yields an abbreviation. Without a marker the caret goes
    // to the end (3 for "abc"). With two markers the first is the caret and both are removed
    // ("a|b|c" gives "abc", caret 1). Unknown escapes, a lone trailing backslash, bad names, empty
    // values and a second "if" are rejected.
    const Case cases[] = {
        {"nomarker=abc", true, "abc", 3},
        {"two=a|b|c", true, "abc", 1},
        {"bad=\\x|", false, "", 0},
        {"trail=a|\\", false, "", 0},
        {"=x|", false, "", 0},
        {"two words=x|", false, "", 0},
        {"dash-ed=x|", false, "", 0},
        {"noequals", false, "", 0},
        {"empty=", false, "", 0},
        {"onlycaret=|", false, "", 0},
        {"if=duplicate|", false, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const QString text = QStringLiteral("if=if (|)\n") + QString::fromUtf8(c.line) +
                             QStringLiteral("\nwhile=while (|)\n");
        const AbbreviationFile file = parseAbbreviations(text);

        ASSERT_EQ(file.problems.size(), 1) << describeProblems(file.problems);
        EXPECT_EQ(file.problems.at(0).line, 2);
        // Order is file order: "if" first, the case's entry in the middle when taken, "while"
        // last.
        ASSERT_EQ(file.abbreviations.size(), c.taken ? 3 : 2);
        EXPECT_EQ(str(file.abbreviations.first().name), "if");
        EXPECT_EQ(str(file.abbreviations.first().expansion), "if ()");
        EXPECT_EQ(str(file.abbreviations.last().name), "while");
        if (c.taken) {
            EXPECT_EQ(str(file.abbreviations.at(1).expansion), c.expansion);
            EXPECT_EQ(file.abbreviations.at(1).caretOffset, c.caret);
        }
    }
}

TEST(AbbreviationFile, SkipsCommentsAndReadsCrLf) {
    // The byte order mark, CR LF endings, a blank line, a tab-only line and an indented comment
    // must all be skipped. The comment's "=|" must not turn it into an abbreviation.
    const QString text = QChar(0xFEFF) + QStringLiteral("# header\r\n"
                                                        "\r\n"
                                                        "   # indented comment=|\r\n"
                                                        "a=x|y\r\n"
                                                        "\t\r\n"
                                                        "b=p\\nq|\r\n");
    const AbbreviationFile file = parseAbbreviations(text);
    EXPECT_TRUE(file.problems.isEmpty()) << describeProblems(file.problems);
    ASSERT_EQ(file.abbreviations.size(), 2);
    EXPECT_EQ(str(file.abbreviations.at(0).name), "a");
    EXPECT_EQ(str(file.abbreviations.at(0).expansion), "xy");
    EXPECT_EQ(str(file.abbreviations.at(1).expansion), "p\nq");
    // In "p\nq|" the escape decodes to one newline character, so the caret after q is offset 3.
    EXPECT_EQ(file.abbreviations.at(1).caretOffset, 3);

    const AbbreviationFile faulty = parseAbbreviations(QStringLiteral("# x\r\n\r\nbad\r\n"));
    ASSERT_EQ(faulty.problems.size(), 1);
    EXPECT_EQ(faulty.problems.at(0).line, 3);
}

// A FIFO or a device in place of a language's file must not block or fill
// memory: neither is read.
TEST(DataFiles, SpecialFilesInPlaceOfPropertyAndAbbreviationFilesAreNotRead) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString fifo = dir.filePath(QStringLiteral("cpp.sci"));
    ASSERT_TRUE(makeFifo(fifo));
    // The rescuer and ceiling are held for the whole loop, so every load below runs under them.
    FifoRescuer rescuer(fifo);
    MemoryCeiling ceiling;
    // A FIFO, an endless device and a folder: each must leave both readers with loaded false.
    for (const QString& path : {fifo, QStringLiteral("/dev/zero"), dir.path()}) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_FALSE(loadSciPropertyFile(path).loaded);
        EXPECT_FALSE(loadAbbreviationFile(path).loaded);
    }
}

TEST(AbbreviationFile, MissingFileIsNotLoaded) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const AbbreviationFile missing =
        loadAbbreviationFile(dir.filePath(QStringLiteral("none.abbr")));
    EXPECT_FALSE(missing.loaded);
    EXPECT_TRUE(missing.abbreviations.isEmpty());

    QFile file(dir.filePath(QStringLiteral("one.abbr")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The two UTF-8 bytes must be read as the single character compared below, so the file is
    // decoded as UTF-8.
    file.write("x=\xC3\xA9|\n"); // UTF-8
    file.close();
    const AbbreviationFile loaded = loadAbbreviationFile(file.fileName());
    EXPECT_TRUE(loaded.loaded);
    ASSERT_EQ(loaded.abbreviations.size(), 1);
    EXPECT_EQ(loaded.abbreviations.at(0).expansion, QString(QChar(0xE9)));
}

TEST(AbbreviationFile, FindsTheWordThatEndsAtTheCaret) {
    const AbbreviationFile file =
        parseAbbreviations(QStringLiteral("for=for|\nfo=fo|\nsw=sw|\nx_1=x|\n"));
    ASSERT_EQ(file.abbreviations.size(), 4);
    const QVector<Abbreviation>& list = file.abbreviations;

    struct Case {
        QString before;
        int expected; // index in the list, -1 for none
    };
    // A match needs the exact name ending at the end of the text, with no letter, digit,
    // underscore or other word character right before it. "a.for" and "(for" match because '.' and
    // '(' are not word characters. "xfor", "_for", "1for" and the accented case do not. Case
    // matters, a trailing blank stops the match, and the longest text does not win on its own:
    // "fo" finds fo, not for.
    const Case cases[] = {
        {QStringLiteral("for"), 0},
        {QStringLiteral("    for"), 0},
        {QStringLiteral("\tx = (for"), 0},
        {QStringLiteral("a.for"), 0},
        {QStringLiteral("fo"), 1},
        {QStringLiteral("sw"), 2},
        {QStringLiteral("x_1"), 3},
        {QStringLiteral("xfor"), -1},
        {QStringLiteral("_for"), -1},
        {QStringLiteral("1for"), -1},
        {QString(QChar(0xE9)) + QStringLiteral("for"), -1},
        {QStringLiteral("for "), -1},
        {QStringLiteral("For"), -1},
        {QStringLiteral("f"), -1},
        {QStringLiteral("x_"), -1},
        {QString(), -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(str(c.before));
        const Abbreviation* found = findAbbreviationBefore(c.before, list);
        if (c.expected < 0) {
            // gtest builds the streamed message only when the check fails, that is when found is
            // not null, so found->name is read only then.
            EXPECT_EQ(found, nullptr) << str(found->name);
        } else {
            EXPECT_EQ(found, &list.at(c.expected));
        }
    }
    // An empty abbreviation list finds nothing.
    EXPECT_EQ(findAbbreviationBefore(QStringLiteral("for"), {}), nullptr);
}

TEST(AbbreviationFile, InsertionFollowsTheLineIndentAndTheIndentUnit) {
    struct Case {
        const char* what;
        QString expansion;
        int caret;
        QString indent;
        QString unit;
        QString text;
        int textCaret;
    };
    const QString tab = QStringLiteral("\t");
    const QString four = QStringLiteral("    ");
    // Each case gives the expansion with its caret, the current line's indent and the indent unit,
    // then the expected text and caret. Every line after the first gains the line indent, and
    // leading tabs become the unit. In "do {\n\t\n}" with indent two blanks and unit four, the
    // inner line becomes six blanks and the caret moves from 6 to 5 + 6 = 11. In "x\ny" with a tab
    // indent, the caret moves from 3 to 4 by the one added tab.
    const Case cases[] = {
        {"one line", QStringLiteral("f()"), 2, four, tab, QStringLiteral("f()"), 2},
        {"block at indent 4 with tabs", QStringLiteral("if () {\n\t\n}"), 4, four, tab,
         QStringLiteral("if () {\n    \t\n    }"), 4},
        {"caret on an indented inner line", QStringLiteral("do {\n\t\n}"), 6, QStringLiteral("  "),
         four, QStringLiteral("do {\n      \n  }"), 11},
        {"two steps at column 0", QStringLiteral("a\n\t\tb"), 4, QString(), four,
         QStringLiteral("a\n        b"), 10},
        {"caret at the very end", QStringLiteral("x\ny"), 3, tab, tab, QStringLiteral("x\n\ty"), 4},
        {"caret beyond the end goes to the end", QStringLiteral("ab"), 9, QString(), tab,
         QStringLiteral("ab"), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Abbreviation abbreviation;
        abbreviation.name = QStringLiteral("n");
        abbreviation.expansion = c.expansion;
        abbreviation.caretOffset = c.caret;
        const AbbreviationInsertion insertion =
            prepareAbbreviationInsertion(abbreviation, c.indent, c.unit);
        EXPECT_EQ(str(insertion.text), str(c.text));
        EXPECT_EQ(insertion.caretOffset, c.textCaret);
    }
}

// ---------------------------------------------------------------------------------
// The shipped data files

struct LanguageFiles {
    // The language code the entry belongs to; code 9 is the plain-text entry that the property
    // test treats on its own.
    int code;
    const char* sci;
    const char* abbr;
};

// The property and abbreviation file of every language code.
const LanguageFiles kLanguages[] = {
    {0, "cpp.sci", "cpp.abbr"},
    {1, "java.sci", "java.abbr"},
    {2, "d.sci", "d.abbr"},
    {3, "c#.sci", "csharp.abbr"},
    {4, "vbnet.sci", "vbnet.abbr"},
    {5, "pascal.sci", "pascal.abbr"},
    {6, "js.sci", "javascript.abbr"},
    {7, "vbs.sci", "vbs.abbr"},
    {8, "php.sci", "php.abbr"},
    {9, "plain.sci", "plain.abbr"},
    {10, "html.sci", "html.abbr"},
    {13, "ahk.sci", "ahk.abbr"},
    {15, "haskell.sci", "haskell.abbr"},
    {16, "python.sci", "python.abbr"},
};

TEST(ShippedData, PropertyFilesNameAKnownLexerAndParseCleanly) {
    // The lexer names a shipped property file may use. Any other name fails the test.
    const QSet<QString> knownLexers = {
        QStringLiteral("cpp"),     QStringLiteral("d"),        QStringLiteral("pascal"),
        QStringLiteral("vb"),      QStringLiteral("vbscript"), QStringLiteral("hypertext"),
        QStringLiteral("haskell"), QStringLiteral("python"),   QStringLiteral("null")};
    for (const LanguageFiles& language : kLanguages) {
        SCOPED_TRACE(language.sci);
        const QString path = dataPath(QStringLiteral("Settings/sci/") + language.sci);
        ASSERT_TRUE(QFile::exists(path)) << str(path);
        const SciPropertyFile file = loadSciPropertyFile(path);
        EXPECT_TRUE(file.loaded);
        EXPECT_TRUE(file.problems.isEmpty()) << describeProblems(file.problems);
        EXPECT_TRUE(knownLexers.contains(file.lexer)) << str(file.lexer);
        EXPECT_FALSE(file.styles.isEmpty());
        EXPECT_TRUE(file.styles.contains(0)) << "the lexer's default style";
        // The plain-text language uses the null lexer and needs no keywords. Every other language
        // must fill keyword set 0.
        if (language.code == 9) {
            EXPECT_EQ(str(file.lexer), "null");
        } else {
            EXPECT_NE(str(file.lexer), "null");
            EXPECT_FALSE(file.keywords.value(0).trimmed().isEmpty()) << "keyword set 0";
        }
        // Everything is drawn on the editor's white background: no style may paint its
        // text in white on it.
        for (auto it = file.styles.cbegin(); it != file.styles.cend(); ++it) {
            // A style without a back colour is drawn on white, so its fore colour is compared
            // against white in that case.
            const QColor back = it.value().back.isValid() ? it.value().back : QColor(Qt::white);
            if (it.value().fore.isValid()) {
                EXPECT_NE(it.value().fore, back) << "style " << it.key();
            }
        }
    }
}

TEST(ShippedData, EveryLanguageStatesItsSixCommentMarkers) {
    // A language without a kind of comment says so with an empty marker; the
    // commands then tell the user instead of guessing.
    for (const LanguageFiles& language : kLanguages) {
        SCOPED_TRACE(language.sci);
        const SciPropertyFile file =
            loadSciPropertyFile(dataPath(QStringLiteral("Settings/sci/") + language.sci));
        // Every comment kind must be present even when it is empty, because an empty marker means
        // the language has no such comment.
        for (const char* kind : kSciCommentKinds)
            EXPECT_TRUE(file.comments.contains(QString::fromLatin1(kind))) << kind;
        const QString stream = file.comments.value(QStringLiteral("stream.start"));
        // A stream or box comment needs both its start and its end: both empty or both set.
        EXPECT_EQ(stream.isEmpty(), file.comments.value(QStringLiteral("stream.end")).isEmpty());
        EXPECT_EQ(file.comments.value(QStringLiteral("box.start")).isEmpty(),
                  file.comments.value(QStringLiteral("box.end")).isEmpty());
    }
    const SciPropertyFile cpp =
        loadSciPropertyFile(dataPath(QStringLiteral("Settings/sci/cpp.sci")));
    EXPECT_EQ(str(cpp.comments.value(QStringLiteral("block"))), "//");
    EXPECT_EQ(str(cpp.comments.value(QStringLiteral("box.middle"))), " *");
}

TEST(ShippedData, CaseBlindLexersGetLowerCaseKeywords) {
    // These lexers lower-case a word before looking it up, so a keyword written with a
    // capital letter would never be coloured.
    struct Sets {
        const char* lexer;
        QList<int> sets;
    };
    // The keyword sets that each case-blind lexer looks words up in. Each is checked for
    // upper-case letters.
    const Sets caseBlind[] = {
        {"vb", {0, 1, 2, 3}},
        {"vbscript", {0, 1, 2, 3}},
        {"pascal", {0}},
        {"hypertext", {0, 2, 4}}, // HTML, VBScript and PHP; JavaScript keeps its case
    };
    int checked = 0;
    for (const LanguageFiles& language : kLanguages) {
        const SciPropertyFile file =
            loadSciPropertyFile(dataPath(QStringLiteral("Settings/sci/") + language.sci));
        for (const Sets& rule : caseBlind) {
            if (file.lexer != QLatin1String(rule.lexer)) {
                continue;
            }
            for (int set : rule.sets) {
                const QString words = file.keywords.value(set);
                EXPECT_EQ(str(words), str(words.toLower())) << language.sci << " set " << set;
                // Only non-empty sets are counted, so a file that left a set empty does not pass
                // the threshold unnoticed.
                checked += words.isEmpty() ? 0 : 1;
            }
        }
    }
    // At least 10 non-empty sets must have been checked, so the loop cannot pass merely because no
    // file used these lexers.
    EXPECT_GE(checked, 10) << "vbnet, vbs, pascal, html and php were not all checked";
}

TEST(ShippedData, AbbreviationFilesParseCleanly) {
    for (const LanguageFiles& language : kLanguages) {
        SCOPED_TRACE(language.abbr);
        const QString path = dataPath(QStringLiteral("Settings/sci/data/") + language.abbr);
        ASSERT_TRUE(QFile::exists(path)) << str(path);
        const AbbreviationFile file = loadAbbreviationFile(path);
        EXPECT_TRUE(file.loaded);
        // A problem-free file has exactly one caret marker per abbreviation.
        EXPECT_TRUE(file.problems.isEmpty()) << describeProblems(file.problems);
        // Each shipped file must give at least three abbreviations.
        EXPECT_GE(file.abbreviations.size(), 3);
        for (const Abbreviation& abbreviation : file.abbreviations) {
            EXPECT_GE(abbreviation.caretOffset, 0) << str(abbreviation.name);
            // The caret may sit anywhere from before the first character up to just past the last
            // one.
            EXPECT_LE(abbreviation.caretOffset, abbreviation.expansion.size())
                << str(abbreviation.name);
        }
    }
}

TEST(ShippedData, FilterListHasAFilterPerLineEndingWithAllFiles) {
    QFile file(dataPath(QStringLiteral("Settings/filter.lst")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_FALSE(bytes.contains('\r')) << "the program writes its own files with LF";
    ASSERT_TRUE(bytes.endsWith('\n'));

    // The trailing '\n' is cut before splitting, so no empty last entry appears and each line must
    // be a real filter.
    const QStringList lines =
        QString::fromUtf8(bytes.left(bytes.size() - 1)).split(QLatin1Char('\n'));
    ASSERT_GE(lines.size(), 2);
    QSet<QString> wildcards;
    // A pattern is either "*" alone or "*." followed by letters, digits or underscores. Blanks,
    // extra dots and other wildcards fail.
    static const QRegularExpression wildcard(QStringLiteral("^\\*(\\.[A-Za-z0-9_]+)?$"));
    for (const QString& line : lines) {
        SCOPED_TRACE(str(line));
        const QStringList parts = line.split(QLatin1Char('|'));
        ASSERT_EQ(parts.size(), 2) << "description|pattern";
        EXPECT_FALSE(parts.at(0).trimmed().isEmpty());
        // The description must be non-empty and carry no blanks at either end.
        EXPECT_EQ(parts.at(0), parts.at(0).trimmed());
        const QStringList patterns = parts.at(1).split(QLatin1Char(';'));
        for (const QString& pattern : patterns) {
            EXPECT_TRUE(wildcard.match(pattern).hasMatch()) << str(pattern);
            wildcards.insert(pattern);
        }
    }
    // "All Files|*" must be the last filter.
    EXPECT_EQ(str(lines.last()), "All Files|*");

    // Every extension that opens as a language of its own can be picked in the dialogs.
    for (const char* extension :
         {"cpp", "c",   "h",   "hpp", "java", "d",    "cs",  "vb",  "vbn",   "pas", "pp",
          "js",  "vbs", "php", "ahk", "hs",   "html", "htm", "hta", "dhtml", "txt"}) {
        EXPECT_TRUE(wildcards.contains(QStringLiteral("*.") + QLatin1String(extension)))
            << extension;
    }
}

TEST(ShippedData, HelpIsRtfThatExplainsEveryVariable) {
    QFile file(dataPath(QStringLiteral("Help.rtf")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray rtf = file.readAll();
    ASSERT_TRUE(rtf.startsWith("{\\rtf1"));

    // RTF is 7-bit text whose groups must balance, closing only at the very end.
    int depth = 0;
    int closedAt = -1;
    // The loop tracks brace depth over the raw bytes and records where the outer group first
    // closes.
    for (int i = 0; i < rtf.size(); ++i) {
        const char c = rtf.at(i);
        EXPECT_LT(static_cast<unsigned char>(c), 0x80) << "byte " << i;
        if (c == '\\') {
            ++i; // an escaped brace or backslash is text
        } else if (c == '{') {
            ++depth;
        } else if (c == '}') {
            --depth;
            ASSERT_GE(depth, 0) << "byte " << i;
            if (depth == 0 && closedAt < 0) {
                closedAt = i;
            }
        }
    }
    EXPECT_EQ(depth, 0);
    // The first time depth returns to zero must be the last non-blank byte. An earlier close would
    // mean a second top-level group or text after the document.
    EXPECT_EQ(closedAt, rtf.trimmed().size() - 1) << "text after the document's last brace";

    const char* names[] = {
        "$(PRFCOMP)",        "$(ACTIVEFILE)",   "$(PRFDIRS)",      "$(PRFCLSPATHS)",
        "$(PRFSRCPATHS)",    "$(FILEHOME)",     "$(FILEXE)",       "$(ORBDIR)",
        "%USERPROFILE%",     "%WINDIR%",        "$(PRJCOMP)",      "$(CMPFILE)",
        "$(CMPFDIRS)",       "$(CMPFHOME)",     "$(PROJCLSPATHS)", "$(PROJSRCPATHS)",
        "$(CMPFCLSPATHS)",   "$(CMPFSRCPATHS)", "$(CMPFEXE)",      "$(PROJDIR)",
        "$(PROJBIN)",        "$(PROJSRC)",      "$(PROJINC)",      "$(PROJIMP)",
        "$(PROJDIRS)",       "$(ALLFILES)",     "$(PROJEXE)",      "Environment Variables",
        "ENV VAR NOT FOUND", "Use Short Paths"};
    for (const char* name : names) {
        EXPECT_TRUE(rtf.contains(name)) << name;
    }
    // Each compiler's command name must appear in the help text.
    for (const char* compiler : {"g++", "fpc", "javac", "ghc", "ldmd2", "mcs"}) {
        EXPECT_TRUE(rtf.contains(compiler)) << compiler;
    }
}

// The guide the program shows itself when no program reads RTF carries the
// same sections and variables as the RTF guide.
TEST(Guide, TheHtmlGuideHoldsWhatTheRtfGuideHolds) {
    QFile rtfFile(dataPath(QStringLiteral("Help.rtf")));
    QFile htmlFile(dataPath(QStringLiteral("Help.html")));
    ASSERT_TRUE(rtfFile.open(QIODevice::ReadOnly));
    ASSERT_TRUE(htmlFile.open(QIODevice::ReadOnly));
    // Help.rtf was checked above to be 7-bit, so reading it as Latin-1 loses nothing.
    const QString rtf = QString::fromLatin1(rtfFile.readAll());
    const QString page = QString::fromUtf8(htmlFile.readAll());
    // Collects capture group 1 of every match, in order, HTML-escaped. Both files go through the
    // same lambda, so their lists are compared in the same form.
    const auto all = [](const QString& text, const QString& pattern) {
        QStringList found;
        QRegularExpressionMatchIterator it = QRegularExpression(pattern).globalMatch(text);
        while (it.hasNext())
            found << it.next().captured(1).toHtmlEscaped();
        return found;
    };
    const QStringList headings =
        all(rtf, QStringLiteral(R"(\{\\b\\fs(?:36|28|22)(?:\\cf2)? ([^}]*)\})"));
    ASSERT_GE(headings.size(), 10);
    // The page's h1 to h3 headings must equal the RTF headings in number, text and order.
    EXPECT_EQ(all(page, QStringLiteral("<h[123]>(.*?)</h[123]>")), headings);
    // Variables are groups in font f1 holding either $(NAME) or %NAME% in capitals. Each must
    // appear inside code tags on the page.
    const QStringList variables = all(rtf, QStringLiteral(R"(\{\\f1 (\$\([A-Z]+\)|%[A-Z]+%)\})"));
    ASSERT_GE(variables.size(), 20);
    for (const QString& variable : variables)
        EXPECT_TRUE(page.contains("<code>" + variable + "</code>")) << variable.toStdString();
}

} // namespace
