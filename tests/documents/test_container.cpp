// The document container: the language table, the editor set-up from the .sci
// files and the preferences, abbreviations, key, mouse and wheel input,
// bookmarks, the editing operations and exact text in and out.

#include "documents/LanguageTable.h"
#include "documents/ui/Container.h"
#include "documents/ui/StructureTreeView.h"
#include "platform/ScriptedPrompter.h"
#include "platform/SettingsStore.h"
#include "platform/TextFile.h"
#include "support/EditorQueries.h"
#include "support/TestAppFolder.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTreeView>
#include <QWheelEvent>
#include <QWidget>

#include <memory>
#include <string>

namespace {

using Sci = QsciScintillaBase;
using namespace editor_queries;

// Scintilla keeps colours as 0xBBGGRR.
long bgr(int r, int g, int b) {
    // For example, bgr(0xFB, 0xE3, 0xE3) is 0xFB | 0xE300 | 0xE30000 = 0xE3E3FB.
    return long(r) | (long(g) << 8) | (long(b) << 16);
}

// Both events go through sendEvent, so the editor has handled them before this returns. A single
// call therefore counts as two key events for anything that listens to both.
void pressKey(QWidget* target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
              const QString& text = QString()) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QCoreApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QCoreApplication::sendEvent(target, &release);
}

// One press and release for each UTF-16 unit, each carrying that character as its text, much as
// typing it would.
void typeText(QWidget* target, const QString& text) {
    for (QChar ch : text)
        pressKey(target, ch.unicode(), Qt::NoModifier, QString(ch));
}

// The events go to the viewport, where a Qt scroll area receives mouse input. The press names the
// button as held; the release holds no buttons.
void clickAt(OrbEditor* editor, Qt::MouseButton button, const QPoint& point) {
    QWidget* viewport = editor->viewport();
    const QPointF global = viewport->mapToGlobal(QPointF(point));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(point), global, button, button,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(point), global, button, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &release);
}

