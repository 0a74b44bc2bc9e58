/*
 * Implements Show Header File, Show Source File, Find Function Declaration and a web search for
 * the active document. The two show commands share showCompanion. It reads the configured folder
 * from settings, gathers places to look through placesElsewhere, and lets the companion's find
 * function pick a file, which it opens or else reports where it looked. Find Function Declaration
 * searches the current document for the declaration text, skipping the caret's own line. If that
 * finds nothing, it searches the document that ShowHeaderFile leaves active. Searches use
 * Scintilla's target search with case matched.
 */
#include "tools/ui/CppNavigationCommands.h"

#include "documents/ui/Container.h"
#include "documents/ui/DocumentTable.h"
#include "documents/ui/OrbEditor.h"
#include "platform/AppFolders.h"
#include "platform/Desktop.h"
#include "platform/Prompter.h"
#include "platform/SettingsKeys.h"
#include "platform/SettingsStore.h"
#include "tools/CppNavigation.h"
#include "widgets/CommandTable.h"

// Collects where a companion file may lie: the other open documents, every file of every open
// project, and a list of candidate folders.
CppNavigation::CompanionPlaces
CppNavigationCommands::placesElsewhere(const Container& document,
                                       ProjectServices::ProjectFolder folder) const {
    CppNavigation::CompanionPlaces places;
    for (const Container* open : std::as_const(documents_.Documents)) {
        // The document itself and documents never saved are skipped, since only a saved document
        // has a file name to offer.
        if (open != &document && open->SavedOnce)
            places.openDocuments << open->FileName;
    }
    QStringList projects = openProjects_ ? openProjects_() : QStringList();
    QList<QStringList> filesOf;
    for (const QString& project : std::as_const(projects))
        filesOf << ProjectServices::GetProjectFiles(project, prompter_).value_or(QStringList());
    // The projects that hold the document come first.
    QStringList holding;
    QStringList others;
    for (qsizetype i = 0; i < projects.size(); ++i) {
        (filesOf[i].contains(document.FileName) ? holding : others) << projects[i];
        // Files from all projects are added in their original order; only the folders follow the
        // holding-first order.
        places.projectFiles << filesOf[i];
    }
    // For each project in that order, the folders are added as follows: first its include or
    // source folder, then the extra directories from its directories key, then the project's own
    // folder.
    for (const QString& project : holding + others) {
        places.projectFolders << ProjectServices::GetProjectDirectory(project, folder);
        const QString directories =
            ProjectServices::ReadProjectKey(project, ProjectKeys::kDirectories);
        // The value "0" adds nothing. Any other value is split on semicolons, and blank entries
        // are dropped.
        if (directories != QLatin1String("0")) {
            for (const QString& directory : directories.split(u';', Qt::SkipEmptyParts)) {
                if (!directory.trimmed().isEmpty())
                    places.projectFolders << directory.trimmed();
            }
        }
        places.projectFolders << ProjectServices::ProjectDirOf(project);
    }
    return places;
}

void CppNavigationCommands::showCompanion(const Companion& companion) {
    Container* active = documents_.ActiveContainer();
    if (!active)
        return;
    const SettingsStore settings(folders_.settingsFile());
    // The configured folder defaults to an empty string for the search, but to unsetFolder in the
    // message shown when nothing is found.
    const QString found = companion.find(
        active->FileName, settings.getString(SettingsKeys::kMain, companion.key, QString()),
        placesElsewhere(*active, companion.projectFolder));
    if (!found.isEmpty()) {
        documents_.ShowFileAtLine(found, -1);
        return;
    }
    prompter_.message(
        companion.notFound +
            settings.getString(SettingsKeys::kMain, companion.key, companion.unsetFolder) +
            QStringLiteral(" or in the same directory as your current file."),
        PromptIcon::Information);
    // A second message follows with the companion's note.
    prompter_.message(companion.note, PromptIcon::Information);
}

void CppNavigationCommands::ShowHeaderFile() {
    // The fields are, in order: settings key, find function, project folder kind, not-found text,
    // unset-folder text and note.
    showCompanion({SettingsKeys::kIncludeDir, CppNavigation::FindHeaderFile,
                   ProjectServices::ProjectFolder::Include,
                   QStringLiteral("The header file cannot be located for the current file. Make "
                                  "sure the file exists in "),
                   QStringLiteral("the include directory set in the Options dialog"),
                   QStringLiteral("Please note: You can also copy the header file into your "
                                  "#include directory set in the Preferences dialog.")});
}

