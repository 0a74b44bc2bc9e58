#pragma once

#include "platform/SettingsKeys.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <array>

class SettingsStore;

// One editor page of the preferences dialog: a language's, or "Common/All".
struct EditorPage {
    QString node;       // its node in the dialog's tree
    QString title;      // the page's heading
    QString section;    // its Settings.INI section
    QString objectName; // of the page
    // The language whose abbreviation file "Open Abbrevations File" opens.
    int abbreviationCode = 9;
    // Python's page is shown but never loaded or stored.
    bool stored = true;
    // The "ALL" page, which also holds "Use All".
    bool all = false;
};

// The editor pages in the order of the tree.
const QVector<EditorPage>& editorPages();

// The check box of an editor flag on the editor pages.
struct EditorFlagBox {
    QString caption;
    QString objectName;
};
// In the order of SettingsKeys::EditorFlag.
const std::array<EditorFlagBox, SettingsKeys::EditorFlagCount>& editorFlagBoxes();

// The lists of the editor pages: font sizes 8 to 16, tab widths 1 to 15, and
// the character sets whose position "Charset" stores.
const QStringList& fontSizes();
const QStringList& tabWidths();
const QStringList& characterSets();

// What an editor page shows: the check boxes, the font and the positions of
// the three lists.
struct EditorPageValues {
    std::array<bool, SettingsKeys::EditorFlagCount> flags;
    QString fontName = SettingsKeys::kDefaultFontName;
    int fontSizeIndex = SettingsKeys::kFontSizeIndexDefault;
    int tabWidthIndex = SettingsKeys::kTabWidthIndexDefault;
    int charset = SettingsKeys::kCharsetDefault;
    bool useAll = false; // the "ALL" page only

    EditorPageValues() { flags.fill(SettingsKeys::kEditorFlagDefault); }
};

// Positions outside their lists give the list's default, so a damaged key
// never leaves a list without a choice.
EditorPageValues LoadEditorPage(const SettingsStore& settings, const EditorPage& page);
// Writes the section in the order the program has always written it: the
// check boxes (then "Use All" on the "ALL" page), the font name, the size and
// tab width as numbers, the character set, and the two list positions.
void StoreEditorPage(const SettingsStore& settings, const EditorPage& page,
                     const EditorPageValues& values);

// The "Common Preferences" page.
struct GeneralValues {
    bool saveTabSession = false;
    bool saveProjectSession = false;
    bool saveFilesBeforeCompile = false;
    bool saveProjectFilesBeforeCompile = false;
    QString newProjectInitialDir;
    QString includeDir;
    QString sourceDir;
    QString startupMacro;
    int startupMacroIndex = 0;
};

// The projects folder a blank "New Project Initial Dir" stands for.
QString defaultNewProjectDir();
GeneralValues LoadGeneralPage(const SettingsStore& settings);
void StoreGeneralPage(const SettingsStore& settings, const GeneralValues& values);

// The choices of "Automatically run this macro on start up:": only when
// macros.lst exists, "NONE" and then its macros.
struct StartupMacroChoices {
    bool listed = false;
    QStringList entries;
    int index = -1;
    QString error; // the message to show when macros.lst cannot be read
};
StartupMacroChoices LoadStartupMacroChoices(const QString& macrosFile,
                                            const SettingsStore& settings);
