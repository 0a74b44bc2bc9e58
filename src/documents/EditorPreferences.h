#pragma once

#include "platform/SettingsKeys.h"

#include <QString>

#include <array>

class SettingsStore;

// A document's editor preferences as its editor takes them: read from the
// section of the settings file its language points to, with every missing or
// unusable value replaced by the editors' default.
struct EditorPreferences {
    // "ALL" when that section's "Use All" is set, else the language's own
    // section; empty for a language without one, where every key reads its
    // default.
    QString section;
    int tabWidth = SettingsKeys::kEditorTabWidth;
    QString fontName = SettingsKeys::kDefaultFontName;
    int fontSize = SettingsKeys::kEditorFontSize;
    // A position in the preferences dialog's character-set list; which
    // character set stands there is the editor's business.
    int characterSetPosition = SettingsKeys::kEditorFontCharset;
    std::array<bool, SettingsKeys::EditorFlagCount> flags{};

    bool flag(SettingsKeys::EditorFlag which) const { return flags[which]; }
};

// The section a document of the language reads its editor preferences from.
QString editorPreferenceSection(const SettingsStore& settings, int languageCode);

EditorPreferences readEditorPreferences(const SettingsStore& settings, int languageCode);
