/*
 * Keeps the stored key text of each editor check box in one function-local array indexed by
 * EditorFlag, so editorFlagKey can turn an enum value into its key.
 */
#include "platform/SettingsKeys.h"

namespace SettingsKeys {

const std::array<QString, EditorFlagCount>& editorFlagKeys() {
    // Built on the first call and kept for the process; the entries must stay in EditorFlag order,
    // because the enum value is the index.
    static const std::array<QString, EditorFlagCount> keys = {
        QStringLiteral("Backspace Key UnIndents"),
        QStringLiteral("Tab Key Indents"),
        QStringLiteral("Keep Indents"),
        QStringLiteral("Autoclose Tags"),
        QStringLiteral("Autoclose Braces"),
        QStringLiteral("Autoclose Quotes"),
        QStringLiteral("Use Abbrevations"),
        QStringLiteral("Use Autocomplete"),
        QStringLiteral("Tabs Into Spaces"),
        QStringLiteral("Show Document Spaces"),
        QStringLiteral("Show Visual Flags"),
        QStringLiteral("Show Indentation Guides"),
        QStringLiteral("WordWrap"),
    };
    return keys;
}

} // namespace SettingsKeys
