#include "documents/ui/EditorSetup.h"

#include "documents/EditorOptions.h"
#include "documents/EditorPreferences.h"
#include "documents/ui/OrbEditor.h"

#include <QColor>

#include <cstdint>
#include <iterator>

namespace {

// The preferences store a position in the character-set list of the
// preferences dialog; these are the Scintilla character sets in that order.
int characterSetAtPosition(int position) {
    static const int sets[] = {
        QsciScintillaBase::SC_CHARSET_ANSI,     QsciScintillaBase::SC_CHARSET_ARABIC,
        QsciScintillaBase::SC_CHARSET_BALTIC,   QsciScintillaBase::SC_CHARSET_CHINESEBIG5,
        QsciScintillaBase::SC_CHARSET_DEFAULT,  QsciScintillaBase::SC_CHARSET_EASTEUROPE,
        QsciScintillaBase::SC_CHARSET_GB2312,   QsciScintillaBase::SC_CHARSET_GREEK,
        QsciScintillaBase::SC_CHARSET_HANGUL,   QsciScintillaBase::SC_CHARSET_HEBREW,
        QsciScintillaBase::SC_CHARSET_JOHAB,    QsciScintillaBase::SC_CHARSET_MAC,
        QsciScintillaBase::SC_CHARSET_OEM,      QsciScintillaBase::SC_CHARSET_RUSSIAN,
        QsciScintillaBase::SC_CHARSET_SHIFTJIS, QsciScintillaBase::SC_CHARSET_SYMBOL,
        QsciScintillaBase::SC_CHARSET_THAI,     QsciScintillaBase::SC_CHARSET_TURKISH};
    if (position < 0 || position >= int(std::size(sets)))
        return QsciScintillaBase::SC_CHARSET_DEFAULT;
    return sets[position];
}

void applyStyle(OrbEditor* editor, int number, const SciStyle& style, bool withFont) {
    const auto n = static_cast<unsigned long>(number);
    if (style.fore.isValid())
        editor->SendScintilla(QsciScintillaBase::SCI_STYLESETFORE, n, style.fore);
    if (style.back.isValid())
        editor->SendScintilla(QsciScintillaBase::SCI_STYLESETBACK, n, style.back);
    editor->SendScintilla(QsciScintillaBase::SCI_STYLESETBOLD, n, long(style.bold));
    editor->SendScintilla(QsciScintillaBase::SCI_STYLESETITALIC, n, long(style.italic));
    editor->SendScintilla(QsciScintillaBase::SCI_STYLESETUNDERLINE, n, long(style.underline));
    editor->SendScintilla(QsciScintillaBase::SCI_STYLESETEOLFILLED, n, long(style.eolFilled));
    if (withFont && !style.font.isEmpty()) {
        const QByteArray font = style.font.toUtf8();
        editor->SendScintilla(QsciScintillaBase::SCI_STYLESETFONT, uintptr_t(n), font.constData());
    }
    if (withFont && style.size > 0)
        editor->SendScintilla(QsciScintillaBase::SCI_STYLESETSIZE, n, long(style.size));
}

void setLexerProperty(OrbEditor* editor, const QString& name, const QString& value) {
    const QByteArray key = name.toUtf8();
    const QByteArray text = value.toUtf8();
    editor->SendScintilla(QsciScintillaBase::SCI_SETPROPERTY, key.constData(), text.constData());
}

// The background is white unless the user chose another in the editor options.
QColor baseBackground(const SciPropertyFile& properties) {
    const QColor chosen = properties.styles.value(QsciScintillaBase::STYLE_DEFAULT).back;
    return chosen.isValid() ? chosen : QColor(Qt::white);
}

} // namespace

EditorSetup::EditorSetup(OrbEditor* editor) : editor_(editor) {
    editor_->setWordCompletion(true);
}

// ---------------------------------------------------------------------------------
// The language's .sci file

void EditorSetup::applyPropertyFile(const SciPropertyFile& properties, const QString& lexer,
                                    bool veryLongLine) {
    applyLexerSettings(properties, veryLongLine ? QStringLiteral("null") : lexer);
    applyStyles(properties);
    applyEditorLook(properties);
    fixedLookApplied_ = false;
}

