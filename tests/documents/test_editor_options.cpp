// The editor-options dialog over a document's .sci file: what each page
// writes, that the editor takes it at once, Cancel, an unwritable file, and
// the names screen readers read.

#include "documents/EditorOptions.h"
#include "documents/LanguageTable.h"
#include "documents/SciPropertyFile.h"
#include "documents/ui/Container.h"
#include "documents/ui/EditorOptionsDialog.h"
#include "platform/ScriptedPrompter.h"
#include "support/EditorOptionsDriver.h"
#include "support/EditorQueries.h"
#include "support/TestAppFolder.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>

#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Sci = QsciScintillaBase;
using namespace editor_queries;
using namespace editor_options;

// Packs a colour into the long that Scintilla reports for style colours, with red in the low byte
// and blue in the third. For example, QColor(0x12, 0x34, 0x56) gives 0x12 | 0x3400 | 0x560000 =
// 0x563412.
long bgr(const QColor& c) {
    return long(c.red()) | (long(c.green()) << 8) | (long(c.blue()) << 16);
}

// Reads the whole file as raw bytes, so line endings and comments take part in comparisons. A file
// that cannot be opened yields a fixed marker text instead of empty bytes, and a failing byte
// comparison then shows that marker.
QByteArray bytesOf(const QString& path) {
    QFile in(path);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray("<unreadable>");
}

// Every setting of two files, one by one, so a failure names what differs.
void expectSameSettings(const SciPropertyFile& actual, const SciPropertyFile& expected) {
    // The file must have loaded without parse problems before its fields are compared one by one.
    EXPECT_TRUE(actual.loaded);
    EXPECT_TRUE(actual.problems.isEmpty());
    EXPECT_EQ(actual.lexer, expected.lexer);
    EXPECT_EQ(actual.extensions, expected.extensions);
    EXPECT_EQ(actual.keywords, expected.keywords);
    EXPECT_EQ(actual.properties, expected.properties);
    EXPECT_EQ(actual.comments, expected.comments);
    EXPECT_EQ(actual.look, expected.look);
    // The key lists are compared first, so a style number that one file has and the other lacks is
    // reported as such. Only then is each expected style checked with a message naming its number.
    EXPECT_EQ(actual.styles.keys(), expected.styles.keys());
    for (auto it = expected.styles.cbegin(); it != expected.styles.cend(); ++it)
        EXPECT_EQ(actual.styles.value(it.key()), it.value()) << "style " << it.key();
}

// A folder nobody may write, not even root: as root a read-only tmpfs with a
// copy of its files is mounted over it, otherwise its files and the folder
// lose their write permission.
class UnwritableFolder {
public:
    // Without root, only permissions are dropped. As root, the files are copied aside, a tmpfs is
    // mounted over the folder, the copies go back in, and the mount is remounted read-only. The
    // copy must come before the mount, which hides the folder's own files, and the refill before
    // the remount, after which nothing can be written.
    explicit UnwritableFolder(const QString& folder) : folder_(folder) {
        if (::geteuid() != 0) {
            setWritable(false);
            return;
        }
        // The temporary copy only has to outlive the refill of the tmpfs below, so it lives only
        // for the constructor.
        QTemporaryDir copy;
        copyTree(folder_, copy.path());
        if (QProcess::execute(QStringLiteral("mount"),
                              {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                               QStringLiteral("size=8m"), QStringLiteral("tmpfs"), folder_}) != 0) {
            // A non-empty reason makes the test skip. mounted_ stays false, so the destructor
            // leaves a root-owned folder alone.
            reason_ = QStringLiteral("cannot mount a tmpfs here, and root writes any folder");
            return;
        }
        // This is set before the read-only remount, so a mount that is left writable is still
        // unmounted by the destructor.
        mounted_ = true;
        copyTree(copy.path(), folder_);
        if (QProcess::execute(QStringLiteral("mount"),
                              {QStringLiteral("-o"), QStringLiteral("remount,ro"), folder_}) != 0)
            reason_ = QStringLiteral("cannot make the tmpfs read-only");
    }
    // Undoes whichever path the constructor took. As root without a mount nothing was changed, so
    // nothing is restored.
    ~UnwritableFolder() {
        if (mounted_)
            QProcess::execute(QStringLiteral("umount"), {folder_});
        else if (::geteuid() != 0)
            setWritable(true);
    }
    // Empty when the folder was made unwritable; otherwise the text the test passes to GTEST_SKIP.
    const QString& skipReason() const { return reason_; }

private:
    // Walks every file, hidden ones included, in all subfolders, and rebuilds each path under the
    // target by swapping the source prefix. For example, from /x with file /x/sci/cpp.sci becomes
    // to + "/sci/cpp.sci". mkpath creates the subfolder before the copy.
    static void copyTree(const QString& from, const QString& to) {
        QDirIterator it(from, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            const QString target = to + file.mid(from.size());
            QDir().mkpath(QFileInfo(target).path());
            QFile::copy(file, target);
        }
    }
    // Only files directly in the folder are touched (no Subdirectories flag), and then the folder
    // itself. Read-only files stop in-place writes, and a read-only folder stops new files from
    // being created in it. chmod needs no write permission on the folder, so restoring in the same
    // order works.
    void setWritable(bool writable) const {
        QDirIterator it(folder_, QDir::Files);
        while (it.hasNext())
            ::chmod(QFile::encodeName(it.next()).constData(), writable ? 0644 : 0444);
        ::chmod(QFile::encodeName(folder_).constData(), writable ? 0755 : 0555);
    }
    // The folder made unwritable; it is also the mount point as root.
    QString folder_;
    // Why the folder could not be made unwritable; empty when it was.
    QString reason_;
    // True once the tmpfs is mounted; the destructor then unmounts it.
    bool mounted_ = false;
};

