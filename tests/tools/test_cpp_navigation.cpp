// The C/C++ look-ups on real files, the declaration search text and the web
// search address.

#include "support/TestAppFolder.h"
#include "tools/CppNavigation.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QUrl>
#include <QUrlQuery>

namespace {

using namespace CppNavigation;

TEST(CppNavigation, HeaderLookUpTriesTheIncludeFolderFirstThenTheDocumentsOwn) {
    // Each case: the files that exist (below the test folder), the include
    // folder ("" for none) and the header expected (empty: none).
    const struct {
        QStringList files;
        const char* includeDir;
        const char* expected;
    } cases[] = {
        {{"work/shape.h"}, "", "work/shape.h"},
        {{"inc/shape.hpp", "work/shape.h"}, "inc", "inc/shape.hpp"},
        {{"inc/shape.h", "inc/shape.hpp"}, "inc", "inc/shape.h"},
        {{"work/shape.H"}, "inc", "work/shape.H"},
        {{"work/shape.HPP"}, "", "work/shape.HPP"},
        {{"work/shape.hpp", "inc/shape"}, "inc", "inc/shape"},
        {{"work/shape.hpp"}, "missing", "work/shape.hpp"},
        {{"work/other.h", "work/Shape.h"}, "", ""},
        // A folder of that name is not a file.
        {{"work/shape.h/inside.txt"}, "", ""},
    };
    for (const auto& c : cases) {
        // A fresh folder for each case, so files written for earlier cases are never found.
        TestAppFolder app;
        app.write("work/shape.cpp", "int main() {}\n");
        for (const QString& file : c.files)
            app.write(file, "// header\n");
        // An empty C string stands for no folder, passed as a null QString.
        const QString include = *c.includeDir ? app.file(c.includeDir) : QString();
        const QString expected = *c.expected ? app.file(c.expected) : QString();
        // Going by the cases: the include folder is tried first and, when it lacks the header or
        // does not exist, the document's folder; in one folder .h wins over .hpp; a name without
        // extension counts; the extension may be upper case but the base name must match in case;
        // a folder named shape.h is passed over.
        EXPECT_EQ(FindHeaderFile(app.file("work/shape.cpp"), include), expected)
            << c.files.join(' ').toStdString();
    }
}

TEST(CppNavigation, SourceLookUpFindsCAndCppFiles) {
    const struct {
        QStringList files;
        const char* sourceDir;
        const char* expected;
    } cases[] = {
        {{"work/shape.cpp"}, "", "work/shape.cpp"},
        {{"work/shape.c", "work/shape.cpp"}, "", "work/shape.c"},
        {{"src/shape.CPP", "work/shape.c"}, "src", "src/shape.CPP"},
        {{"src/shape.cc"}, "src", ""},
    };
    for (const auto& c : cases) {
        TestAppFolder app;
        app.write("work/shape.h", "int area();\n");
        for (const QString& file : c.files)
            app.write(file, "int area() { return 1; }\n");
        const QString source = *c.sourceDir ? app.file(c.sourceDir) : QString();
        const QString expected = *c.expected ? app.file(c.expected) : QString();
        // Here .c wins over .cpp, the source folder comes first, and .cc is not looked for.
        EXPECT_EQ(FindSourceFile(app.file("work/shape.h"), source), expected)
            << c.files.join(' ').toStdString();
    }
}

TEST(CppNavigation, AFileWithoutExtensionIsPassedOverWhenItIsAProgramOrTheDocument) {
    TestAppFolder app;
    app.write("work/shape.cpp", "int main() {}\n");
    // What "g++ -o shape shape.cpp" leaves beside the source.
    const QString program = app.write("work/shape", "\x7f"
                                                    "ELF");
    QFile::setPermissions(program, QFile::permissions(program) | QFileDevice::ExeOwner);
    // With the owner's execute bit set, the file without extension is passed over and no header is
    // found.
    EXPECT_EQ(FindHeaderFile(app.file("work/shape.cpp"), QString()), QString());
    QFile::setPermissions(program, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // With only read and write for the owner, the same file becomes the header.
    EXPECT_EQ(FindHeaderFile(app.file("work/shape.cpp"), QString()), program);
    // A document without extension is not its own header.
    EXPECT_EQ(FindHeaderFile(program, QString()), QString());
}

TEST(CppNavigation, DeclarationSearchTextOfAFunctionHeader) {
    const struct {
        const char* line;
        const char* search;
    } cases[] = {
        {"int area() {", "int area("},
        {"  static   int area(int w, int h) // size", "static int area("},
        {"void Shape::draw(int x) {", "void draw(int x)"},
        {"void\tShape::draw(int x)", "void draw(int x)"},
        {"const char* Shape::name(int  a,  int b) const", "const char* name(int a, int b) const"},
        {"std::string Shape::label()", "std::string label()"},
        {"void Outer::Inner::f()", "void f()"},
        {"__fastcall TForm1::FormCreate(TObject *Sender)",
         "__fastcall FormCreate(TObject *Sender)"},
        {"int f(int);", ""},
        {"x = area();", ""},
        {"", ""},
    };
    // Going by the cases: class qualifiers, however nested, are dropped, runs of blanks and tabs
    // become single spaces, and a trailing const is kept; an unqualified name stops at its opening
    // bracket. A line ending in ';', a call or an empty line gives an empty string.
    for (const auto& c : cases)
        EXPECT_EQ(DeclarationSearchText(QString::fromUtf8(c.line)), QString::fromUtf8(c.search))
            << c.line;
}

TEST(CppNavigation, WebSearchAddressCarriesTheQuery) {
    const struct {
        const char* query;
        const char* encoded; // the q= value as sent
        const char* decoded; // what the search service reads
    } cases[] = {
        {"two words", "two+words", "two words"},
        {"QString", "QString", "QString"},
        {"c++ & <vector>", "c%2B%2B+%26+%3Cvector%3E", "c++ & <vector>"},
        {"a#b?c=d", "a%23b%3Fc%3Dd", "a#b?c=d"},
        {"größe", "gr%C3%B6%C3%9Fe", "größe"},
    };
    for (const auto& c : cases) {
        // Spaces go as '+', characters such as '+', '&', '<', '#', '?' and '=' are
        // percent-encoded, and other letters go as percent-encoded UTF-8 bytes.
        const QString address = WebSearchAddress(QString::fromUtf8(c.query));
        EXPECT_EQ(address, QStringLiteral("https://www.google.com/search?hl=en&q=") +
                               QString::fromUtf8(c.encoded) +
                               QStringLiteral("&btnG=Google+Search&meta="))
            << c.query;
        // StrictMode makes parsing fail on any character that a URL may not hold raw.
        const QUrl url(address, QUrl::StrictMode);
        ASSERT_TRUE(url.isValid()) << c.query;
        EXPECT_EQ(url.host(), QStringLiteral("www.google.com"));
        EXPECT_EQ(url.path(), QStringLiteral("/search"));
        QString q = QUrlQuery(url).queryItemValue(QStringLiteral("q"), QUrl::FullyEncoded);
        // FullyEncoded keeps the '+' of a space, so it becomes a space before percent-decoding;
        // done after, the decoded '+' signs of "c++" would become spaces too.
        q.replace(u'+', u' ');
        EXPECT_EQ(QUrl::fromPercentEncoding(q.toUtf8()), QString::fromUtf8(c.decoded)) << c.query;
    }
}

} // namespace