void EditorSetup::applyLexerSettings(const SciPropertyFile& properties, const QString& lexer) {
    editor_->setLexerName(lexer);
    for (int set = 0; set <= kSciMaxKeywordSet; ++set) {
        const QByteArray words = properties.keywords.value(set).toUtf8();
        editor_->SendScintilla(QsciScintillaBase::SCI_SETKEYWORDS, uintptr_t(set),
                               words.constData());
    }
    for (auto it = properties.properties.cbegin(); it != properties.properties.cend(); ++it)
        setLexerProperty(editor_, it.key(), it.value());
}

void EditorSetup::applyStyles(const SciPropertyFile& properties) {
    constexpr int base = QsciScintillaBase::STYLE_DEFAULT;
    if (properties.styles.contains(base))
        applyStyle(editor_, base, properties.styles.value(base), false);
    // The preferences give the font.
    const QByteArray font = fontName_.toUtf8();
    editor_->SendScintilla(QsciScintillaBase::SCI_STYLESETFONT, uintptr_t(base), font.constData());
    editor_->SendScintilla(QsciScintillaBase::SCI_STYLESETSIZE, base, long(fontSize_));
    editor_->SendScintilla(QsciScintillaBase::SCI_STYLESETCHARACTERSET, base,
                           long(fontCharacterSet_));
    editor_->SendScintilla(QsciScintillaBase::SCI_STYLESETBACK, base, baseBackground(properties));
    editor_->SendScintilla(QsciScintillaBase::SCI_STYLECLEARALL);
    for (auto it = properties.styles.cbegin(); it != properties.styles.cend(); ++it) {
        if (it.key() != base)
            applyStyle(editor_, it.key(), it.value(), true);
    }
    editor_->fitLineNumberMargin();
}

void EditorSetup::applyEditorLook(const SciPropertyFile& properties) {
    const SciEditorLook& look = properties.look;
    // Unset values go back to the editor's defaults, so that a reloaded file
    // leaves nothing of the one before.
    editor_->setCaretForegroundColor(look.caretFore.isValid() ? look.caretFore : QColor(Qt::black));
    editor_->setCaretLineVisible(look.caretLine.value_or(false));
    editor_->setCaretLineBackgroundColor(look.caretLineBack.isValid() ? look.caretLineBack
                                                                      : QColor(0xFF, 0xFF, 0xE0));
    // Without colours of its own the selection takes the desktop's, which
    // are chosen to be read together; the editor's own default paints no
    // selection at all. A background of the file's own keeps the syntax
    // colours in the selection unless the file also gives a text colour.
    if (look.selectionFore.isValid())
        editor_->setSelectionForegroundColor(look.selectionFore);
    else
        editor_->resetSelectionForegroundColor();
    if (look.selectionBack.isValid())
        editor_->setSelectionBackgroundColor(look.selectionBack);
    editor_->followDesktopSelectionColours(!look.selectionBack.isValid(),
                                           !look.selectionBack.isValid() &&
                                               !look.selectionFore.isValid());
    const int edge = look.edgeColumn.value_or(0);
    editor_->setEdgeMode(edge > 0 ? QsciScintilla::EdgeLine : QsciScintilla::EdgeNone);
    editor_->setEdgeColumn(edge);
    editor_->setEdgeColor(look.edgeColour.isValid() ? look.edgeColour : QColor(0xC0, 0xC0, 0xC0));
}

void EditorSetup::createHtmlPropertyFile(const QString& path) {
    editor_->setLexerName(QStringLiteral("hypertext"));
    SciPropertyFile html;
    html.lexer = QStringLiteral("hypertext");
    html.extensions = QStringLiteral("*.html;*.htm;*.hta;*.dhtml");
    html.comments = {{QStringLiteral("stream.start"), QStringLiteral("<!--")},
                     {QStringLiteral("stream.end"), QStringLiteral("-->")},
                     {QStringLiteral("box.start"), QStringLiteral("<!--")},
                     {QStringLiteral("box.end"), QStringLiteral("-->")}};
    // A folder that cannot be written leaves the editor's defaults, as a
    // missing file does.
    saveSciPropertyFile(path, html);
}

// ---------------------------------------------------------------------------------
// The look every editor shares