// The fixture gives each test its own app folder with settings files. prompter records every
// message shown. colours hands out its answers in order as colour buttons are clicked and records
// each request. panel parents the editors. seen is set by answerNextDialog once its callback has
// run.
struct EditorOptionsTest : ::testing::Test {
    TestAppFolder app;
    ScriptedPrompter prompter;
    ScriptedColourChooser colours;
    QWidget panel;
    bool seen = false;

    EditorOptionsTest() { panel.resize(800, 600); }

    // Language setup has to run before the editor preferences, as in the application. The modified
    // flags are cleared last, so a test can tell whether applying options marked the document as
    // changed.
    std::unique_ptr<Container> make(int code, const QString& text = {}) {
        auto c = std::make_unique<Container>(&panel, code, QList<QIcon>(), nullptr, nullptr,
                                             AppFolders(app.path()), prompter);
        c->setDocumentText(text);
        c->ApplyLanguageSetup();
        c->ApplyEditorPreferences();
        c->Editor->setModified(false);
        c->Modified = false;
        return c;
    }
    // The C++ properties file that every Cpp document and the dialog read and write.
    QString cppFile() const { return app.file(QStringLiteral("Settings/sci/cpp.sci")); }
};

// In "int foo;", position 4 is the f of foo, which the C++ lexer styles 11. That style's line is
// checked in the file's exact text first, so the later byte comparison can swap just that line.
TEST_F(EditorOptionsTest, HighlighterColourAndBoldAreWrittenAndTakenAtOnce) {
    auto c = make(LanguageCode::Cpp, QStringLiteral("int foo;"));
    const SciPropertyFile before = loadSciPropertyFile(cppFile());
    const QByteArray beforeBytes = bytesOf(cppFile());
    ASSERT_FALSE(before.styles.value(11).bold);
    ASSERT_TRUE(beforeBytes.contains("\nstyle.11=fore:#000000\n"));
    const QColor chosen(0x12, 0x34, 0x56);
    // Used by the single click on cmdStyleFore below.
    colours.answers = {chosen};

    QColor sampleText;
    bool sampleBold = false;
    QString caption;
    // The callback runs while the dialog is open. The second argument picks OK (true) or Cancel
    // (false), as the Cancel test shows.
    answerNextDialog(
        [&](TfrmEditorOptions& d) {
            showPage(d, "Highlighter");
            ASSERT_TRUE(selectStyle(d, 11));
            caption = control<QListWidget>(d, "lstStyles")->currentItem()->text();
            click(d, "cmdStyleFore");
            setChecked(d, "chkBold", true);
            auto* sample = control<QLabel>(d, "lblSample");
            // The sample is read inside the callback, because the dialog is gone once
            // ShowEditorOptions returns.
            sampleText = sample->palette().color(QPalette::WindowText);
            sampleBold = sample->font().bold();
        },
        true, &seen);
    EXPECT_TRUE(c->ShowEditorOptions(&colours));
    ASSERT_TRUE(seen);

    // The list names the style as QScintilla describes the lexer's styles.
    EXPECT_EQ(caption, QStringLiteral("11  Identifier"));
    // The chooser was asked once and opened at the colour the file already held for style 11.
    ASSERT_EQ(colours.asked.size(), 1);
    EXPECT_EQ(colours.asked[0].initial, before.styles.value(11).fore);
    EXPECT_EQ(sampleText, chosen);
    EXPECT_TRUE(sampleBold);

    SciPropertyFile expected = before;
    expected.styles[11].fore = chosen;
    expected.styles[11].bold = true;
    expectSameSettings(loadSciPropertyFile(cppFile()), expected);
    // Only the changed line differs: comments and layout stay.
    EXPECT_EQ(bytesOf(cppFile()),
              QByteArray(beforeBytes)
                  .replace("\nstyle.11=fore:#000000\n", "\nstyle.11=fore:#123456,bold\n"));

    OrbEditor* e = c->Editor;
    // With the chosen colour this is 0x563412.
    EXPECT_EQ(e->SendScintilla(Sci::SCI_STYLEGETFORE, 11), bgr(chosen));
    EXPECT_EQ(e->SendScintilla(Sci::SCI_STYLEGETBOLD, 11), 1);
    EXPECT_EQ(e->SendScintilla(Sci::SCI_STYLEGETBOLD, 5), 1) << "other styles kept";
    // Re-styling keeps foo as an identifier, and the keyword style 5 keeps its own bold.
    EXPECT_EQ(styleAt(e, 4), 11);
    // Applying options is not an edit of the document, so neither modified flag is set.
    EXPECT_FALSE(c->Modified);
    EXPECT_FALSE(e->isModified());
    EXPECT_TRUE(prompter.shown().isEmpty());
}

