#pragma once

#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>

class CommandTable;
class DocumentTable;
class MultiSearchBar;
class Prompter;
class QuickSearchBar;
class QWidget;
class TSciSearchReplace;
class TfrmTools;

// The searches of the active document and of all open documents: the quick
// search bar, the search component with its dialogs and Search Again, the
// multi-search and the SQL-like search, with their commands.
class Searches : public QObject {
    Q_OBJECT
public:
    // Find in Files reads the open projects' files, and keeps the folder it
    // searched in the settings file.
    Searches(DocumentTable& documents, Prompter& prompter, std::function<void()> doFailSafe,
             QWidget* window, std::function<QStringList()> openProjects = {},
             const QString& settingsFile = {});
    ~Searches() override;

    void mnuFindClick();
    void mnuFindAndReplaceClick();
    void mnuSearchAgainClick();
    void mnuSearchReplaceAgainClick();
    void mnuAdvancedSQLSearchClick();

    void AddCommands(CommandTable& commands);

    TSciSearchReplace& sciSearch() const { return *sciSearch_; }
    QuickSearchBar& quickSearch() const { return *quickSearch_; }
    MultiSearchBar& multiSearch() const { return *multiSearch_; }
    TfrmTools& tools() const { return *frmTools_; }

private:
    // Search Again, with replacing or without: on a failure, offers to start
    // again from the other end of the document.
    void searchAgain(bool replace);
    bool attachToActiveEditor();
    // The status bar follows what a search selected or changed.
    void refreshStatus();

    DocumentTable& documents_;
    Prompter& prompter_;
    QWidget* window_;
    std::unique_ptr<TSciSearchReplace> sciSearch_;
    QuickSearchBar* quickSearch_ = nullptr;
    MultiSearchBar* multiSearch_ = nullptr;
    TfrmTools* frmTools_ = nullptr;
};
