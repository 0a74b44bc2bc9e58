// A selection is painted, in every language's editor and under a light or a
// dark desktop palette: the next key replaces what is selected, so the user
// must see it.

#include "documents/LanguageTable.h"
#include "documents/ui/Container.h"
#include "documents/ui/OrbEditor.h"
#include "platform/AppFolders.h"
#include "platform/ScriptedPrompter.h"
#include "support/TestAppFolder.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPalette>
#include <QWidget>

#include <memory>

namespace {

// Each language is opened under both palettes, so every lexer's selection colours are exercised.
const int kLanguages[] = {LanguageCode::Cpp,        LanguageCode::Java,     LanguageCode::D,
                          LanguageCode::CSharp,     LanguageCode::VBNet,    LanguageCode::Pascal,
                          LanguageCode::JavaScript, LanguageCode::VBScript, LanguageCode::PHP,
                          LanguageCode::PlainText,  LanguageCode::HTML,     LanguageCode::AHK,
                          LanguageCode::Haskell,    LanguageCode::Python};

// Only the roles that matter here are set. The highlight colour 0x3daee9 is what the dark run
// expects the selection to take.
QPalette darkPalette() {
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(0x2b, 0x2b, 0x2b));
    dark.setColor(QPalette::WindowText, QColor(0xe0, 0xe0, 0xe0));
    dark.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
    dark.setColor(QPalette::Text, QColor(0xe0, 0xe0, 0xe0));
    dark.setColor(QPalette::Highlight, QColor(0x3d, 0xae, 0xe9));
    dark.setColor(QPalette::HighlightedText, QColor(0x10, 0x10, 0x10));
    return dark;
}

struct SelectionLookTest : ::testing::Test {
    TestAppFolder app;
    ScriptedPrompter prompter;
    QWidget panel;
    // Taken when the fixture is built and restored in the destructor, so the dark palette does not
    // leak into later tests.
    const QPalette original = QApplication::palette();

    SelectionLookTest() { panel.resize(500, 200); }
    ~SelectionLookTest() override { QApplication::setPalette(original); }

    // The first line has twenty w characters, which gives a wide, predictable selection.
    std::unique_ptr<Container> open(int languageCode) {
        auto doc = std::make_unique<Container>(&panel, languageCode, QList<QIcon>(), nullptr,
                                               nullptr, AppFolders(app.path()), prompter);
        doc->ApplyLanguageSetup();
        doc->ApplyEditorPreferences();
        doc->setDocumentText(QStringLiteral("wwwwwwwwwwwwwwwwwwww\nsecond line\n"));
        // The caret would differ between the two pictures; only the
        // selection may.
        doc->Editor->SendScintilla(QsciScintillaBase::SCI_SETCARETWIDTH, 0UL);
        doc->Editor->SendScintilla(QsciScintillaBase::SCI_SETCARETLINEVISIBLE, 0UL);
        doc->Editor->show();
        panel.show();
        return doc;
    }
    static QImage picture(Container& doc) {
        // Pending repaints run first, so the grab shows the latest selection.
        QApplication::processEvents();
        return doc.Editor->viewport()->grab().toImage();
    }
    // The first line, unselected and then selected with the caret at the
    // same place: the pixels that changed, and the colours they took.
    struct Painted {
        int changed = 0;
        QList<QRgb> colours;
    };
    static Painted paintSelection(Container& doc) {
        const int end =
            int(doc.Editor->SendScintilla(QsciScintillaBase::SCI_GETLINEENDPOSITION, 0UL));
        doc.Editor->SendScintilla(QsciScintillaBase::SCI_SETSEL, static_cast<unsigned long>(end),
                                  long(end));
        const QImage before = picture(doc);
        doc.Editor->SendScintilla(QsciScintillaBase::SCI_SETSEL, 0UL, long(end));
        const QImage after = picture(doc);
        Painted painted;
        const int lineHeight =
            int(doc.Editor->SendScintilla(QsciScintillaBase::SCI_TEXTHEIGHT, 0UL));
        for (int y = 0; y < qMin(lineHeight, after.height()); ++y) {
            for (int x = 0; x < after.width(); ++x) {
                if (before.pixel(x, y) != after.pixel(x, y)) {
                    ++painted.changed;
                    if (!painted.colours.contains(after.pixel(x, y)))
                        painted.colours << after.pixel(x, y);
                }
            }
        }
        return painted;
    }
};

TEST_F(SelectionLookTest, ASelectionIsPaintedInEveryLanguageUnderALightAndADarkPalette) {
    for (const bool dark : {false, true}) {
        QApplication::setPalette(dark ? darkPalette() : original);
        for (const int code : kLanguages) {
            SCOPED_TRACE((dark ? "dark palette, " : "light palette, ") +
                         languageInfo(code).language.toStdString() + " " + std::to_string(code));
            auto doc = open(code);
            const Painted painted = paintSelection(*doc);
            // Twenty characters' worth of background, not a caret's few pixels.
            const int charWidth =
                int(doc->Editor->SendScintilla(QsciScintillaBase::SCI_TEXTWIDTH, 0UL, "w"));
            // At least four full rows under twenty characters must change. With a character 8
            // pixels wide, that means more than 640 pixels.
            EXPECT_GT(painted.changed, 20 * charWidth * 4);
            // In the desktop's highlight colour.
            const QRgb highlight = QApplication::palette().color(QPalette::Highlight).rgb();
            // On failure, the expected colour and every colour seen are printed in hex.
            EXPECT_TRUE(painted.colours.contains(highlight)) << [&] {
                QString seen;
                for (QRgb c : painted.colours)
                    seen += QString::number(c, 16) + u' ';
                return (QString::number(highlight, 16) + " among " + seen).toStdString();
            }();
        }
    }
}

// The appended selection.back line in the C++ file must take over from the desktop's highlight
// colour.
TEST_F(SelectionLookTest, ALanguageFilesOwnSelectionColourWins) {
    const QString sci = AppFolders(app.path()).languagePropertiesFile(LanguageCode::Cpp);
    QFile file(sci);
    ASSERT_TRUE(file.open(QIODevice::Append));
    // The leading newline keeps the key from running into the file's last line.
    file.write("\nselection.back=#FF0000\n");
    file.close();
    auto doc = open(LanguageCode::Cpp);
    const Painted painted = paintSelection(*doc);
    EXPECT_TRUE(painted.colours.contains(qRgb(0xFF, 0, 0)));
    EXPECT_FALSE(
        painted.colours.contains(QApplication::palette().color(QPalette::Highlight).rgb()));
}

} // namespace