// Every page is changed before Cancel: a style colour and bold, the line-number background, a fold
// flag and keyword set 0. None of it may reach the file or the editor.
TEST_F(EditorOptionsTest, CancelChangesNeitherFileNorEditor) {
    auto c = make(LanguageCode::Cpp, QStringLiteral("int foo;"));
    const QByteArray before = bytesOf(cppFile());
    // The editor's current colour is taken as the reference, rather than the file's, since the
    // editor is what must stay unchanged.
    const long fore = c->Editor->SendScintilla(Sci::SCI_STYLEGETFORE, 11);
    // Red answers cmdStyleFore and green answers cmdStyle33Back, in click order.
    colours.answers = {QColor(Qt::red), QColor(Qt::green)};

    answerNextDialog(
        [&](TfrmEditorOptions& d) {
            showPage(d, "Highlighter");
            ASSERT_TRUE(selectStyle(d, 11));
            click(d, "cmdStyleFore");
            setChecked(d, "chkBold", true);
            click(d, "cmdStyle33Back");
            setChecked(d, "chk_fold", false);
            control<QPlainTextEdit>(d, "txtKeywords")->setPlainText(QStringLiteral("foo"));
        },
        false, &seen);
    EXPECT_FALSE(c->ShowEditorOptions(&colours));
    ASSERT_TRUE(seen);

    EXPECT_EQ(bytesOf(cppFile()), before);
    OrbEditor* e = c->Editor;
    EXPECT_EQ(e->SendScintilla(Sci::SCI_STYLEGETFORE, 11), fore);
    EXPECT_EQ(e->SendScintilla(Sci::SCI_STYLEGETBOLD, 11), 0);
    // Position 0 is the i of int. Had set 0 been replaced by "foo", int would no longer get
    // keyword style 5.
    EXPECT_EQ(styleAt(e, 0), 5) << "int is still a keyword";
    EXPECT_EQ(lexerProperty(e, "fold"), QStringLiteral("1"));
    EXPECT_TRUE(prompter.shown().isEmpty());
}