// Sends a vertical angle delta of the given size at a fixed point inside the viewport, with no
// pixel delta and no scroll phase.
void turnWheel(OrbEditor* editor, int delta, Qt::KeyboardModifiers modifiers) {
    QWidget* viewport = editor->viewport();
    const QPointF point(50, 50);
    QWheelEvent wheel(point, viewport->mapToGlobal(point), QPoint(), QPoint(0, delta), Qt::NoButton,
                      modifiers, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(viewport, &wheel);
}

// The middle of the character at a position, in viewport coordinates.
QPoint pointOfPosition(OrbEditor* editor, int position) {
    // The +2 moves from the character's left edge into the character, and half the line height
    // moves to the middle of the line.
    const long x = editor->SendScintilla(Sci::SCI_POINTXFROMPOSITION, 0UL, long(position));
    const long y = editor->SendScintilla(Sci::SCI_POINTYFROMPOSITION, 0UL, long(position));
    const long height = editor->SendScintilla(Sci::SCI_TEXTHEIGHT, 0L);
    return QPoint(int(x) + 2, int(y + height / 2));
}

int positionOfLine(OrbEditor* editor, int line) {
    return int(editor->SendScintilla(Sci::SCI_POSITIONFROMLINE, line));
}

int caretOf(OrbEditor* editor) {
    return int(editor->SendScintilla(Sci::SCI_GETCURRENTPOS));
}

int anchorOf(OrbEditor* editor) {
    return int(editor->SendScintilla(Sci::SCI_GETANCHOR));
}

QString defaultFontName(OrbEditor* editor) {
    char name[128] = {};
    // Style 32 is Scintilla's default style. The buffer is zeroed, so a name shorter than 127
    // bytes always ends with a NUL.
    editor->SendScintilla(Sci::SCI_STYLEGETFONT, 32UL, static_cast<void*>(name));
    return QString::fromUtf8(name);
}

// The message text must match character for character.
const QString kHtmlMessage =
    QStringLiteral("HTML is currentlly not supported but it will be in the near future.");

// The panel has a fixed size so that geometry checks are predictable. settings writes to the
// settings file of the same folder the containers get, which is how a test's values reach a
// container.
struct ContainerTest : ::testing::Test {
    TestAppFolder app;
    ScriptedPrompter prompter;
    SettingsStore settings{app.settingsFile()};
    QWidget panel;
    QWidget functionsPage;
    QWidget classesPage;

    ContainerTest() { panel.resize(800, 600); }

    // No icons are given, and each container's trees go onto the two fixture pages.
    std::unique_ptr<Container> make(int code) {
        return std::make_unique<Container>(&panel, code, QList<QIcon>(), &functionsPage,
                                           &classesPage, AppFolders(app.path()), prompter);
    }

    // A container whose editor is on screen (offscreen), so that points and
    // positions can be mapped.
    std::unique_ptr<Container> makeShown(int code) {
        // Language and preferences are applied before the editor is shown, and processEvents then
        // lets layout finish so that positions map to real points.
        auto container = make(code);
        container->ApplyLanguageSetup();
        container->ApplyEditorPreferences();
        container->Editor->show();
        panel.show();
        QCoreApplication::processEvents();
        return container;
    }
};

// ---------------------------------------------------------------------------------
// Language table

TEST(LanguageTable, CodeFromPathByUpperCasedExtension) {
    const struct {
        const char* path;
        int code;
    } cases[] = {
        {"/w/a.h", LanguageCode::Cpp},
        {"/w/b.HPP", LanguageCode::Cpp},
        {"/w/x.CpP", LanguageCode::Cpp},
        {"/w/y.c", LanguageCode::Cpp},
        {"/w/c.py", LanguageCode::PlainText},
        {"/w/d.txt", LanguageCode::PlainText},
        {"/w/README", LanguageCode::PlainText},
        {"/w/trailing.", LanguageCode::PlainText},
        {"/w/Main.java", LanguageCode::Java},
        {"/w/m.d", LanguageCode::D},
        {"/w/archive.tar.cs", LanguageCode::CSharp},
        {"/w/f.vbn", LanguageCode::VBNet},
        {"/w/f.VB", LanguageCode::VBNet},
        {"/w/p.pas", LanguageCode::Pascal},
        {"/w/p.pp", LanguageCode::Pascal},
        {"/w/s.js", LanguageCode::JavaScript},
        {"/w/s.Vbs", LanguageCode::VBScript},
        {"/w/i.php", LanguageCode::PHP},
        {"/w/k.ahk", LanguageCode::AHK},
        {"/w/h.hs", LanguageCode::Haskell},
        {"/w/i.htm", LanguageCode::HTML},
        {"/w/i.HTML", LanguageCode::HTML},
        {"/w/i.hta", LanguageCode::HTML},
        {"/w/i.dhtml", LanguageCode::HTML},
        // The dot of a folder name does not make an extension of the file.
        {"/w/lib.d/README", LanguageCode::PlainText},
    };
    // The last dot in the file name picks the extension, which is compared upper-cased.
    // "archive.tar.cs" is therefore C#, and ".py" gives plain text.
    for (const auto& c : cases)
        EXPECT_EQ(LanguageCodeFromPath(QString::fromUtf8(c.path)), c.code) << c.path;
    // A path with no extension gives "0", and a double extension gives only its last part,
    // upper-cased.
    EXPECT_EQ(languageExtension(QStringLiteral("/w/README")), QStringLiteral("0"));
    EXPECT_EQ(languageExtension(QStringLiteral("/w/a.tar.gz")), QStringLiteral("GZ"));
}

TEST(LanguageTable, WhatHangsOnEachCode) {
    const struct {
        int code;
        const char* lexerLanguage;
        const char* menuItem;
        const char* section;
        const char* category;
        bool loads;
    } rows[] = {
        {0, "C++/C", "mnuCPPSyntax", "C++", "C++", true},
        {1, "Java", "mnuJavaSyntax", "JAVA", "Java", true},
        {2, "D", "mnuDSyntax", "D", "D", true},
        {3, "C#", "mnuCSSyntax", "C#", "C#", true},
        {4, "VB.NET", "mnuVBNetSyntax", "VB.NET", "VB.NET", true},
        {5, "Pascal", "mnuPascalSyntax", "PASCAL", "Pascal", true},
        {6, "JavaScript", "mnuJavaScriptSyntax", "JavaScript", "JavaScript", true},
        {7, "VBScript", "mnuVBScriptSyntax", "VBScript", "VBScript", true},
        {8, "PHP", "mnuPHPSyntax", "PHP", "PHP", true},
        {9, "null", "mnuPlainTextSyntax", "Plain Text", "Other", true},
        {10, "HTML", "mnuPlainTextSyntax", "", "", true},
        {13, "AHK", "mnuPlainTextSyntax", "", "", true},
        {15, "Haskell", "mnuPlainTextSyntax", "HASKELL", "Haskell", true},
        {16, "", "mnuPlainTextSyntax", "PYTHON", "", false},
        {12, "", "mnuPlainTextSyntax", "", "", false},
    };
    // Codes 10 and 13 have neither a preference section nor a category. Codes 16 and 12 load no
    // properties, and plain text's lexer is "null".
    for (const auto& r : rows) {
        const LanguageInfo& info = languageInfo(r.code);
        SCOPED_TRACE(r.code);
        EXPECT_EQ(info.lexerLanguage, QString::fromUtf8(r.lexerLanguage));
        EXPECT_EQ(info.syntaxMenuObjectName, QString::fromUtf8(r.menuItem));
        EXPECT_EQ(info.preferenceSection, QString::fromUtf8(r.section));
        EXPECT_EQ(info.filesByTypeCategory, QString::fromUtf8(r.category));
        EXPECT_EQ(info.loadsProperties, r.loads);
    }
    // With no lexer name Java gets "cpp"; a name that is given is returned in place of it.
    EXPECT_EQ(scintillaLexerFor(LanguageCode::Java, QString()), QStringLiteral("cpp"));
    EXPECT_EQ(scintillaLexerFor(LanguageCode::Java, QStringLiteral("d")), QStringLiteral("d"));
}

TEST(LanguageTable, SyntaxMenuInMenuOrder) {
    QStringList captions;
    QList<int> codes;
    for (const SyntaxMenuEntry& entry : syntaxMenuEntries()) {
        captions << entry.caption;
        codes << entry.languageCode;
    }
    EXPECT_EQ(captions, QStringList({"C++", "Java", "D", "C#", "Pascal", "VB.Net", "PHP",
                                     "VBScript", "JavaScript", "Plain Text"}));
    // The menu order differs from the code order: Pascal (5) comes before VB.Net (4), and the
    // codes for PHP, VBScript and JavaScript run 8, 7, 6.
    EXPECT_EQ(codes, QList<int>({0, 1, 2, 3, 5, 4, 8, 7, 6, 9}));
}

// ---------------------------------------------------------------------------------
// Construction

TEST_F(ContainerTest, ConstructionPlacesEditorAndTrees) {
    QPixmap pixmap(8, 8);
    pixmap.fill(Qt::red);
    QList<QIcon> images;
    // Five identical red icons are enough to check that the Functions root row gets an icon.
    for (int i = 0; i < 5; ++i)
        images << QIcon(pixmap);
    Container container(&panel, LanguageCode::Java, images, &functionsPage, &classesPage,
                        AppFolders(app.path()), prompter);

    EXPECT_EQ(container.LanguageCode, LanguageCode::Java);
    EXPECT_FALSE(container.SavedOnce);
    EXPECT_FALSE(container.PropertiesLoaded);
    EXPECT_FALSE(container.PreferencesApplied);
    EXPECT_EQ(container.Editor->parentWidget(), &panel);
    // The editor is created hidden, so later tests show it themselves when they need points on
    // screen.
    EXPECT_TRUE(container.Editor->isHidden());
    EXPECT_EQ(container.ClassesTree->parentWidget(), &classesPage);
    EXPECT_EQ(container.FunctionsTree->parentWidget(), &functionsPage);
    const QAbstractItemModel* functions = container.FunctionsTree->model();
    ASSERT_EQ(functions->rowCount(), 1);
    EXPECT_EQ(functions->index(0, 0).data().toString(), QStringLiteral("Functions"));
    EXPECT_FALSE(functions->index(0, 0).data(Qt::DecorationRole).value<QIcon>().isNull());
    EXPECT_EQ(container.ClassesTree->model()->rowCount(), 0);
    EXPECT_TRUE(prompter.shown().isEmpty());

    // Editor and trees cover their parents, also after a resize.
    panel.show();
    functionsPage.show();
    panel.resize(640, 480);
    functionsPage.resize(200, 300);
    QCoreApplication::processEvents();
    EXPECT_EQ(container.Editor->geometry(), QRect(0, 0, 640, 480));
    EXPECT_EQ(container.FunctionsTree->geometry(), QRect(0, 0, 200, 300));

    // With null parents the trees have no parent widget, but the Functions root row is still
    // built.
    Container loose(nullptr, LanguageCode::Cpp, {}, nullptr, nullptr, AppFolders(app.path()),
                    prompter);
    EXPECT_EQ(loose.ClassesTree->parentWidget(), nullptr);
    EXPECT_EQ(loose.FunctionsTree->model()->index(0, 0).data().toString(),
              QStringLiteral("Functions"));
}

// ---------------------------------------------------------------------------------
// Language set-up

TEST_F(ContainerTest, LanguageSetupAppliesTheShippedFile) {
    auto c = make(LanguageCode::Cpp);
    // "foo" starts at position 15 because the first line is 14 characters plus its line break.
    c->setDocumentText(QStringLiteral("int x; // note\nfoo"));
    c->ApplyLanguageSetup();
    OrbEditor* e = c->Editor;

    EXPECT_TRUE(c->PropertiesLoaded);
    EXPECT_EQ(e->lexerName(), QStringLiteral("cpp"));
    EXPECT_EQ(styleAt(e, 0), 5);   // "int" is in keyword set 0
    EXPECT_EQ(styleAt(e, 7), 2);   // line comment
    EXPECT_EQ(styleAt(e, 15), 11); // "foo" is a plain identifier
    EXPECT_EQ(e->SendScintilla(Sci::SCI_STYLEGETFORE, 5), bgr(0x00, 0x00, 0xC0));
    EXPECT_EQ(e->SendScintilla(Sci::SCI_STYLEGETBOLD, 5), 1);
    EXPECT_EQ(e->SendScintilla(Sci::SCI_STYLEGETITALIC, 2), 1);
    // Style 12's background and its fill to the line end come from the shipped cpp.sci.
    EXPECT_EQ(e->SendScintilla(Sci::SCI_STYLEGETBACK, 12), bgr(0xFB, 0xE3, 0xE3));
    EXPECT_EQ(e->SendScintilla(Sci::SCI_STYLEGETEOLFILLED, 12), 1);
    EXPECT_EQ(lexerProperty(e, "fold.preprocessor"), QStringLiteral("1"));

    // The fixed look.
    EXPECT_EQ(e->SendScintilla(Sci::SCI_STYLEGETBACK, 32), bgr(0xFF, 0xFF, 0xFF));
    EXPECT_EQ(e->SendScintilla(Sci::SCI_STYLEGETBACK, 0), bgr(0xFF, 0xFF, 0xFF));
    // These fold flags are set for C++ whatever its property file says.
    for (const char* flag : {"fold", "fold.compact", "fold.comment", "fold.at.else", "fold.html",
                             "fold.html.preprocessor"})
        EXPECT_EQ(lexerProperty(e, flag), QStringLiteral("1")) << flag;
    const struct {
        int marker;
        int symbol;
    } markers[] = {{Sci::SC_MARKNUM_FOLDER, Sci::SC_MARK_BOXPLUS},
                   {Sci::SC_MARKNUM_FOLDEROPEN, Sci::SC_MARK_BOXMINUS},
                   {Sci::SC_MARKNUM_FOLDERSUB, Sci::SC_MARK_VLINE},
                   {Sci::SC_MARKNUM_FOLDERTAIL, Sci::SC_MARK_LCORNER},
                   {Sci::SC_MARKNUM_FOLDEREND, Sci::SC_MARK_PLUS},
                   {Sci::SC_MARKNUM_FOLDEROPENMID, Sci::SC_MARK_MINUS},
                   {Sci::SC_MARKNUM_FOLDERMIDTAIL, Sci::SC_MARK_EMPTY}};
    // Each fold marker number must get the box-style symbol paired with it in the table above.
    for (const auto& m : markers)
        EXPECT_EQ(e->SendScintilla(Sci::SCI_MARKERSYMBOLDEFINED, m.marker), m.symbol) << m.marker;
    EXPECT_TRUE(prompter.shown().isEmpty());
}

TEST_F(ContainerTest, LexerOfEveryCode) {
    const struct {
        int code;
        const char* lexer;
        bool loaded;
    } cases[] = {
        {LanguageCode::Java, "cpp", true},
        {LanguageCode::D, "d", true},
        {LanguageCode::VBNet, "vb", true},
        {LanguageCode::Pascal, "pascal", true},
        {LanguageCode::VBScript, "vbscript", true},
        {LanguageCode::PHP, "hypertext", true},
        {LanguageCode::PlainText, "null", true},
        {LanguageCode::AHK, "cpp", true},
        {LanguageCode::Haskell, "haskell", true},
        // Python and the unused codes load nothing and keep the plain editor.
        {LanguageCode::Python, "null", false},
        {12, "null", false},
    };
    // Each code gets a new container, so PropertiesLoaded starts false for each one.
    for (const auto& c : cases) {
        auto container = make(c.code);
        container->ApplyLanguageSetup();
        EXPECT_EQ(container->Editor->lexerName(), QString::fromUtf8(c.lexer)) << c.code;
        EXPECT_EQ(container->PropertiesLoaded, c.loaded) << c.code;
    }
}

TEST_F(ContainerTest, PropertiesLoadOncePerContainerButSyntaxMenuReloads) {
    auto c = make(LanguageCode::Cpp);
    c->ApplyLanguageSetup();
    ASSERT_EQ(c->Editor->SendScintilla(Sci::SCI_STYLEGETFORE, 5), bgr(0x00, 0x00, 0xC0));

    // The shipped file on disk is changed after the first load.
    QByteArray sci = app.read(QStringLiteral("Settings/sci/cpp.sci"));
    sci.replace("style.5=fore:#0000C0,bold", "style.5=fore:#FF0000,bold");
    app.write(QStringLiteral("Settings/sci/cpp.sci"), sci);

    // A second set-up does not read the file again, because PropertiesLoaded is already true, so
    // style 5 keeps its old colour.
    c->ApplyLanguageSetup();
    EXPECT_EQ(c->Editor->SendScintilla(Sci::SCI_STYLEGETFORE, 5), bgr(0x00, 0x00, 0xC0));

    // setSyntax changes the lexer only; LanguageCode and the preference section stay those of the
    // file's own language.
    c->setSyntax(LanguageCode::Pascal);
    EXPECT_EQ(c->Editor->lexerName(), QStringLiteral("pascal"));
    EXPECT_EQ(c->LanguageCode, LanguageCode::Cpp);
    EXPECT_EQ(c->GetPreferenceSection(), QStringLiteral("C++"));
    // Activation keeps the chosen syntax.
    c->ApplyLanguageSetup();
    EXPECT_EQ(c->Editor->lexerName(), QStringLiteral("pascal"));

    c->setSyntax(LanguageCode::Cpp);
    EXPECT_EQ(c->Editor->lexerName(), QStringLiteral("cpp"));
    // Switching back reads cpp.sci again, so the colour changed on disk now shows.
    EXPECT_EQ(c->Editor->SendScintilla(Sci::SCI_STYLEGETFORE, 5), bgr(0xFF, 0x00, 0x00));
}

TEST_F(ContainerTest, MissingPropertyFileLeavesDefaults) {
    ASSERT_TRUE(QFile::remove(app.file(QStringLiteral("Settings/sci/java.sci"))));
    auto c = make(LanguageCode::Java);
    c->setDocumentText(QStringLiteral("int x;"));
    c->ApplyLanguageSetup();
    // A missing file still counts as loaded, and it gives the table's lexer. There are no
    // keywords, the colours stay at zero, and no message is shown.
    EXPECT_TRUE(c->PropertiesLoaded);
    EXPECT_EQ(c->Editor->lexerName(), QStringLiteral("cpp"));
    EXPECT_NE(styleAt(c->Editor, 0), 5); // no keywords
    EXPECT_EQ(c->Editor->SendScintilla(Sci::SCI_STYLEGETFORE, 5), 0);
    EXPECT_TRUE(prompter.shown().isEmpty());
}

TEST_F(ContainerTest, HtmlMessageEveryTimeAndPropertyFileCreatedWhenMissing) {
    const QString htmlSci = app.file(QStringLiteral("Settings/sci/html.sci"));
    ASSERT_TRUE(QFile::remove(htmlSci));
    auto c = make(LanguageCode::HTML);

    // The missing html.sci is written out first, and both the file and the editor get the
    // "hypertext" lexer.
    c->ApplyLanguageSetup();
    EXPECT_TRUE(QFile::exists(htmlSci));
    EXPECT_EQ(loadSciPropertyFile(htmlSci).lexer, QStringLiteral("hypertext"));
    EXPECT_EQ(c->Editor->lexerName(), QStringLiteral("hypertext"));
    EXPECT_TRUE(c->PropertiesLoaded);
    const QByteArray created = app.read(QStringLiteral("Settings/sci/html.sci"));

    c->ApplyLanguageSetup();
    // The second call leaves the file it created unchanged, yet it shows the HTML message a second
    // time.
    EXPECT_EQ(app.read(QStringLiteral("Settings/sci/html.sci")), created);
    ASSERT_EQ(prompter.shown().size(), 2);
    for (const ScriptedPrompter::Shown& shown : prompter.shown()) {
        EXPECT_EQ(shown.text, kHtmlMessage);
        EXPECT_EQ(shown.icon, PromptIcon::Information);
        EXPECT_EQ(shown.caption, QStringLiteral("OrbIDE 2.0"));
    }

    // With the shipped file in place the message still comes, and the file stays.
    TestAppFolder other;
    ScriptedPrompter otherPrompter;
    const QByteArray shipped = other.read(QStringLiteral("Settings/sci/html.sci"));
    Container shippedHtml(nullptr, LanguageCode::HTML, {}, nullptr, nullptr,
                          AppFolders(other.path()), otherPrompter);
    shippedHtml.ApplyLanguageSetup();
    EXPECT_EQ(otherPrompter.messageTexts(), QStringList{kHtmlMessage});
    EXPECT_EQ(other.read(QStringLiteral("Settings/sci/html.sci")), shipped);
    EXPECT_EQ(shippedHtml.Editor->lexerName(), QStringLiteral("hypertext"));
}

TEST_F(ContainerTest, SetupsNeverChangeTheModifiedMark) {
    for (const int code : {LanguageCode::Cpp, LanguageCode::HTML}) {
        for (const bool modified : {false, true}) {
            SCOPED_TRACE(std::to_string(code) + (modified ? " modified" : " unmodified"));
            auto c = make(code);
            c->loadDecodedText(TextCodec::decode("int main() {}\n"));
            if (modified) {
                // Scintilla is modified only by an edit.
                c->Editor->SendScintilla(Sci::SCI_INSERTTEXT, uintptr_t(0), "// x\n");
                ASSERT_TRUE(c->Editor->isModified());
            }
            c->Modified = modified;
            c->ApplyLanguageSetup();
            c->ApplyEditorPreferences();
            // Both setups and a syntax change must leave the container's Modified flag and the
            // editor's state as they were.
            c->setSyntax(LanguageCode::Java);

            EXPECT_EQ(c->Modified, modified);
            EXPECT_EQ(c->Editor->isModified(), modified);
        }
    }
}

// ---------------------------------------------------------------------------------
// Preferences

struct EditorLook {
    int tabWidth;
    QString font;
    int fontSize;
    bool wrap;
    bool useTabs;
    bool spacesVisible;
    int visualFlags;
    bool keepIndents;
    bool tabIndents;
    bool backspaceUnindents;
    bool guides;
    bool abbreviations;
    bool braces;
    bool quotes;
    bool tags;
    bool autocomplete;
};

EditorLook lookOf(const Container& c) {
    OrbEditor* e = c.Editor;
    // The values are listed in the field order of EditorLook. The font size is read from the
    // default style 32, and visualFlags is Scintilla's raw wrap visual flags value.
    return {e->tabWidth(),
            defaultFontName(e),
            int(e->SendScintilla(Sci::SCI_STYLEGETSIZE, 32)),
            e->wrapMode() == QsciScintilla::WrapWord,
            e->indentationsUseTabs(),
            e->whitespaceVisibility() == QsciScintilla::WsVisible,
            int(e->SendScintilla(Sci::SCI_GETWRAPVISUALFLAGS)),
            e->autoIndent(),
            e->tabIndents(),
            e->backspaceUnindents(),
            e->indentationGuides(),
            c.UseAbbreviations,
            e->autoCloseBraces(),
            e->autoCloseQuotes(),
            e->autoCloseTags(),
            e->wordCompletion()};
}

void expectLook(const EditorLook& actual, const EditorLook& expected) {
    EXPECT_EQ(actual.tabWidth, expected.tabWidth);
    EXPECT_EQ(actual.font, expected.font);
    EXPECT_EQ(actual.fontSize, expected.fontSize);
    EXPECT_EQ(actual.wrap, expected.wrap);
    EXPECT_EQ(actual.useTabs, expected.useTabs);
    EXPECT_EQ(actual.spacesVisible, expected.spacesVisible);
    EXPECT_EQ(actual.visualFlags, expected.visualFlags);
    EXPECT_EQ(actual.keepIndents, expected.keepIndents);
    EXPECT_EQ(actual.tabIndents, expected.tabIndents);
    EXPECT_EQ(actual.backspaceUnindents, expected.backspaceUnindents);
    EXPECT_EQ(actual.guides, expected.guides);
    EXPECT_EQ(actual.abbreviations, expected.abbreviations);
    EXPECT_EQ(actual.braces, expected.braces);
    EXPECT_EQ(actual.quotes, expected.quotes);
    EXPECT_EQ(actual.tags, expected.tags);
    EXPECT_EQ(actual.autocomplete, expected.autocomplete);
}

// The exact key names the settings file uses for each on/off preference.
const char* const kBooleanKeys[] = {"Use Abbrevations",        "Autoclose Braces",
                                    "Autoclose Quotes",        "Autoclose Tags",
                                    "Show Document Spaces",    "WordWrap",
                                    "Show Visual Flags",       "Keep Indents",
                                    "Tab Key Indents",         "Backspace Key UnIndents",
                                    "Show Indentation Guides", "Tabs Into Spaces",
                                    "Use Autocomplete"};

TEST_F(ContainerTest, AhkTakesEveryDefault) {
    // Values in other sections must not leak into a language without one.
    for (const char* section : {"C++", "ALL", "Plain Text"}) {
        for (const char* key : kBooleanKeys)
            settings.setBool(section, key, false);
        settings.setInt(section, "Tab Width", 2);
        settings.setString(section, "Font Name", "Monospace");
        settings.setInt(section, "Font Size", 15);
    }
    auto c = make(LanguageCode::AHK);
    c->ApplyLanguageSetup();
    c->ApplyEditorPreferences();
    EXPECT_EQ(c->GetPreferenceSection(), QString());
    // AHK has no preference section, so every value is the default: tab width 4, Courier New at
    // size 10, wrapping with visual flag 1, and every boolean on except tab indentation.
    expectLook(lookOf(*c), {4, "Courier New", 10, true, false, true, 1, true, true, true, true,
                            true, true, true, true, true});
    EXPECT_EQ(c->Editor->SendScintilla(Sci::SCI_GETCODEPAGE), Sci::SC_CP_UTF8);
}

TEST_F(ContainerTest, EveryKeyIsReadFromTheLanguageSection) {
    for (const char* key : kBooleanKeys)
        settings.setBool("C++", key, false);
    settings.setInt("C++", "Tab Width", 8);
    settings.setString("C++", "Font Name", "Monospace");
    settings.setInt("C++", "Font Size", 13);
    settings.setInt("C++", "Charset", 13);
    auto c = make(LanguageCode::Cpp);
    c->ApplyLanguageSetup();
    c->ApplyEditorPreferences();
    // With every key false, indentation uses tabs, because "Tabs Into Spaces" is off. Wrapping and
    // its visual flags (0) are off as well, and so are all the other switches.
    expectLook(lookOf(*c), {8, "Monospace", 13, false, true, false, 0, false, false, false, false,
                            false, false, false, false, false});
    // The editor stays in UTF-8; the position names the font's character set.
    EXPECT_EQ(c->Editor->SendScintilla(Sci::SCI_GETCODEPAGE), Sci::SC_CP_UTF8);
    EXPECT_EQ(c->Editor->SendScintilla(Sci::SCI_STYLEGETCHARACTERSET, 32), Sci::SC_CHARSET_RUSSIAN);
    // The language's styles are laid over the new font.
    EXPECT_EQ(c->Editor->SendScintilla(Sci::SCI_STYLEGETFORE, 5), bgr(0x00, 0x00, 0xC0));
    EXPECT_EQ(c->Editor->SendScintilla(Sci::SCI_STYLEGETSIZE, 5), 13);

    // An empty font name means the default font.
    settings.setString("C++", "Font Name", "");
    // Without clearing this, ApplyEditorPreferences does nothing the second time.
    c->PreferencesApplied = false;
    c->ApplyEditorPreferences();
    EXPECT_EQ(defaultFontName(c->Editor), QStringLiteral("Courier New"));
}

TEST_F(ContainerTest, UseAllTakesTheSectionAll) {
    settings.setInt("ALL", "Tab Width", 7);
    settings.setInt("C#", "Tab Width", 3);
    for (const bool useAll : {true, false}) {
        // "Use All" in ALL picks the section ALL for every language; off, the language reads its
        // own "C#" section.
        settings.setBool("ALL", "Use All", useAll);
        auto c = make(LanguageCode::CSharp);
        c->ApplyEditorPreferences();
        EXPECT_EQ(c->GetPreferenceSection(), useAll ? QStringLiteral("ALL") : QStringLiteral("C#"));
        EXPECT_EQ(c->Editor->tabWidth(), useAll ? 7 : 3);
    }
}

TEST_F(ContainerTest, PreferencesApplyOnceUntilTheMarkIsCleared) {
    auto c = make(LanguageCode::Cpp);
    c->ApplyEditorPreferences();
    EXPECT_TRUE(c->PreferencesApplied);
    EXPECT_EQ(c->Editor->tabWidth(), 4);

    settings.setInt("C++", "Tab Width", 8);
    c->ApplyEditorPreferences();
    // The first call sets PreferencesApplied, so a later change in the settings is not picked up.
    EXPECT_EQ(c->Editor->tabWidth(), 4);

    c->PreferencesApplied = false;
    c->ApplyEditorPreferences();
    EXPECT_EQ(c->Editor->tabWidth(), 8);
}

TEST_F(ContainerTest, VeryLongDocumentsAreNotWrapped) {
    // Wrapping lays out every line after the document opens; past a size
    // that costs seconds of work.
    const struct {
        int lines;
        bool wrapped;
    } cases[] = {{Container::kMostWrappedLines, true}, {Container::kMostWrappedLines + 1, false}};
    for (const auto& c : cases) {
        auto container = make(LanguageCode::Cpp);
        // c.lines - 1 line breaks make exactly c.lines lines, which sits the two cases on either
        // side of kMostWrappedLines.
        container->setDocumentText(QString(c.lines - 1, u'\n'));
        ASSERT_EQ(container->Editor->lines(), c.lines);
        container->ApplyEditorPreferences();
        EXPECT_EQ(container->Editor->wrapMode() == QsciScintilla::WrapWord, c.wrapped) << c.lines;
    }
}

// ---------------------------------------------------------------------------------
// Abbreviations

TEST_F(ContainerTest, TabExpandsTheAbbreviationBeforeTheCaret) {
    const struct {
        const char* name;
        const char* text; // the caret is at its end when Tab is pressed
        bool useAbbreviations;
        const char* expected;
        int caret;
    } cases[] = {
        {"indented", "    if", true, "    if () {\n        \n    }", 8},
        {"crlf document", "// a\r\nfor", true, "// a\r\nfor (int i = 0; i < ; ++i) {\r\n    \r\n}",
         26},
        {"no match tabs normally", "xif", true, "xif ", 4},
        {"switched off", "if", false, "if  ", 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        settings.setBool("C++", "Use Abbrevations", c.useAbbreviations);
        auto container = make(LanguageCode::Cpp);
        container->ApplyEditorPreferences();
        container->setDocumentText(QString::fromUtf8(c.text));
        // Puts the caret at the end of the text, right after the word the Tab has to look at.
        container->Editor->SendScintilla(Sci::SCI_DOCUMENTEND);

        pressKey(container->Editor, Qt::Key_Tab);

        EXPECT_EQ(container->documentText(), QString::fromUtf8(c.expected));
        EXPECT_EQ(caretOf(container->Editor), c.caret);
    }
}

TEST_F(ContainerTest, AMissingAbbreviationFileMeansNoAbbreviationsAndNoMessage) {
    ASSERT_TRUE(QFile::remove(app.file(QStringLiteral("Settings/sci/data/cpp.abbr"))));
    auto c = make(LanguageCode::Cpp);
    EXPECT_EQ(prompter.messageTexts(), QStringList());
    // A missing file is not an error: construction shows no message and the table is simply empty.
    EXPECT_TRUE(c->Abbreviations.isEmpty());

    // The document still works: Tab is an ordinary Tab.
    c->ApplyEditorPreferences();
    c->setDocumentText(QStringLiteral("if"));
    c->Editor->SendScintilla(Sci::SCI_DOCUMENTEND);
    pressKey(c->Editor, Qt::Key_Tab);
    EXPECT_EQ(c->documentText(), QStringLiteral("if  "));
}

// ---------------------------------------------------------------------------------
// Keyboard, mouse and wheel

TEST_F(ContainerTest, KeysRequestTabsZoomAndStatus) {
    const struct {
        const char* name;
        int key;
        Qt::KeyboardModifiers modifiers;
        int next, previous, zoomIn, zoomOut;
        // caretAfter 11 is the start of "gamma" and 0 is the start of "alpha". The zoom keys leave
        // the caret at 6.
        int caretAfter; // from position 6 of "alpha beta gamma"
    } cases[] = {
        {"ctrl right", Qt::Key_Right, Qt::ControlModifier, 1, 0, 0, 0, 11},
        {"ctrl left", Qt::Key_Left, Qt::ControlModifier, 0, 1, 0, 0, 0},
        {"plain right", Qt::Key_Right, Qt::NoModifier, 0, 0, 0, 0, 7},
        {"ctrl keypad plus", Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier, 0, 0, 1, 0, 6},
        {"ctrl keypad minus", Qt::Key_Minus, Qt::ControlModifier | Qt::KeypadModifier, 0, 0, 0, 1,
         6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto container = make(LanguageCode::PlainText);
        container->setDocumentText(QStringLiteral("alpha beta gamma"));
        container->Editor->SendScintilla(Sci::SCI_GOTOPOS, 6);
        int next = 0, previous = 0, zoomIn = 0, zoomOut = 0, status = 0;
        QObject::connect(container.get(), &Container::nextTabRequested, [&] { ++next; });
        QObject::connect(container.get(), &Container::previousTabRequested, [&] { ++previous; });
        QObject::connect(container.get(), &Container::zoomInRequested, [&] { ++zoomIn; });
        QObject::connect(container.get(), &Container::zoomOutRequested, [&] { ++zoomOut; });
        QObject::connect(container.get(), &Container::statusRefreshRequested, [&] { ++status; });

        pressKey(container->Editor, c.key, c.modifiers);

        EXPECT_EQ(next, c.next);
        EXPECT_EQ(previous, c.previous);
        EXPECT_EQ(zoomIn, c.zoomIn);
        EXPECT_EQ(zoomOut, c.zoomOut);
        // Every key event asks for a status refresh, both the press and the release.
        EXPECT_EQ(status, 2); // key down and key up
        // The arrow keys still move the caret; the zoom keys do not zoom the
        // editor on their own.
        EXPECT_EQ(caretOf(container->Editor), c.caretAfter);
        EXPECT_EQ(container->zoom(), 0);
        EXPECT_EQ(container->documentText(), QStringLiteral("alpha beta gamma"));
    }
}

TEST_F(ContainerTest, MiddleClickTogglesBookmarksSortedAsStrings) {
    auto c = makeShown(LanguageCode::PlainText);
    QStringList lines;
    for (int i = 0; i < 14; ++i)
        lines << QStringLiteral("line %1").arg(i);
    c->setDocumentText(lines.join(u'\n'));
    OrbEditor* e = c->Editor;
    int status = 0;
    QObject::connect(c.get(), &Container::statusRefreshRequested, [&] { ++status; });
    const auto marked = [&](int line) {
        // SCI_MARKERGET returns a bit mask of the markers on the line.
        return (e->SendScintilla(Sci::SCI_MARKERGET, line) & (1 << OrbEditor::kBookmarkMarker)) !=
               0;
    };

    clickAt(e, Qt::MiddleButton, pointOfPosition(e, positionOfLine(e, 9) + 2));
    // The click also moves the caret to where it lands.
    EXPECT_EQ(c->BookmarkLines, QStringList{"9"});
    EXPECT_TRUE(marked(9));
    EXPECT_EQ(caretOf(e), positionOfLine(e, 9) + 2);

    clickAt(e, Qt::MiddleButton, pointOfPosition(e, positionOfLine(e, 10) + 1));
    // The lines are kept as strings in string order, so "10" comes before "9".
    EXPECT_EQ(c->BookmarkLines, QStringList({"10", "9"}));
    EXPECT_TRUE(marked(10));
    EXPECT_EQ(e->SendScintilla(Sci::SCI_MARKERSYMBOLDEFINED, OrbEditor::kBookmarkMarker),
              Sci::SC_MARK_ROUNDRECT);

    clickAt(e, Qt::MiddleButton, pointOfPosition(e, positionOfLine(e, 9) + 4));
    EXPECT_EQ(c->BookmarkLines, QStringList{"10"});
    EXPECT_FALSE(marked(9));
    EXPECT_TRUE(marked(10));

    // One status refresh for each click.
    EXPECT_EQ(status, 3);
    EXPECT_EQ(c->documentText(), lines.join(u'\n')); // nothing pasted
}

TEST_F(ContainerTest, RightClickMovesTheCaretUnlessOnAPartialSelection) {
    const QString text = QStringLiteral("first line here\nsecond line\nthird line");
    const struct {
        const char* name;
        int anchor, caret; // selection before the click
        bool selectWholeLine;
        int clickPosition; // -1: beyond the end of line 0
        int expectedAnchor, expectedCaret;
    } cases[] = {
        {"no selection", 0, 0, false, 19, 19, 19},
        {"partial selection kept", 2, 7, false, 19, 2, 7},
        {"whole line selection replaced", 0, 0, true, 30, 30, 30},
        {"beyond the text", 3, 3, false, -1, 3, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto container = makeShown(LanguageCode::PlainText);
        OrbEditor* e = container->Editor;
        container->setDocumentText(text);
        if (c.selectWholeLine)
            container->SelectLine(0);
        else
            e->SendScintilla(Sci::SCI_SETSEL, static_cast<unsigned long>(c.anchor), long(c.caret));
        const QPoint point = c.clickPosition >= 0 ? pointOfPosition(e, c.clickPosition)
                                                  : QPoint(700, pointOfPosition(e, 0).y());
        clickAt(e, Qt::RightButton, point);
        // With no selection or a whole-line selection, the caret moves to the click. A partial
        // selection is kept, and a click past the text leaves the caret where it was.
        EXPECT_EQ(anchorOf(e), c.expectedAnchor);
        EXPECT_EQ(caretOf(e), c.expectedCaret);
        EXPECT_TRUE(container->BookmarkLines.isEmpty());
    }
}

TEST_F(ContainerTest, WheelZoomsWithCtrlAndStoresTheZoomEveryTime) {
    const struct {
        const char* name;
        QList<int> deltas;
        Qt::KeyboardModifiers modifiers;
        int zoom;
        bool scrolls; // the editor itself saw the wheel
    } cases[] = {
        {"ctrl up zooms out", {120}, Qt::ControlModifier, -1, false},
        {"ctrl down zooms in", {-120}, Qt::ControlModifier, 1, false},
        {"a double notch is two steps", {240}, Qt::ControlModifier, -2, false},
        // Smooth-scrolling wheels and touchpads send parts of a notch.
        {"parts of a notch add up", {40, 40, 40}, Qt::ControlModifier, -1, false},
        {"touchpad down",
         {-15, -15, -15, -15, -15, -15, -15, -15, -15},
         Qt::ControlModifier,
         1,
         false},
        {"less than a notch waits", {60}, Qt::ControlModifier, 0, false},
        {"a turn back starts again", {90, -60, -60}, Qt::ControlModifier, 1, false},
        // Not exactly Ctrl: the editor gets the wheel unchanged and zooms its own way.
        {"ctrl shift goes to the editor",
         {-120},
         Qt::ControlModifier | Qt::ShiftModifier,
         -1,
         false},
        {"plain wheel scrolls", {-120}, Qt::NoModifier, 0, true},
    };
    QStringList lines;
    // 300 lines give the plain wheel room to scroll, so scrolls can show.
    for (int i = 0; i < 300; ++i)
        lines << QStringLiteral("line %1").arg(i);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto container = makeShown(LanguageCode::PlainText);
        container->setDocumentText(lines.join(u'\n'));
        // The store is set to 99 after the container exists, so even a zoom of 0 must be written
        // back over it.
        settings.setInt("MAIN", "Zoom Level", 99);

        for (int delta : c.deltas)
            turnWheel(container->Editor, delta, c.modifiers);

        EXPECT_EQ(container->zoom(), c.zoom);
        EXPECT_EQ(settings.getString("MAIN", "Zoom Level", "none"), QString::number(c.zoom));
        EXPECT_EQ(container->Editor->SendScintilla(Sci::SCI_GETFIRSTVISIBLELINE) > 0, c.scrolls);
    }
}

// ---------------------------------------------------------------------------------
// Editing operations and signals

TEST_F(ContainerTest, PlainOperations) {
    auto c = make(LanguageCode::PlainText);
    OrbEditor* e = c->Editor;
    c->setDocumentText(QStringLiteral("alpha beta\nGamma delta\nlast"));

    c->SelectAll();
    EXPECT_EQ(anchorOf(e), 0);
    EXPECT_EQ(caretOf(e), e->documentLength());

    e->SendScintilla(Sci::SCI_SETSEL, 8UL, 3L);
    // The selection runs backwards (anchor 8, caret 3). CopyAll copies the whole text and then
    // clears the selection, leaving the caret at 3.
    c->CopyAll();
    EXPECT_EQ(QApplication::clipboard()->text(), c->documentText());
    EXPECT_EQ(caretOf(e), 3);
    EXPECT_FALSE(e->hasSelectedText());

    e->SendScintilla(Sci::SCI_GOTOPOS, 8);
    // Position 8 is inside "beta"; the whole word is returned and selected.
    EXPECT_EQ(c->GetWordAtCaret(), QStringLiteral("beta"));
    EXPECT_EQ(e->selectedText(), QStringLiteral("beta"));

    c->SelectLine(1);
    EXPECT_EQ(e->selectedText(), QStringLiteral("Gamma delta"));
    EXPECT_EQ(caretOf(e), 11);
    // A line past the end selects the last line.
    c->SelectLine(99);
    EXPECT_EQ(e->selectedText(), QStringLiteral("last"));

    e->SendScintilla(Sci::SCI_GOTOPOS, 0);
    c->FindAndSelect(QStringLiteral("gamma"));
    EXPECT_FALSE(e->hasSelectedText()); // case must match
    c->FindAndSelect(QStringLiteral("Gamma"));
    EXPECT_EQ(e->selectedText(), QStringLiteral("Gamma"));

    // The first flag matches case and the second matches whole words: "gamma" is found at 11 only
    // without the first, and "delt" is not a whole word.
    EXPECT_EQ(Container::FindText(QStringLiteral("gamma"), e, false, false), 11);
    EXPECT_EQ(Container::FindText(QStringLiteral("gamma"), e, true, false), -1);
    EXPECT_EQ(Container::FindText(QStringLiteral("delt"), e, false, true), -1);
    // 17 is 11 + 6, the start of "delta"; this form also selects the match.
    EXPECT_EQ(Container::FindText(QStringLiteral("delt"), e, 0), 17);
    EXPECT_EQ(e->selectedText(), QStringLiteral("delt"));
    EXPECT_EQ(Container::FindText(QString(), e, 0), -1);

    const QString all = c->documentText();
    c->CutAll();
    EXPECT_EQ(QApplication::clipboard()->text(), all);
    EXPECT_EQ(c->documentText(), QString());
    c->Undo();
    EXPECT_EQ(c->documentText(), all);
}

TEST_F(ContainerTest, EditsMarkTheDocumentAndSelectionIsReported) {
    auto c = make(LanguageCode::PlainText);
    // Loading text does not mark the document; only the later typing does.
    c->loadDecodedText(TextCodec::decode("abc"));
    EXPECT_FALSE(c->Modified);
    int modifiedSignals = 0;
    QList<bool> selection;
    QObject::connect(c.get(), &Container::textModified, [&] { ++modifiedSignals; });
    QObject::connect(c.get(), &Container::selectionPresenceChanged,
                     [&](bool has) { selection << has; });

    c->Editor->SendScintilla(Sci::SCI_DOCUMENTEND);
    typeText(c->Editor, QStringLiteral("d"));
    EXPECT_TRUE(c->Modified);
    EXPECT_GE(modifiedSignals, 1);

    c->SelectAll();
    c->Editor->SendScintilla(Sci::SCI_GOTOPOS, 1);
    // Only changes are reported: one true for SelectAll and one false when the caret move drops
    // the selection.
    EXPECT_EQ(selection, QList<bool>({true, false}));
}

TEST_F(ContainerTest, TypingClosesBracesQuotesAndTags) {
    const struct {
        const char* name;
        int code;
        bool on;
        const char* typed;
        const char* expected;
        int caret;
    } cases[] = {
        {"brace", LanguageCode::Cpp, true, "(", "()", 1},
        {"typed closer steps over", LanguageCode::Cpp, true, "f(x)", "f(x)", 4},
        {"nested", LanguageCode::Cpp, true, "{[", "{[]}", 2},
        {"quote", LanguageCode::Cpp, true, "\"", "\"\"", 1},
        {"apostrophe", LanguageCode::Cpp, true, "don't", "don't", 5},
        {"switched off", LanguageCode::Cpp, false, "(\"", "(\"", 2},
        {"html tag", LanguageCode::HTML, true, "<b>", "<b></b>", 3},
        {"html void tag", LanguageCode::HTML, true, "<br>", "<br>", 4},
        {"no tags in C++", LanguageCode::Cpp, true, "<b>", "<b>", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // HTML has no preference section: it always takes the defaults.
        if (c.code == LanguageCode::Cpp) {
            for (const char* key : {"Autoclose Braces", "Autoclose Quotes", "Autoclose Tags"})
                settings.setBool("C++", key, c.on);
        }
        auto container = make(c.code);
        container->ApplyLanguageSetup();
        container->ApplyEditorPreferences();
        typeText(container->Editor, QString::fromUtf8(c.typed));
        EXPECT_EQ(container->documentText(), QString::fromUtf8(c.expected));
        EXPECT_EQ(caretOf(container->Editor), c.caret);
    }
}

TEST_F(ContainerTest, LineNumberMarginFollowsLinesAndZoom) {
    auto c = make(LanguageCode::PlainText);
    OrbEditor* e = c->Editor;
    c->setDocumentText(QStringLiteral("a\nb"));
    const int narrow = e->marginWidth(OrbEditor::kLineNumberMargin);
    // The margin is sized for the number of lines, so a 100001-line document gets a wider margin.
    EXPECT_GT(narrow, 0);
    c->setDocumentText(QString(100000, u'\n'));
    const int wide = e->marginWidth(OrbEditor::kLineNumberMargin);
    EXPECT_GT(wide, narrow);
    c->setZoom(6);
    EXPECT_EQ(c->zoom(), 6);
    // Zooming in widens the margin again.
    EXPECT_GT(e->marginWidth(OrbEditor::kLineNumberMargin), wide);
    e->setLineNumbersVisible(false);
    EXPECT_EQ(e->marginWidth(OrbEditor::kLineNumberMargin), 0);
    c->fitLineNumberMargin();
    // Once the line numbers are hidden, refitting does not bring the margin back.
    EXPECT_EQ(e->marginWidth(OrbEditor::kLineNumberMargin), 0);
}

// ---------------------------------------------------------------------------------
// Text in and out

TEST_F(ContainerTest, TextRoundTripIsExact) {
    const struct {
        const char* name;
        QByteArray bytes;
        TextEncoding encoding;
        LineBreakStyle breaks;
    } cases[] = {
        {"utf-8",
         QByteArray("Gr\xC3\xBC\xC3\x9F"
                    "e\n\xE2\x82\xAC \xF0\x9D\x84\x9E end\n"),
         TextEncoding::Utf8, LineBreakStyle::LF},
        {"windows-1252", QByteArray("caf\xE9 \x80 na\xEFve\r\nzwei\r\n"), TextEncoding::Windows1252,
         LineBreakStyle::CRLF},
        {"cr lf", QByteArray("a\r\nb\r\n"), TextEncoding::Utf8, LineBreakStyle::CRLF},
        {"mixed", QByteArray("a\r\nb\nc\rd"), TextEncoding::Utf8, LineBreakStyle::CRLF},
        {"old mac", QByteArray("a\rb\r"), TextEncoding::Utf8, LineBreakStyle::CR},
        {"nul bytes", rawBytes("x\0y\n\0z\0"), TextEncoding::Utf8, LineBreakStyle::LF},
        {"no final break", QByteArray("one\ntwo"), TextEncoding::Utf8, LineBreakStyle::LF},
        {"empty", QByteArray(), TextEncoding::Utf8, LineBreakStyle::LF},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const DecodedText decoded = TextCodec::decode(c.bytes);
        auto container = make(LanguageCode::PlainText);
        container->loadDecodedText(decoded);
        EXPECT_EQ(container->Encoding, c.encoding);
        EXPECT_EQ(container->LineBreaks, c.breaks);
        EXPECT_EQ(container->documentText(), decoded.text);
        EXPECT_EQ(container->documentText().size(), decoded.text.size());
        // Encoding the editor's text gives back the original bytes, so mixed line breaks and NULs
        // survive as they were.
        EXPECT_EQ(TextCodec::encode(container->documentText(), container->Encoding), c.bytes);
        EXPECT_FALSE(container->Modified);
        // Loading goes into neither the modified mark nor the undo history.
        EXPECT_FALSE(container->Editor->isUndoAvailable());

        // The same through setDocumentText, replacing other text.
        auto other = make(LanguageCode::PlainText);
        other->setDocumentText(QStringLiteral("before"));
        other->setDocumentText(decoded.text);
        EXPECT_EQ(other->documentText(), decoded.text);
        // setDocumentText works out the line break style from the new text, just as loading does.
        EXPECT_EQ(other->LineBreaks, c.breaks);

        // New lines take the document's line break.
        container->Editor->SendScintilla(Sci::SCI_DOCUMENTEND);
        pressKey(container->Editor, Qt::Key_Return);
        // Return at the end adds exactly the line break of the document's style, even for the
        // empty and mixed cases.
        EXPECT_EQ(container->documentText(), decoded.text + TextCodec::lineBreakText(c.breaks));
    }
}

} // namespace
