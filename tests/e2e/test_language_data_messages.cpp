// What the user hears about the language data files (.sci, .abbr): a problem
// once, with its lines; a missing abbreviation file not at all.

#include "MainWindowFixture.h"

#include <QFile>

namespace {

struct LanguageDataTest : MainWindowTest {
    // Appends lines to a shipped data file; gives the number of its first new line.
    int append(const QString& relative, const QByteArray& lines) const {
        const QByteArray old = app.read(relative);
        app.write(relative, old + lines);
        return int(old.count('\n')) + 1;
    }
};

TEST_F(LanguageDataTest, ProblemsOfADataFileAreShownOnceListingTheirLines) {
    const int sciLine = append("Settings/sci/cpp.sci", "bogus\nstyle.250=blink\n");
    const int abbrLine = append("Settings/sci/data/cpp.abbr", "no equals sign\n");
    const QString sci = app.file("Settings/sci/cpp.sci");
    const QString abbr = app.file("Settings/sci/data/cpp.abbr");

    start({file("a.cpp"), file("b.cpp")});
    docs().OpenDocument(file("c.cpp"));
    docs().ActivateDocument(0, true);

    QStringList shown = prompter.messageTexts();
    shown.sort();
    QStringList expected = {
        sci + " has lines that cannot be used; they are ignored:\n" +
            QStringLiteral("Line %1: expected key=value\n").arg(sciLine) +
            QStringLiteral("Line %1: unknown style attribute \"blink\"").arg(sciLine + 1),
        abbr + " has lines that cannot be used; they are ignored:\n" +
            QStringLiteral("Line %1: expected name=expansion").arg(abbrLine)};
    expected.sort();
    EXPECT_EQ(shown, expected);
    for (const ScriptedPrompter::Shown& message : prompter.shown())
        EXPECT_EQ(message.icon, PromptIcon::Warning);
}

} // namespace