// Keyword set 0 gains two words and set 5 is emptied. The file must list the new words, the open
// editor must re-highlight at once, and a newly opened document must read the change from the
// file.
TEST_F(EditorOptionsTest, EditedKeywordSetsAreWrittenAndHighlighted) {
    auto c = make(LanguageCode::Cpp, QStringLiteral("frobnicate x; wibble y;"));
    // Before the change, frobnicate is an ordinary identifier.
    ASSERT_EQ(styleAt(c->Editor, 0), 11);
    const SciPropertyFile before = loadSciPropertyFile(cppFile());
    ASSERT_TRUE(before.keywords.contains(5));

    answerNextDialog(
        [&](TfrmEditorOptions& d) {
            showPage(d, "Keyboard");
            auto* sets = control<QListWidget>(d, "lstKeywordSets");
            auto* words = control<QPlainTextEdit>(d, "txtKeywords");
            sets->setCurrentRow(0);
            // Newlines, a tab and extra blanks are typed on purpose; the check below shows they
            // are reduced to single blanks.
            words->setPlainText(words->toPlainText() + QStringLiteral("\n  frobnicate\twibble \n"));
            // Another set in between: what was typed in set 0 is kept.
            sets->setCurrentRow(5);
            words->clear();
            sets->setCurrentRow(0);
            EXPECT_TRUE(words->toPlainText().contains(QStringLiteral("frobnicate wibble")));
        },
        true, &seen);
    EXPECT_TRUE(c->ShowEditorOptions(&colours));
    ASSERT_TRUE(seen);

    SciPropertyFile expected = before;
    expected.keywords[0] += QStringLiteral(" frobnicate wibble");
    expected.keywords.remove(5); // emptied sets are left out
    expectSameSettings(loadSciPropertyFile(cppFile()), expected);

    // The open editor now styles frobnicate as a keyword.
    EXPECT_EQ(styleAt(c->Editor, 0), 5);
    // A new container reads the rewritten file. In "wibble z; frobnicate w;", position 0 is
    // wibble, position 10 is frobnicate and position 7 is z, which stays an identifier.
    auto fresh = make(LanguageCode::Cpp, QStringLiteral("wibble z; frobnicate w;"));
    EXPECT_EQ(styleAt(fresh->Editor, 0), 5);
    EXPECT_EQ(styleAt(fresh->Editor, 10), 5);
    EXPECT_EQ(styleAt(fresh->Editor, 7), 11);
}

TEST_F(EditorOptionsTest, OptionsAndColorsPagesReachTheFileAndTheEditor) {
    auto c = make(LanguageCode::Cpp, QStringLiteral("int x;\n"));
    const SciPropertyFile before = loadSciPropertyFile(cppFile());
    const QColor lineNumbers(0xEE, 0xDD, 0xCC), selection(0x33, 0x66, 0xCC),
        background(0xF8, 0xF8, 0xF0);
    // Handed out in click order: cmdStyle33Back takes lineNumbers, cmdSelectionBack takes
    // selection, and cmdStyle32Back takes background.
    colours.answers = {lineNumbers, selection, background};

    answerNextDialog(
        [&](TfrmEditorOptions& d) {
            showPage(d, "Options");
            setChecked(d, "chk_fold.compact", false);
            setChecked(d, "chk_fold.comment", true); // already on: stays out of the file
            setChecked(d, "chkCaretLine", true);
            control<QSpinBox>(d, "spnEdgeColumn")->setValue(80);
            auto* table = control<QTableWidget>(d, "tblProperties");
            click(d, "cmdAddProperty");
            table->item(table->rowCount() - 1, 0)
                ->setText(QStringLiteral("styling.within.preprocessor"));
            table->item(table->rowCount() - 1, 1)->setText(QStringLiteral("1"));
            click(d, "cmdAddProperty");
            // A row named "two words" with no value does not appear among the expected properties.
            table->item(table->rowCount() - 1, 0)->setText(QStringLiteral("two words"));
            showPage(d, "Colors");
            click(d, "cmdStyle33Back");
            click(d, "cmdSelectionBack");
            click(d, "cmdStyle32Back");
        },
        true, &seen);
    EXPECT_TRUE(c->ShowEditorOptions(&colours));
    ASSERT_TRUE(seen);

    SciPropertyFile expected = before;
    expected.properties[QStringLiteral("fold.compact")] = QStringLiteral("0");
    expected.properties[QStringLiteral("styling.within.preprocessor")] = QStringLiteral("1");
    expected.look.caretLine = true;
    expected.look.edgeColumn = 80;
    expected.look.selectionBack = selection;
    expected.styles[33].back = lineNumbers;
    expected.styles[32].back = background;
    expectSameSettings(loadSciPropertyFile(cppFile()), expected);

    OrbEditor* e = c->Editor;
    EXPECT_EQ(lexerProperty(e, "fold.compact"), QStringLiteral("0"));
    // A fold flag not touched on the page still reaches the lexer as 1.
    EXPECT_EQ(lexerProperty(e, "fold.html"), QStringLiteral("1"));
    EXPECT_EQ(lexerProperty(e, "styling.within.preprocessor"), QStringLiteral("1"));
    EXPECT_EQ(e->SendScintilla(Sci::SCI_GETCARETLINEVISIBLE), 1);
    EXPECT_EQ(e->SendScintilla(Sci::SCI_GETEDGEMODE), long(Sci::EDGE_LINE));
    EXPECT_EQ(e->SendScintilla(Sci::SCI_GETEDGECOLUMN), 80);
    EXPECT_EQ(e->SendScintilla(Sci::SCI_STYLEGETBACK, 33), bgr(lineNumbers));
    // The background the user chose takes the place of the usual white.
    EXPECT_EQ(e->SendScintilla(Sci::SCI_STYLEGETBACK, 32), bgr(background));
    // Style 0 shows the same background as default style 32, so the chosen background reaches the
    // lexer's own styles.
    EXPECT_EQ(e->SendScintilla(Sci::SCI_STYLEGETBACK, 0), bgr(background));

    // Switched off again, the caret line and the edge go away.
    answerNextDialog(
        [&](TfrmEditorOptions& d) {
            // The second dialog works on the file as written by the first one.
            setChecked(d, "chkCaretLine", false);
            control<QSpinBox>(d, "spnEdgeColumn")->setValue(0);
        },
        true, &seen);
    EXPECT_TRUE(c->ShowEditorOptions(&colours));
    EXPECT_EQ(e->SendScintilla(Sci::SCI_GETCARETLINEVISIBLE), 0);
    EXPECT_EQ(e->SendScintilla(Sci::SCI_GETEDGEMODE), long(Sci::EDGE_NONE));
    const SciPropertyFile after = loadSciPropertyFile(cppFile());
    // Switching off is stored as an explicit false and 0, not as an absent value.
    EXPECT_EQ(after.look.caretLine, std::optional<bool>(false));
    EXPECT_EQ(after.look.edgeColumn, std::optional<int>(0));
}

