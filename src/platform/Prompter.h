#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// Every message box, question, file or folder dialog and input prompt of the
// program goes through a Prompter: the application shows Qt dialogs, tests
// give scripted answers and read back the exact texts.

enum class PromptIcon { None, Information, Warning, Error, Question };
enum class PromptButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class PromptAnswer { Ok, Cancel, Yes, No };

inline const QString kApplicationTitle = QStringLiteral("OrbIDE 2.0");

// A prompt for one value: the window caption, the page and group captions,
// one or two lines of explanation and the input line.
struct InputRequest {
    QString caption;
    QString pageCaption;
    QString groupCaption;
    QString firstLine;
    QString secondLine; // used by the two-line dialog only
    QString initialText;
    bool twoLines = false;
    bool acceptAnyText = true; // false: only whole numbers are accepted
};

// One button of a choice dialog, shown under its group caption.
struct ChoiceOption {
    QString group;
    QString caption;
};

struct FileDialogRequest {
    QString title;
    QString folder;   // where the dialog starts
    QString fileName; // the name proposed (save dialogs)
    QString filter;   // "Description|pattern|Description|pattern..." as the program keeps it
    int filterIndex = 0;
    bool multiple = false; // open dialogs: allow several files
    // Save dialogs: the extension a typed name without one gets ("txt").
    QString defaultSuffix;
};

// One document whose unsaved work the fail-safe kept through a crash.
struct RecoveryOffer {
    QString document; // its file, or its name when it was never saved
    QString copiedAt; // when the copy was taken, as shown
};

// The answer to the recovery question: Restore or Discard the chosen offers
// (positions in the list), or Keep everything for the next start (the
// dialog was closed).
struct RecoveryAnswer {
    enum class Action { Keep, Restore, Discard };
    Action action = Action::Keep;
    QList<int> chosen;
};

class Prompter {
public:
    virtual ~Prompter() = default;

    virtual PromptAnswer message(const QString& text, PromptIcon icon = PromptIcon::Information,
                                 PromptButtons buttons = PromptButtons::Ok,
                                 const QString& caption = kApplicationTitle) = 0;
    // The chosen files; empty when the user cancelled.
    virtual QStringList openFiles(const FileDialogRequest& request) = 0;
    // The chosen file; empty when the user cancelled.
    virtual QString saveFile(const FileDialogRequest& request) = 0;
    // The chosen folder; empty when the user cancelled.
    virtual QString folder(const QString& title, const QString& startFolder) = 0;
    // The typed text (as typed), or nothing on Cancel.
    virtual std::optional<QString> input(const InputRequest& request) = 0;
    // A window of information (release notes, the About box) closed by its
    // one button.
    virtual void showWindow(const QString& caption, const QString& text,
                            const QString& buttonText) = 0;
    // The position of the chosen option, or -1 when the dialog was closed.
    virtual int choose(const QString& caption, const QList<ChoiceOption>& options) = 0;
    // The documents found after an unclean exit, each one chosen at first.
    virtual RecoveryAnswer recover(const QString& caption, const QString& text,
                                   const QList<RecoveryOffer>& offers) = 0;

    // Shorthands for the two common cases.
    void inform(const QString& text) { message(text, PromptIcon::Information); }
    void error(const QString& text) { message(text, PromptIcon::Error); }
};

// True for a text that converts to a whole number ("-3" yes, "3a" no).
bool isWholeNumber(const QString& text);

// "Text Files|*.txt|Data|*.dat;*.data" as the Qt file dialogs want it:
// {"Text Files (*.txt)", "Data (*.dat *.data)"}. A trailing bar is allowed.
QStringList qtFileDialogFilters(const QString& filter);
