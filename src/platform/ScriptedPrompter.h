#pragma once

#include "platform/Prompter.h"

#include <QList>

#include <deque>
#include <functional>

// A Prompter that answers from queues and records everything it was asked.
// Plain notices (an Ok button only) need no answer. When a queue is empty, a
// question is answered Cancel and a dialog gives nothing, and the prompt is
// recorded as unanswered, so a test can tell an unexpected question from an
// expected one.
class ScriptedPrompter : public Prompter {
public:
    enum class Kind { Message, OpenFiles, SaveFile, Folder, Input, Choice, Window, Recovery };
    struct Shown {
        Kind kind = Kind::Message;
        QString caption;
        QString text; // message text, dialog title or input label
        PromptIcon icon = PromptIcon::None;
        PromptButtons buttons = PromptButtons::Ok;
        FileDialogRequest request;   // file dialogs only
        InputRequest input;          // input prompts only
        QList<ChoiceOption> options; // choices only
        QList<RecoveryOffer> offers; // the recovery question only
        bool answered = true;
    };

    PromptAnswer message(const QString& text, PromptIcon icon = PromptIcon::Information,
                         PromptButtons buttons = PromptButtons::Ok,
                         const QString& caption = kApplicationTitle) override;
    QStringList openFiles(const FileDialogRequest& request) override;
    QString saveFile(const FileDialogRequest& request) override;
    QString folder(const QString& title, const QString& startFolder) override;
    std::optional<QString> input(const InputRequest& request) override;
    int choose(const QString& caption, const QList<ChoiceOption>& options) override;
    // Unanswered, the recovery question keeps everything, as closing it does.
    RecoveryAnswer recover(const QString& caption, const QString& text,
                           const QList<RecoveryOffer>& offers) override;
    void showWindow(const QString& caption, const QString& text,
                    const QString& buttonText) override;

    void queueAnswer(PromptAnswer answer) { answers_.push_back(answer); }
    void queueOpenFiles(const QStringList& files) { openFiles_.push_back(files); }
    void queueSaveFile(const QString& file) { saveFiles_.push_back(file); }
    void queueFolder(const QString& folder) { folders_.push_back(folder); }
    void queueInput(const std::optional<QString>& text) { inputs_.push_back(text); }
    void queueChoice(int index) { choices_.push_back(index); }
    void queueRecovery(const RecoveryAnswer& answer) { recoveries_.push_back(answer); }

    // Runs while a message is on screen, before its answer is given: what a
    // user or another program could do meanwhile (a file changed while a
    // question waits).
    std::function<void(const Shown&)> whileAsked;

    const QList<Shown>& shown() const { return shown_; }
    QStringList messageTexts() const;
    QList<Shown> unanswered() const;
    void clear();

private:
    QList<Shown> shown_;
    std::deque<PromptAnswer> answers_;
    std::deque<QStringList> openFiles_;
    std::deque<QString> saveFiles_;
    std::deque<QString> folders_;
    std::deque<std::optional<QString>> inputs_;
    std::deque<int> choices_;
    std::deque<RecoveryAnswer> recoveries_;
};