TEST_F(EditorOptionsTest, AnUnwritableFileGivesTheMessageAndStaysWhole) {
    auto c = make(LanguageCode::Cpp, QStringLiteral("int foo;"));
    const QByteArray before = bytesOf(cppFile());
    // This is created after the container has read its file and after the original bytes were
    // saved. Its destructor makes the folder writable again when the test ends.
    UnwritableFolder readOnly(QFileInfo(cppFile()).path());
    if (!readOnly.skipReason().isEmpty())
        GTEST_SKIP() << readOnly.skipReason().toStdString();

    answerNextDialog(
        [&](TfrmEditorOptions& d) {
            showPage(d, "Highlighter");
            ASSERT_TRUE(selectStyle(d, 11));
            setChecked(d, "chkBold", true);
        },
        true, &seen);
    // A failed save makes ShowEditorOptions return false, even though the dialog was closed with
    // OK.
    EXPECT_FALSE(c->ShowEditorOptions(&colours));
    ASSERT_TRUE(seen);

    // Exactly one message is shown.
    ASSERT_EQ(prompter.shown().size(), 1);
    const ScriptedPrompter::Shown& shown = prompter.shown().at(0);
    EXPECT_EQ(shown.icon, PromptIcon::Error);
    EXPECT_TRUE(shown.text.startsWith(QStringLiteral("The editor options could not be saved to ") +
                                      cppFile() + QStringLiteral(".\n")))
        << shown.text.toStdString();
    EXPECT_TRUE(shown.text.endsWith(QStringLiteral("\nThe file has not been changed.")));
    // More than one newline means a line with the reason sits between the two fixed lines.
    EXPECT_GT(shown.text.count(u'\n'), 1) << "the reason is given";
    EXPECT_EQ(bytesOf(cppFile()), before);
    // The editor keeps its old style when the file could not be written.
    EXPECT_EQ(c->Editor->SendScintilla(Sci::SCI_STYLEGETBOLD, 11), 0);
}