void CppNavigationCommands::ShowSourceFile() {
    showCompanion({SettingsKeys::kSourceDir, CppNavigation::FindSourceFile,
                   ProjectServices::ProjectFolder::Source,
                   QStringLiteral("The \".C/.CPP\" file cannot be located for the current file. "
                                  "Make sure the file exists in "),
                   QStringLiteral("the source directory set in the Options dialog"),
                   QStringLiteral("Please note: You can also copy the source file into your "
                                  "source directory set in the Preferences dialog.")});
}

bool CppNavigationCommands::selectMatchLine(Container& document, const QString& text,
                                            int skipLine) {
    OrbEditor* editor = document.Editor;
    const QByteArray bytes = text.toUtf8();
    const long length = editor->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
    long from = 0;
    // This replaces the editor's search flags, so only case-matching target searches follow.
    editor->SendScintilla(QsciScintillaBase::SCI_SETSEARCHFLAGS,
                          long(QsciScintillaBase::SCFIND_MATCHCASE));
    // After a skipped match the search resumes at that match's end, so each occurrence is seen
    // once. The loop ends when no match is left, and skipLine -1 skips no line.
    while (from <= length) {
        editor->SendScintilla(QsciScintillaBase::SCI_SETTARGETSTART,
                              static_cast<unsigned long>(from));
        editor->SendScintilla(QsciScintillaBase::SCI_SETTARGETEND,
                              static_cast<unsigned long>(length));
        const long found = editor->SendScintilla(QsciScintillaBase::SCI_SEARCHINTARGET,
                                                 uintptr_t(bytes.size()), bytes.constData());
        if (found < 0)
            return false;
        const int line = int(editor->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION,
                                                   static_cast<unsigned long>(found)));
        if (line != skipLine) {
            documents_.ShowFileAtLine(&document, line);
            return true;
        }
        // SCI_SEARCHINTARGET moves the target onto the match, so the target's end is where the
        // next search starts.
        from = editor->SendScintilla(QsciScintillaBase::SCI_GETTARGETEND);
    }
    return false;
}

void CppNavigationCommands::FindFunctionDeclaration() {
    Container* active = documents_.ActiveContainer();
    if (!active)
        return;
    int line = 0;
    int index = 0;
    active->Editor->getCursorPosition(&line, &index);
    QString text = active->Editor->text(line);
    // Line breaks are stripped, so the declaration text is built from the line's content alone.
    while (text.endsWith(u'\n') || text.endsWith(u'\r'))
        text.chop(1);
    const QString search = CppNavigation::DeclarationSearchText(text);
    if (search.isEmpty())
        return;
    // The definition itself is not its declaration.
    if (selectMatchLine(*active, search, line))
        return;
    // Kept because ShowHeaderFile can change the active document. If the header turns out to be
    // this same document, the definition line is skipped again.
    const Container* definition = active;
    ShowHeaderFile();
    Container* header = documents_.ActiveContainer();
    if (header)
        selectMatchLine(*header, search, header == definition ? line : -1);
}

void CppNavigationCommands::WebSearch() {
    Container* active = documents_.ActiveContainer();
    if (!active)
        return;
    // A selection takes precedence over the word at the caret.
    const QString query = active->Editor->hasSelectedText() ? active->Editor->selectedText()
                                                            : active->GetWordAtCaret();
    // Searching for nothing would only open an empty search page.
    if (query.trimmed().isEmpty())
        return;
    Desktop::openAddress(CppNavigation::WebSearchAddress(query));
}

void CppNavigationCommands::AddCommands(CommandTable& commands) {
    // Only the web search has an icon and stays usable while busy.
    commands.add({
        Command("pmnuShowSourceFile", "Show Source File", {}, [this] { ShowSourceFile(); }),
        Command("pmnuShowHeaderFile", "Show Header File", {}, [this] { ShowHeaderFile(); }),
        Command("mnuFindFunctionDeclaration", "Find Function Declaration", {},
                [this] { FindFunctionDeclaration(); }),
        Command("pmnuGoogleSearchThisWord", "Google Search", {}, [this] { WebSearch(); })
            .withIcon("internet-web-browser")
            .usableWhileBusy(),
    });
}
