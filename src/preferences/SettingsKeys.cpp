/*
 * Holds each editor flag's Settings.INI key with its check-box caption and object name, and the
 * three choice lists of the editor pages. Each is built once on first call and returned by
 * reference.
 */
#include "preferences/SettingsKeys.h"

namespace SettingsKeys {

// Entries follow the EditorFlag enum, because editorFlagKey indexes this array by flag value. The
// stored key can differ from the caption, as "Tabs Into Spaces" does from "Convert tabs into
// spaces". If a key is changed, values already in files go unread and the flag reads its default,
// on.
const std::array<EditorFlagKey, EditorFlagCount>& editorFlagKeys() {
    static const std::array<EditorFlagKey, EditorFlagCount> keys = {{
        {QStringLiteral("Backspace Key UnIndents"), QStringLiteral("Backspace Key UnIndents"),
         QStringLiteral("chkBackspaceUnindents")},
        {QStringLiteral("Tab Key Indents"), QStringLiteral("Tab Key Indents"),
         QStringLiteral("chkTabIndents")},
        {QStringLiteral("Keep Indents"), QStringLiteral("Keep Indent"),
         QStringLiteral("chkKeepIndents")},
        {QStringLiteral("Autoclose Tags"), QStringLiteral("Autoclose Tags"),
         QStringLiteral("chkAutocloseTags")},
        {QStringLiteral("Autoclose Braces"), QStringLiteral("Autoclose Braces"),
         QStringLiteral("chkAutocloseBraces")},
        {QStringLiteral("Autoclose Quotes"), QStringLiteral("Autoclose Quotes"),
         QStringLiteral("chkAutocloseQuotes")},
        {QStringLiteral("Use Abbrevations"), QStringLiteral("Use Abbrevations"),
         QStringLiteral("chkUseAbbrevations")},
        {QStringLiteral("Use Autocomplete"), QStringLiteral("Use Autocomplete"),
         QStringLiteral("chkUseAutocomplete")},
        {QStringLiteral("Tabs Into Spaces"), QStringLiteral("Convert tabs into spaces"),
         QStringLiteral("chkTabsIntoSpaces")},
        {QStringLiteral("Show Document Spaces"), QStringLiteral("Show document spaces"),
         QStringLiteral("chkShowDocumentSpaces")},
        {QStringLiteral("Show Visual Flags"), QStringLiteral("Show Visual Flags for Wrapped Text"),
         QStringLiteral("chkShowVisualFlags")},
        {QStringLiteral("Show Indentation Guides"), QStringLiteral("Show Indentation Guides"),
         QStringLiteral("chkShowIndentationGuides")},
        {QStringLiteral("WordWrap"), QStringLiteral("Word Wrap"), QStringLiteral("chkWordWrap")},
    }};
    return keys;
}

namespace {
// Both ends are included: numbers(1, 15) gives fifteen strings, "1" to "15".
QStringList numbers(int from, int to) {
    QStringList list;
    for (int n = from; n <= to; ++n)
        list << QString::number(n);
    return list;
}
} // namespace

// This gives nine sizes, "8" to "16"; the index default of 3 picks "11" here and "4" in tabWidths.
const QStringList& fontSizes() {
    static const QStringList sizes = numbers(8, 16);
    return sizes;
}

const QStringList& tabWidths() {
    static const QStringList widths = numbers(1, 15);
    return widths;
}

// The "Charset" key stores a position here, so an entry inserted before others shifts what every
// stored value selects.
const QStringList& characterSets() {
    static const QStringList sets = {
        QStringLiteral("ANSI_CHARSET"),     QStringLiteral("ARABIC_CHARSET"),
        QStringLiteral("BALTIC_CHARSET"),   QStringLiteral("CHINESEBIG5_CHARSET"),
        QStringLiteral("DEFAULT_CHARSET"),  QStringLiteral("EASTEUROPE_CHARSET"),
        QStringLiteral("GB2312_CHARSET"),   QStringLiteral("GREEK_CHARSET"),
        QStringLiteral("HANGEUL_CHARSET"),  QStringLiteral("HEBREW_CHARSET"),
        QStringLiteral("JOHAB_CHARSET"),    QStringLiteral("MAC_CHARSET"),
        QStringLiteral("OEM_CHARSET"),      QStringLiteral("RUSSIAN_CHARSET"),
        QStringLiteral("SHIFTJIS_CHARSET"), QStringLiteral("SYMBOL_CHARSET"),
        QStringLiteral("THAI_CHARSET"),     QStringLiteral("TURKISH_CHARSET"),
    };
    return sets;
}

} // namespace SettingsKeys