// The dialog is built directly from a file and a lexer name, with no document. The vb file gives
// style 3 a colour but QScintilla has no description for it, so the caption falls back to the
// number. Style 33 is an editor style, and style 32 in cpp is not listed either.
TEST_F(EditorOptionsTest, StylesAreListedWithReadableNames) {
    SciPropertyFile vb;
    vb.lexer = QStringLiteral("vb");
    vb.styles[3].fore = QColor(Qt::blue);
    vb.styles[33].fore = QColor(Qt::gray); // an editor style: on the Colors page
    SciPropertyFile none;
    const struct {
        const char* lexer;
        const SciPropertyFile* file;
        int style;
        const char* caption; // nullptr: not listed
    } cases[] = {
        {"cpp", &none, 5, "5  Keyword"},
        {"cpp", &none, 1, "1  C comment"},
        {"cpp", &none, 32, nullptr},
        {"pascal", &none, 2, "2  '{ ... }' style comment"},
        {"hypertext", &none, 1, "1  Tag"},
        {"vb", &vb, 3, "3  Style 3"}, // no QScintilla description: the number
        {"vb", &vb, 33, nullptr},
        {"null", &none, 0, "0  Style 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.lexer) + " " + std::to_string(c.style));
        TfrmEditorOptions dialog(*c.file, QString::fromLatin1(c.lexer), colours);
        const bool listed = selectStyle(dialog, c.style);
        EXPECT_EQ(listed, c.caption != nullptr);
        // The caption is compared only for a listed style; a missing style has no current item to
        // read.
        if (listed && c.caption) {
            EXPECT_EQ(control<QListWidget>(dialog, "lstStyles")->currentItem()->text(),
                      QString::fromUtf8(c.caption));
        }
    }
}

// Each button, item view, spin box, plain text editor and tab widget in the dialog needs an
// accessible name. The widgets that Qt builds inside these are skipped.
TEST_F(EditorOptionsTest, EveryControlIsNamedForScreenReaders) {
    TfrmEditorOptions dialog(loadSciPropertyFile(cppFile()), QStringLiteral("cpp"), colours);
    int controls = 0;
    for (QWidget* w : dialog.findChildren<QWidget*>()) {
        const bool control = qobject_cast<QAbstractButton*>(w) ||
                             qobject_cast<QAbstractItemView*>(w) ||
                             qobject_cast<QAbstractSpinBox*>(w) ||
                             qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTabWidget*>(w);
        // The parts Qt builds inside a list, table or spin box are named by it.
        bool inner = qobject_cast<QHeaderView*>(w) != nullptr;
        // Walks up to the dialog, so a widget anywhere inside a list, table or spin box counts as
        // inner.
        for (QWidget* p = w->parentWidget(); p && p != &dialog; p = p->parentWidget())
            inner =
                inner || qobject_cast<QAbstractItemView*>(p) || qobject_cast<QAbstractSpinBox*>(p);
        if (!control || inner)
            continue;
        ++controls;
        // The failure message names the class, the object name and, for a button, its text, so the
        // unnamed control can be found.
        EXPECT_FALSE(w->accessibleName().isEmpty())
            << w->metaObject()->className() << " " << w->objectName().toStdString() << " "
            << (qobject_cast<QAbstractButton*>(w)
                    ? qobject_cast<QAbstractButton*>(w)->text().toStdString()
                    : std::string());
    }
    // Guards against a search that found almost nothing and so passed trivially.
    EXPECT_GT(controls, 30);
}

// A fold flag missing from the file counts as on. Setting a flag to the state it already has
// writes nothing, while any change is stored as "0" or "1". fold.compact, stored as "0", therefore
// becomes "1" rather than being removed. keywordSetFromText trims the text and joins its words
// with single blanks.
TEST(EditorOptions, FoldFlagsAreStoredOnlyWhenChanged) {
    SciPropertyFile file;
    file.properties[QStringLiteral("fold.compact")] = QStringLiteral("0");
    EXPECT_TRUE(foldFlagOn(file, QStringLiteral("fold")));
    EXPECT_FALSE(foldFlagOn(file, QStringLiteral("fold.compact")));
    setFoldFlag(file, QStringLiteral("fold"), true);
    EXPECT_FALSE(file.properties.contains(QStringLiteral("fold")));
    setFoldFlag(file, QStringLiteral("fold"), false);
    EXPECT_EQ(file.properties.value(QStringLiteral("fold")), QStringLiteral("0"));
    setFoldFlag(file, QStringLiteral("fold.compact"), true);
    EXPECT_EQ(file.properties.value(QStringLiteral("fold.compact")), QStringLiteral("1"));
    EXPECT_EQ(keywordSetFromText(QStringLiteral("\n a\tb  \r\n c ")), QStringLiteral("a b c"));
}

} // namespace
