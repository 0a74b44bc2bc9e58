#include "platform/SettingsKeys.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

// Settings.INI keys are spelled once, in platform/SettingsKeys. These tests
// read every source file of the program and name the file and line of any
// other spelling.
//
// Matching every literal against every key would flag captions that happen
// to read like a key (the View toggle "Standard Toolbar", the "Charset"
// label, most editor check boxes), so two narrower rules apply:
// - a string literal in the section or key argument of a settings accessor
//   (SettingsStore's get and set methods, TOrbAPI's *INI methods);
// - a literal that reads like a section of Settings.INI that is no everyday
//   word ("MAIN", "OpenSave Dialogs", "ALL"). The language sections are left
//   out: "C++" or "PHP" also name the languages.

namespace {

struct Literal {
    QString text;
    int line = 0;
};

// A source file with its comments blanked and each string literal replaced
// by "N", its index in `literals`. Line breaks stay where they were.
struct ScannedSource {
    QString code;
    QVector<Literal> literals;
};

ScannedSource scan(const QString& text) {
    ScannedSource out;
    int line = 1;
    qsizetype i = 0;
    const qsizetype n = text.size();
    auto at = [&](qsizetype k) { return k < n ? text[k] : QChar(); };
    while (i < n) {
        const QChar c = text[i];
        if (c == u'/' && at(i + 1) == u'/') {
            while (i < n && text[i] != u'\n')
                ++i;
            continue;
        }
        if (c == u'/' && at(i + 1) == u'*') {
            i += 2;
            while (i < n && !(text[i] == u'*' && at(i + 1) == u'/')) {
                if (text[i] == u'\n') {
                    out.code += u'\n';
                    ++line;
                }
                ++i;
            }
            i += 2;
            out.code += u' ';
            continue;
        }
        if (c == u'\'') {
            out.code += c;
            for (++i; i < n && text[i] != u'\''; ++i) {
                if (text[i] == u'\\')
                    ++i;
            }
            out.code += u'\'';
            ++i;
            continue;
        }
        if (c == u'"') {
            Literal literal;
            literal.line = line;
            int breaks = 0;
            const bool raw = !out.code.isEmpty() && out.code.back() == u'R';
            if (raw) {
                // R"tag( ... )tag"
                const qsizetype open = text.indexOf(u'(', i);
                const QString close = u')' + text.mid(i + 1, open - i - 1) + u'"';
                const qsizetype end = text.indexOf(close, open);
                if (open < 0 || end < 0)
                    break;
                literal.text = text.mid(open + 1, end - open - 1);
                breaks = int(literal.text.count(u'\n'));
                i = end + close.size();
            } else {
                for (++i; i < n && text[i] != u'"'; ++i) {
                    if (text[i] == u'\\' && i + 1 < n)
                        ++i;
                    literal.text += text[i];
                }
                ++i;
            }
            out.code += u'"' + QString::number(out.literals.size()) + u'"';
            out.literals << literal;
            for (int b = 0; b < breaks; ++b)
                out.code += u'\n';
            line += breaks;
            continue;
        }
        if (c == u'\n')
            ++line;
        out.code += c;
        ++i;
    }
    return out;
}

// The first `count` arguments of the call whose '(' is at `open`.
QStringList leadingArguments(const QString& code, qsizetype open, int count) {
    QStringList arguments;
    QString current;
    int depth = 0;
    for (qsizetype i = open + 1; i < code.size() && arguments.size() < count; ++i) {
        const QChar c = code[i];
        if (c == u'(' || c == u'[' || c == u'{') {
            ++depth;
        } else if (c == u')' || c == u']' || c == u'}') {
            if (depth == 0) {
                arguments << current;
                break;
            }
            --depth;
        } else if (c == u',' && depth == 0) {
            arguments << current;
            current.clear();
            continue;
        }
        current += c;
    }
    return arguments;
}

// The section and key come first in every accessor of Settings.INI.
const QRegularExpression kAccessorCall(
    QStringLiteral("\\b(getBool|setBool|getInt|setInt|getString|setString|GetBoolINI|SetBoolINI|"
                   "GetIntINI|SetIntINI|GetStringINI|SetStringINI)\\s*\\("));
const QRegularExpression kLiteralMarker(QStringLiteral("\"(\\d+)\""));

struct Findings {
    QStringList problems;
    int accessorCalls = 0;
};

// Every spelling of a settings section or key in one file, as "file:line: why".
Findings findSpellings(const QString& shownPath, const QString& text) {
    Findings found;
    const ScannedSource source = scan(text);
    for (auto calls = kAccessorCall.globalMatch(source.code); calls.hasNext();) {
        const QRegularExpressionMatch call = calls.next();
        ++found.accessorCalls;
        const QStringList arguments = leadingArguments(source.code, call.capturedEnd() - 1, 2);
        for (const QString& argument : arguments) {
            const QRegularExpressionMatch marker = kLiteralMarker.match(argument);
            if (!marker.hasMatch())
                continue;
            const Literal& literal = source.literals[marker.captured(1).toInt()];
            found.problems << QStringLiteral("%1:%2: \"%3\" is given to %4 as a section or key; "
                                             "take it from platform/SettingsKeys")
                                  .arg(shownPath)
                                  .arg(literal.line)
                                  .arg(literal.text, call.captured(1));
        }
    }
    const QStringList sections = {SettingsKeys::kMain, SettingsKeys::kOpenSaveDialogs,
                                  SettingsKeys::kAllSection};
    for (const Literal& literal : source.literals) {
        if (sections.contains(literal.text))
            found.problems << QStringLiteral("%1:%2: \"%3\" names a section of Settings.INI; take "
                                             "it from platform/SettingsKeys")
                                  .arg(shownPath)
                                  .arg(literal.line)
                                  .arg(literal.text);
    }
    return found;
}

// Files that may spell what the rules look for, and why.
bool mayReadLikeSettings(const QString& relativePath) {
    static const QStringList owners = {
        // The one table.
        QStringLiteral("platform/SettingsKeys.h"),
        QStringLiteral("platform/SettingsKeys.cpp"),
        // Project files have a [MAIN] section of their own, kept by their owner.
        QStringLiteral("projects/ProjectServices.cpp"),
    };
    return owners.contains(relativePath);
}

TEST(SettingsKeysInOnePlace, TheRulesFlagKeysAndSectionsButNotCaptionsOrComments) {
    struct Case {
        const char* name;
        const char* code;
        int problems;
    };
    const Case cases[] = {
        {"key as a literal", "s.getInt(SettingsKeys::kMain, QStringLiteral(\"Zoom Level\"), 0);",
         1},
        {"section and key as literals", "api_.SetBoolINI(\"MAIN\", \"First Start Done\", true);",
         3},
        {"key built from a literal",
         "s.setString(kMain, QString::fromLatin1(\"Include\") + u' ' + dir, v);", 1},
        {"literal section on its own line", "const QString kMain =\n    QStringLiteral(\"MAIN\");",
         1},
        {"the other sections", "x(QLatin1String(\"OpenSave Dialogs\"), u\"ALL\");", 2},
        {"keys from the table",
         "s.getBool(SettingsKeys::kMain, SettingsKeys::kSaveTabSession, false);", 0},
        {"a value or default may be a literal",
         "s.setString(kMain, kStartupMacro, QStringLiteral(\"NONE\"));", 0},
        {"a caption that reads like a key",
         "{\"mnuStandardToolbar\", \"Standard Toolbar\", SettingsKeys::kStandardToolbar};", 0},
        {"comments may name them", "// [MAIN] \"Zoom Level\"\n/* \"MAIN\" */ int a;", 0},
        {"quotes inside literals and characters",
         "f('\"', \"a \\\"MAIN\\\" b\"); s.getInt(kMain, k, '\"');", 0},
        {"a longer text that holds a section", "m(QStringLiteral(\"MAIN window\"));", 0},
    };
    for (const Case& c : cases) {
        const Findings found = findSpellings(QStringLiteral("x.cpp"), QString::fromUtf8(c.code));
        EXPECT_EQ(found.problems.size(), c.problems) << c.name << "\n"
                                                     << found.problems.join(u'\n').toStdString();
    }
    const Findings found = findSpellings(QStringLiteral("shell/A.cpp"),
                                         QStringLiteral("int a;\n\nb.getInt(kMain, \"Left\", 2);"));
    EXPECT_EQ(found.problems,
              QStringList(QStringLiteral("shell/A.cpp:3: \"Left\" is given to getInt as a section "
                                         "or key; take it from platform/SettingsKeys")));
}

TEST(SettingsKeysInOnePlace, NoSourceFileSpellsASettingsKeyOrSection) {
    const QDir root(QStringLiteral(ORBIDE_SOURCE_DIR));
    ASSERT_TRUE(root.exists()) << ORBIDE_SOURCE_DIR;
    QStringList problems;
    int files = 0;
    int accessorCalls = 0;
    QDirIterator it(root.path(), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = root.relativeFilePath(path);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        ++files;
        if (mayReadLikeSettings(relative))
            continue;
        const Findings found =
            findSpellings(QStringLiteral("src/") + relative, QString::fromUtf8(file.readAll()));
        problems << found.problems;
        accessorCalls += found.accessorCalls;
    }
    // A rule that finds no accessor at all is reading the wrong tree.
    EXPECT_GT(files, 100);
    EXPECT_GT(accessorCalls, 40);
    EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
}

} // namespace
