// The line tests of the file structure view and the two trees built from a
// text: C family, Basic, Pascal, classes with their sections and members, and
// the comment skipping of each parser.

#include "documents/LanguageTable.h"
#include "documents/StructureLines.h"
#include "documents/StructureTrees.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// A line, whether the test accepts it and the text it leaves in the line (the
// tree's caption when accepted).
struct LineCase {
    const char* line;
    bool accepted;
    const char* after;
};

// The tested function may rewrite the line in place, so both its answer and the text it leaves are
// compared.
void checkLineTest(const std::function<bool(QString&)>& test,
                   std::initializer_list<LineCase> cases) {
    for (const LineCase& c : cases) {
        QString line = QString::fromUtf8(c.line);
        EXPECT_EQ(test(line), c.accepted) << c.line;
        EXPECT_EQ(line, QString::fromUtf8(c.after)) << c.line;
    }
}

// The word must start at the first character and be followed by the end or a non-letter. A digit
// or underscore ends the word, an accented letter does not, and a leading blank fails. The word
// may itself end in punctuation, as "public:" does.
TEST(StructureLines, BeginsWithWordNeedsANonLetterAfterTheWord) {
    const struct {
        const char* text;
        const char* word;
        bool begins;
    } cases[] = {
        {"if(x)", "if", true},           {"class:", "class", true},
        {"classA", "class", false},      {"if", "if", true},
        {"for x", "for", true},          {"fo", "for", false},
        {"class_x", "class", true},      {"class1", "class", true},
        {" class A", "class", false},    {"public: int x;", "public:", true},
        {"publicity", "public:", false}, {"classé", "class", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BeginsWithWord(QString::fromUtf8(c.text), QString::fromUtf8(c.word)), c.begins)
            << c.text << " / " << c.word;
}

// The C test changes only the lines it accepts. An accepted line loses comments and any body from
// its brace on, its blank runs become one blank, and blanks are dropped before and after "(",
// after "," and after ">", as the template row shows. A rejected line keeps its text. A blank
// before "(" rejects "int f (int a)" but not the blank-padded main header.
TEST(StructureLines, CFamilyFunctionHeaders) {
    checkLineTest(
        IsCFunctionLine,
        {
            {"int main(int argc, char *argv[])", true, "int main(int argc, char *argv[])"},
            {"main(int argc)", false, "main(int argc)"},
            {"int f (int a)", false, "int f (int a)"},
            {"void Foo::bar()", true, "void Foo::bar()"},
            {"if (x)", false, "if (x)"},
            {"int x = f(y);", false, "int x = f(y);"},
            {"__fastcall TForm1::FormCreate(TObject *Sender)", true,
             "__fastcall TForm1::FormCreate(TObject *Sender)"},
            {"template <class T> T max(T a, T b)", true, "template <class T>T max(T a,T b)"},
            {"int f(int);", false, "int f(int);"},
            // Comments and the brace are cut off, blanks normalised.
            {"  int   main ( )\t{", true, "int main()"},
            {"int area() { return w * h; }", true, "int area()"},
            {"void f() // note", true, "void f()"},
            {"void f() /* note */ {", true, "void f()"},
            {"// int commented()", false, "// int commented()"},
            {"/* int commented() */", false, "/* int commented() */"},
            // Keywords, assignments, streams, members and pointers.
            {"else if (x)", false, "else if (x)"},
            {"while(running)", false, "while(running)"},
            {"switch (c) {", false, "switch (c) {"},
            {"for (int i = 0; i < n; ++i)", false, "for (int i = 0; i < n; ++i)"},
            {"foreach (x in y)", false, "foreach (x in y)"},
            {"catch (Error e)", false, "catch (Error e)"},
            {"bool operator==(const A& o)", false, "bool operator==(const A& o)"},
            {"std::cout << f(x)", false, "std::cout << f(x)"},
            {"int a.b(c)", false, "int a.b(c)"},
            {"auto p->run(x)", false, "auto p->run(x)"},
            {"int ifdef(x)", true, "int ifdef(x)"},
            // The parentheses must balance.
            {"int f(int a,", false, "int f(int a,"},
            {"", false, ""},
            // Other first characters need a calling convention.
            {"_cdecl int f(int a)", true, "_cdecl int f(int a)"},
            {"*  _pascal  g(void)", true, "* _pascal g(void)"},
            {"~Foo()", false, "~Foo()"},
            {"_private_helper(int x)", false, "_private_helper(int x)"},
            {"}", false, "}"},
            {"#include <x>", false, "#include <x>"},
        });
}

// Unlike the C test, the Basic tests normalise lines they reject as well: "End   Function" loses
// its blank run and "x = Compute(1)" becomes "x= Compute(1)". An accepted line keeps its comment
// apostrophe at the end. A function line needs parentheses, and any letter case passes.
TEST(StructureLines, BasicFunctionsAndSubs) {
    checkLineTest(IsBasicFunctionLine,
                  {
                      {"Public Function Foo(ByVal x As Integer) ' note", true,
                       "Public Function Foo(ByValx As Integer)'"},
                      {"' Function Foo()", false, "' Function Foo()"},
                      {"x' Function Foo()", false, "x' Function Foo()"},
                      {"Function NoParameters", false, "Function NoParameters"},
                      {"  End   Function", false, "End Function"},
                      {"x = Compute(1)", false, "x= Compute(1)"},
                      {"private function lower(a)", true, "private function lower(a)"},
                      // The function test normalises a sub line it refuses.
                      {"Sub  Main(args)", false, "Sub Main(args)"},
                  });
    // Lines beginning with an apostrophe are rejected and left as they are.
    checkLineTest(IsBasicSubLine,
                  {
                      {"Private Sub Button1_Click(sender As Object, e As EventArgs)", true,
                       "Private Sub Button1_Click(sender As Object,e As EventArgs)"},
                      {"Sub Main() ' start", true, "Sub Main()'"},
                      {"'Sub Main()", false, "'Sub Main()"},
                      {"End Sub", false, "End Sub"},
                      // "SUB" anywhere in the upper-cased line.
                      {"x = Subtract(a)", true, "x= Subtract(a)"},
                  });
}

// Either keyword passes in any case, but parentheses are needed, so "procedure Foo;" fails. A line
// opened by a brace comment and an assignment calling a function are both rejected unchanged.
TEST(StructureLines, PascalRoutines) {
    checkLineTest(IsPascalRoutineLine,
                  {
                      {"procedure TForm1.Button1Click(Sender: TObject);", true,
                       "procedure TForm1.Button1Click(Sender: TObject);"},
                      {"procedure Foo;", false, "procedure Foo;"},
                      {"function Add(a, b: Integer): Integer;", true,
                       "function Add(a, b: Integer): Integer;"},
                      {"FUNCTION Loud(x)", true, "FUNCTION Loud(x)"},
                      {"  Procedure   Spaced( x )", true, "Procedure Spaced(x )"},
                      {"x := Func(1);", false, "x := Func(1);"},
                      {"{ function Foo(x) }", false, "{ function Foo(x) }"},
                      // Cut before a brace comment; the blank before the brace
                      // goes with the two-place look-ahead.
                      {"function Foo(x: Integer): Integer; { note }", true,
                       "function Foo(x: Integer): Integer;"},
                      {"Writeln(x)", false, "Writeln(x)"},
                  });
}

// Only a line starting with "class" as a whole word at the first column is a class head. The
// caption is cut at a comment or brace, and the blank before ":" is dropped. StripComment rejects
// a line that is all comment and leaves it as it is. Otherwise it drops the comment and collapses
// blanks.
TEST(StructureLines, ClassHeadsAndMembers) {
    checkLineTest(IsClassLine, {
                                   {"class Foo : public Bar {", true, "class Foo: public Bar"},
                                   {"class Foo // note", true, "class Foo"},
                                   {"class Foo /* note */ {", true, "class Foo"},
                                   // A one-letter name before a blank goes with the look-ahead.
                                   {"class A {};", true, "classA"},
                                   {"class Area {};", true, "class Area"},
                                   {"class:", true, "class:"},
                                   {"classA", false, "classA"},
                                   {"  class Indented", false, "  class Indented"},
                                   {"struct S {", false, "struct S {"},
                               });
    checkLineTest(StripComment, {
                                    {"int x;", true, "int x;"},
                                    {"int  x; // count", true, "int x;"},
                                    {"void f(); /* later */", true, "void f();"},
                                    {"// all comment", false, "// all comment"},
                                    {"/* all comment */", false, "/* all comment */"},
                                });
}

// ---------------------------------------------------------------------------------
// Trees

QStringList captions(const StructureTree& tree) {
    // Captions in the tree's flat order, which visits a node's children before the next root.
    QStringList all;
    for (int number : tree.flatOrder())
        all << tree.node(number).caption;
    return all;
}

QStringList children(const StructureTree& tree, int number) {
    QStringList all;
    // A negative number asks for the roots instead of a node's children.
    const QList<int>& list = number < 0 ? tree.roots() : tree.node(number).children;
    for (int child : list)
        all << tree.node(child).caption;
    return all;
}

StructureTree functions(const char* text, int language, QStringList* lines = nullptr) {
    // Callers that do not want the matched source lines still have to hand the builder a list.
    QStringList ignored;
    return BuildFunctionStructure(StructureText(QString::fromUtf8(text)), language,
                                  lines ? *lines : ignored);
}

TEST(StructureTrees, FunctionsAreListedUnderTheRootWithTheirSourceLines) {
    QStringList lines;
    // CRLF endings are used on purpose. "int f(int);" is a prototype and gives no node.
    const StructureTree tree = functions("#include <cstdio>\r\n"
                                         "\r\n"
                                         "int square(int x) {\r\n"
                                         "    return x * x;\r\n"
                                         "}\r\n"
                                         "int f(int);\r\n"
                                         "  void   Shape::draw ( ) // paints\r\n"
                                         "{\r\n",
                                         LanguageCode::Cpp, &lines);
    // The root "Functions" comes first, then the normalised captions.
    EXPECT_EQ(captions(tree),
              QStringList({"Functions", "int square(int x)", "void Shape::draw()"}));
    // Unlike the captions, the collected lines are the raw text, with indentation and comments
    // kept.
    EXPECT_EQ(lines, QStringList({"int square(int x) {", "  void   Shape::draw ( ) // paints"}));
    ASSERT_EQ(tree.roots().size(), 1);
    const StructureNode& second = tree.node(tree.node(tree.roots()[0]).children[1]);
    EXPECT_EQ(second.sourceLine, 6);
    EXPECT_EQ(second.image, StructureImage::Entry);
}

// Each row pairs a language with a line another parser would accept. "Sub(x)" under Cpp, the C
// header under VBNet and under Pascal, all give no node. The Cpp, Java and D roots take their own
// image, and the rest take Entry.
TEST(StructureTrees, EachLanguageHasItsParserAndRootImage) {
    const struct {
        int language;
        const char* text;
        QStringList functions;
        int rootImage;
    } cases[] = {
        {LanguageCode::Cpp, "int f(int a)\nSub(x)\n", {"int f(int a)"}, StructureImage::Cpp},
        {LanguageCode::Java,
         "public void run(int a) {\n",
         {"public void run(int a)"},
         StructureImage::Java},
        {LanguageCode::D,
         "void main(string[] args)\n",
         {"void main(string[] args)"},
         StructureImage::D},
        {LanguageCode::JavaScript, "function go(a) {\n", {"function go(a)"}, StructureImage::Entry},
        {LanguageCode::PHP, "function go($a) {\n", {"function go($a)"}, StructureImage::Entry},
        {LanguageCode::VBNet,
         "Sub Main(args)\nint f(int a)\n",
         {"Sub Main(args)"},
         StructureImage::Entry},
        {LanguageCode::VBScript, "Function Go(a)\n", {"Function Go(a)"}, StructureImage::Entry},
        {LanguageCode::Pascal,
         "procedure Run(x: Integer);\nint f(int a)\n",
         {"procedure Run(x: Integer);"},
         StructureImage::Entry},
        // C# and the others have no parser: the root alone.
        {LanguageCode::CSharp, "public void Run(int a) {\n", {}, StructureImage::Entry},
        {LanguageCode::PlainText, "int f(int a)\n", {}, StructureImage::Entry},
        {LanguageCode::Haskell, "int f(int a)\n", {}, StructureImage::Entry},
    };
    for (const auto& c : cases) {
        const StructureTree tree = functions(c.text, c.language);
        ASSERT_EQ(tree.roots().size(), 1) << c.language;
        EXPECT_EQ(tree.node(tree.roots()[0]).image, c.rootImage) << c.language;
        EXPECT_EQ(children(tree, tree.roots()[0]), c.functions) << c.language;
    }
    // Of the two languages checked, only Cpp has a class parser.
    EXPECT_EQ(functionParserOf(LanguageCode::CSharp), FunctionParser::None);
    EXPECT_TRUE(hasClassParser(LanguageCode::Cpp));
    EXPECT_FALSE(hasClassParser(LanguageCode::Java));
}

// Each row pairs a text with the functions expected from it.
TEST(StructureTrees, BlockCommentsAreSkippedByTheirParsers) {
    const struct {
        int language;
        const char* text;
        QStringList functions;
    } cases[] = {
        // A three-line comment: its lines are not examined.
        {LanguageCode::Cpp,
         "/* int commented(int a)\n   int alsoCommented(int b)\n*/\nint after(int c)\n",
         {"int after(int c)"}},
        // The lines right after the closing one are skipped while they hold "*/".
        {LanguageCode::Cpp,
         "/* one line */\nint skipped() /* x */\nint listed()\n",
         {"int listed()"}},
        {LanguageCode::Cpp, "   /* indented\nint inside()\n */ int f()\nint g()\n", {"int g()"}},
        // A comment never closed ends the examination.
        {LanguageCode::Cpp, "int first()\n/* open\nint never()\n", {"int first()"}},
        {LanguageCode::Pascal,
         "{ procedure Hidden(x);\n}\nprocedure Shown(x);\n{ open\nprocedure Gone(y);\n",
         {"procedure Shown(x);"}},
        // Pascal ignores "/*" and Basic skips nothing.
        {LanguageCode::Pascal, "/*\nprocedure Seen(x);\n*/\n", {"procedure Seen(x);"}},
        {LanguageCode::VBNet, "/*\nSub Seen(x)\n*/\n", {"Sub Seen(x)"}},
    };
    for (const auto& c : cases) {
        const StructureTree tree = functions(c.text, c.language);
        EXPECT_EQ(children(tree, tree.roots()[0]), c.functions) << c.text;
    }
}

TEST(StructureTrees, ClassesListSectionsMembersAndNestedClasses) {
    // Neither the global nor the trailing declaration is listed, and neither is the commented
    // member. "void f() { return; }" gives no member node.
    const StructureTree tree =
        BuildClassStructure(StructureText(QStringLiteral("int global;\n"
                                                         "class Foo : public Bar {\n"
                                                         "    int early;\n"
                                                         "public:\n"
                                                         "    int x;\n"
                                                         "    void f() { return; }\n"
                                                         "    /* int commented;\n"
                                                         "    */\n"
                                                         "    class Inner {\n"
                                                         "        int y;\n"
                                                         "    };\n"
                                                         "private:\n"
                                                         "    int z; // note\n"
                                                         "};\n"
                                                         "int after;\n")));
    EXPECT_EQ(captions(tree),
              QStringList({"class Foo: public Bar", "public", "int x;", "class Inner", "private",
                           "int z;", "int early;", "int y;"}));
    // Members before the first access label are roots of their own.
    EXPECT_EQ(children(tree, -1), QStringList({"class Foo: public Bar", "int early;", "int y;"}));
    const int foo = tree.roots()[0];
    EXPECT_EQ(children(tree, foo), QStringList({"public", "class Inner", "private"}));
    // Classes, nested ones included, take the Class image.
    EXPECT_EQ(tree.node(foo).image, StructureImage::Class);
    EXPECT_EQ(tree.node(foo).sourceLine, 1);
    const int inner = tree.node(foo).children[1];
    EXPECT_EQ(tree.node(inner).image, StructureImage::Class);
    EXPECT_EQ(tree.node(tree.node(foo).children[0]).image, StructureImage::Entry);
    EXPECT_EQ(tree.node(tree.node(foo).children[0]).sourceLine, 3);
    // Flat indexes follow the tree's own order.
    EXPECT_EQ(tree.flatIndexes()[inner], 3);
}

TEST(StructureTrees, ClassBodiesEndAtTheFirstLineWithBraceSemicolon) {
    const struct {
        const char* text;
        QStringList roots;
        QStringList all;
    } cases[] = {
        // A nested class at the line start is examined again as a root.
        {"class Outer {\nclass Inner {\npublic:\nint y;\n};\n};\n",
         {"class Outer", "class Inner"},
         {"class Outer", "class Inner", "public", "int y;", "class Inner", "public", "int y;"}},
        // Written on one line, a class takes the next lines up to "};" as its body.
        {"class Aa {};\nint a;\nclass Bb {\npublic:\nint b;\n};\n",
         {"class Aa", "int a;", "class Bb"},
         {"class Aa", "class Bb", "public", "int b;", "int a;", "class Bb", "public", "int b;"}},
        // A declaration has no body.
        {"class Later;\nclass Real {\nint r;\n};\n",
         {"class Real", "int r;"},
         {"class Real", "int r;"}},
        // Every section label gives a node; a body never closed ends with the text.
        {"class Cc {\npublic:\nint a;\npublic:\nint b;\nprotected:\nint c;\n",
         {"class Cc"},
         {"class Cc", "public", "int a;", "public", "int b;", "protected", "int c;"}},
        {"", {}, {}},
    };
    // The roots are compared in their own order, and then all captions in flat order.
    for (const auto& c : cases) {
        const StructureTree tree = BuildClassStructure(StructureText(QString::fromUtf8(c.text)));
        EXPECT_EQ(children(tree, -1), c.roots) << c.text;
        EXPECT_EQ(captions(tree), c.all) << c.text;
    }
}

// Classes that are never closed nest each one under the one before; each is
// also a root with all that follow. Deep nesting must not exhaust the stack,
// and the tree stops growing before the lists become quadratic.
TEST(StructureTrees, UnclosedClassesNestDeeplyWithinABound) {
    // 20000 unclosed heads: deep enough that a recursive builder could overflow the stack.
    QString text;
    const int depth = 20000;
    for (int i = 0; i < depth; ++i)
        text += QStringLiteral("class C%1 {\n").arg(i);
    const StructureTree tree = BuildClassStructure(StructureText(text));
    ASSERT_FALSE(tree.roots().isEmpty());
    int number = tree.roots()[0];
    int levels = 1;
    // Follows each first child down to count the nesting levels.
    while (!tree.node(number).children.isEmpty()) {
        number = tree.node(number).children[0];
        ++levels;
    }
    EXPECT_EQ(levels, depth);
    // If each of the 20000 roots carried its whole chain, there would be about 20000 × 20001 / 2 ≈
    // 200 million nodes. The bound of 300000 is far below that.
    EXPECT_LT(tree.size(), 300000);
    EXPECT_GT(tree.roots().size(), 1);
}

} // namespace
