/*
 * Reads a document's editor preferences from the settings store. The section is chosen first: the
 * shared ALL section when its Use All switch is set, else the language's own. Each value is then
 * read from that section with its default.
 */
#include "documents/EditorPreferences.h"

#include "documents/LanguageTable.h"
#include "platform/SettingsStore.h"

QString editorPreferenceSection(const SettingsStore& settings, int languageCode) {
    // Use All is read from the ALL section itself, so setting it there overrides every language's
    // section at once.
    if (settings.getBool(SettingsKeys::kAllSection, SettingsKeys::kUseAll,
                         SettingsKeys::kUseAllDefault))
        return SettingsKeys::kAllSection;
    return languageInfo(languageCode).preferenceSection;
}

EditorPreferences readEditorPreferences(const SettingsStore& settings, int languageCode) {
    using namespace SettingsKeys;
    EditorPreferences preferences;
    preferences.section = editorPreferenceSection(settings, languageCode);
    const QString& section = preferences.section;

    // Every flag is read from the same section with one shared default.
    for (int flag = 0; flag < EditorFlagCount; ++flag)
        preferences.flags[flag] =
            settings.getBool(section, editorFlagKey(EditorFlag(flag)), kEditorFlagDefault);

    const int tabWidth = settings.getInt(section, kTabWidth, kEditorTabWidth);
    // A zero or negative tab width falls back to the default.
    preferences.tabWidth = tabWidth > 0 ? tabWidth : kEditorTabWidth;
    // A blank name stands for the default font, as a missing one does.
    preferences.fontName = settings.getString(section, kFontName, kDefaultFontName);
    if (preferences.fontName.trimmed().isEmpty())
        preferences.fontName = kDefaultFontName;
    preferences.fontSize = settings.getInt(section, kFontSize, kEditorFontSize);
    if (preferences.fontSize < 1)
        preferences.fontSize = kEditorFontSize;
    // The character-set position is taken as stored, without a range check.
    preferences.characterSetPosition = settings.getInt(section, kCharset, kEditorFontCharset);
    return preferences;
}
