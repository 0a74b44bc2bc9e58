#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// The line tests of the file structure view. Recognition is light on purpose:
// one line at a time, a few keywords, characters and comment rules per
// language family, no parsing. Each test takes the line by reference and, when
// it accepts it, leaves there the text shown in the tree; some tests also
// rewrite a line they refuse (said with each).

// True when the text starts with the word and the word is followed by the end
// of the text or a character that is not a letter: "if(" and "class:" begin
// with the words if and class, "classA" does not begin with class.
bool BeginsWithWord(QStringView text, QStringView word);

// A C-family function header: "int main(int argc)", "void Foo::bar()",
// "__fastcall TForm1::FormCreate(TObject *Sender)". The line becomes the
// header without comments and without the brace, normalised.
bool IsCFunctionLine(QString& line);

// Basic functions and subs. Both normalise the line first and keep that even
// when they refuse it; a trailing comment is cut after its apostrophe.
bool IsBasicFunctionLine(QString& line);
bool IsBasicSubLine(QString& line);

// A Pascal function or procedure with a parameter list.
bool IsPascalRoutineLine(QString& line);

// A line beginning with the word "class"; it becomes the class head without
// comments and without the brace, normalised. A refused line is unchanged.
bool IsClassLine(QString& line);

// A class member line without its comment, normalised; false for a line that
// is all comment.
bool StripComment(QString& line);

// Blanks and control characters removed from both ends.
QStringView TrimBlanks(QStringView text);

// The same tests on a view, giving the tree text of an accepted line. The
// structure trees use these: a refused line costs no copy.
namespace StructureLineTests {
std::optional<QString> cFunction(QStringView line);
std::optional<QString> pascalRoutine(QStringView line);
std::optional<QString> classHead(QStringView line);
std::optional<QString> member(QStringView line);
// The Basic parser's test: the function test, then the sub test on the line
// as the function test left it.
std::optional<QString> basicRoutine(QStringView line);
} // namespace StructureLineTests