void EditorSetup::applyFixedLook(const SciPropertyFile& properties) {
    if (fixedLookApplied_)
        return;
    fixedLookApplied_ = true;
    editor_->setWhitespaceForegroundColor(QColor(0xC0, 0xC0, 0xC0));
    editor_->SendScintilla(QsciScintillaBase::SCI_STYLESETBACK, QsciScintillaBase::STYLE_DEFAULT,
                           baseBackground(properties));

    editor_->setFolding(QsciScintilla::BoxedTreeFoldStyle, OrbEditor::kFoldMargin);
    // Every folding flag is on, unless the language's file (the editor
    // options) says otherwise.
    for (const FoldFlag& flag : kEditorFoldFlags) {
        const QString name = QString::fromLatin1(flag.property);
        setLexerProperty(editor_, name,
                         foldFlagOn(properties, name) ? QStringLiteral("1") : QStringLiteral("0"));
    }
    editor_->SendScintilla(QsciScintillaBase::SCI_SETFOLDFLAGS,
                           QsciScintillaBase::SC_FOLDFLAG_LINEBEFORE_EXPANDED |
                               QsciScintillaBase::SC_FOLDFLAG_LINEBEFORE_CONTRACTED |
                               QsciScintillaBase::SC_FOLDFLAG_LINEAFTER_EXPANDED |
                               QsciScintillaBase::SC_FOLDFLAG_LINEAFTER_CONTRACTED);
    const struct {
        int marker;
        int symbol;
    } markers[] = {
        {QsciScintillaBase::SC_MARKNUM_FOLDER, QsciScintillaBase::SC_MARK_BOXPLUS},
        {QsciScintillaBase::SC_MARKNUM_FOLDEROPEN, QsciScintillaBase::SC_MARK_BOXMINUS},
        {QsciScintillaBase::SC_MARKNUM_FOLDERSUB, QsciScintillaBase::SC_MARK_VLINE},
        {QsciScintillaBase::SC_MARKNUM_FOLDERTAIL, QsciScintillaBase::SC_MARK_LCORNER},
        {QsciScintillaBase::SC_MARKNUM_FOLDEREND, QsciScintillaBase::SC_MARK_PLUS},
        {QsciScintillaBase::SC_MARKNUM_FOLDEROPENMID, QsciScintillaBase::SC_MARK_MINUS},
        {QsciScintillaBase::SC_MARKNUM_FOLDERMIDTAIL, QsciScintillaBase::SC_MARK_EMPTY},
    };
    for (const auto& m : markers)
        editor_->SendScintilla(QsciScintillaBase::SCI_MARKERDEFINE, m.marker, long(m.symbol));
}

// ---------------------------------------------------------------------------------
// Preferences

void EditorSetup::applyPreferences(const EditorPreferences& preferences, bool mayWrap,
                                   const SciPropertyFile& properties) {
    using namespace SettingsKeys;
    const auto flag = [&](EditorFlag key) { return preferences.flag(key); };

    editor_->setTabWidth(preferences.tabWidth);
    // "Charset" as a code page: the editor always works in UTF-8, because every
    // file is decoded when it is opened, whatever position is stored.
    editor_->setUtf8(true);
    editor_->setAutoCloseBraces(flag(AutocloseBraces));
    editor_->setAutoCloseQuotes(flag(AutocloseQuotes));
    editor_->setAutoCloseTags(flag(AutocloseTags));
    editor_->setWhitespaceVisibility(flag(ShowDocumentSpaces) ? QsciScintilla::WsVisible
                                                              : QsciScintilla::WsInvisible);
    // Wrapping a huge document makes every jump lay out all of its lines, and
    // the editor lays them all out once after it opens, so such documents are
    // shown unwrapped whatever the preference says.
    editor_->setWrapMode(flag(WordWrap) && mayWrap ? QsciScintilla::WrapWord
                                                   : QsciScintilla::WrapNone);
    editor_->SendScintilla(QsciScintillaBase::SCI_SETWRAPVISUALFLAGS,
                           flag(ShowVisualFlags) ? 1L : 0L);
    editor_->setAutoIndent(flag(KeepIndents));
    editor_->setTabIndents(flag(TabIndents));
    editor_->setBackspaceUnindents(flag(BackspaceUnindents));
    editor_->setIndentationGuides(flag(ShowIndentationGuides));

    fontName_ = preferences.fontName;
    fontSize_ = preferences.fontSize;
    fontCharacterSet_ = characterSetAtPosition(preferences.characterSetPosition);
    editor_->setIndentationsUseTabs(!flag(TabsIntoSpaces));
    editor_->setWordCompletion(flag(UseAutocomplete));

    // The language's styles go on top of the new font.
    applyStyles(properties);
}
