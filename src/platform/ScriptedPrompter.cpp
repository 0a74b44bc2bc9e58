/*
 * Each prompt builds a Shown record and takes its answer from the matching queue, first in, first
 * out. It appends the record to shown_ and returns the answer, or an empty default when the queue
 * is empty. answered records whether a queued answer was used. message alone calls whileAsked,
 * after recording and before returning. clear empties the record and every queue but leaves
 * whileAsked set.
 */
#include "platform/ScriptedPrompter.h"

namespace {
// On an empty queue out is left untouched, so each caller's default answer stands.
template <typename T> bool takeFront(std::deque<T>& queue, T& out) {
    if (queue.empty())
        return false;
    out = queue.front();
    queue.pop_front();
    return true;
}
} // namespace

PromptAnswer ScriptedPrompter::message(const QString& text, PromptIcon icon, PromptButtons buttons,
                                       const QString& caption) {
    Shown shown;
    shown.kind = Kind::Message;
    shown.caption = caption;
    shown.text = text;
    shown.icon = icon;
    shown.buttons = buttons;
    // Example: a YesNo question with answers_ empty returns Cancel with answered false, while a
    // plain Ok notice returns Ok with answered true.
    PromptAnswer answer = buttons == PromptButtons::Ok ? PromptAnswer::Ok : PromptAnswer::Cancel;
    // A plain notice needs no scripted answer and leaves the queue alone.
    shown.answered = buttons == PromptButtons::Ok || takeFront(answers_, answer);
    // Appended before whileAsked runs, so the hook already finds this message in shown().
    shown_ << shown;
    if (whileAsked)
        whileAsked(shown);
    return answer;
}

QStringList ScriptedPrompter::openFiles(const FileDialogRequest& request) {
    Shown shown;
    shown.kind = Kind::OpenFiles;
    shown.text = request.title;
    shown.request = request;
    QStringList files;
    shown.answered = takeFront(openFiles_, files);
    shown_ << shown;
    return files;
}

QString ScriptedPrompter::saveFile(const FileDialogRequest& request) {
    Shown shown;
    shown.kind = Kind::SaveFile;
    shown.text = request.title;
    shown.request = request;
    QString file;
    shown.answered = takeFront(saveFiles_, file);
    // The suffix below looks only at the last path section. With defaultSuffix "txt",
    // "/w/a.b/notes" becomes "/w/a.b/notes.txt" and "notes.md" is kept. An empty answer stays
    // empty, so it still reads as a cancel.
    shown_ << shown;
    // As a real save dialog does, a name typed without an extension gets the
    // default one.
    if (!file.isEmpty() && !request.defaultSuffix.isEmpty() &&
        !file.section(u'/', -1).contains(u'.'))
        file += u'.' + request.defaultSuffix;
    return file;
}

QString ScriptedPrompter::folder(const QString& title, const QString& startFolder) {
    Shown shown;
    shown.kind = Kind::Folder;
    shown.text = title;
    shown.request.folder = startFolder;
    QString chosen;
    shown.answered = takeFront(folders_, chosen);
    shown_ << shown;
    return chosen;
}

std::optional<QString> ScriptedPrompter::input(const InputRequest& request) {
    Shown shown;
    shown.kind = Kind::Input;
    shown.caption = request.caption;
    shown.text = request.firstLine;
    shown.input = request;
    std::optional<QString> typed;
    // A queued nullopt stands for Cancel yet counts as answered; an empty queue also gives
    // nullopt, but unanswered.
    shown.answered = takeFront(inputs_, typed);
    shown_ << shown;
    return typed;
}

int ScriptedPrompter::choose(const QString& caption, const QList<ChoiceOption>& options) {
    Shown shown;
    shown.kind = Kind::Choice;
    shown.caption = caption;
    shown.options = options;
    // -1 on an empty queue, the same value a closed dialog gives.
    int chosen = -1;
    shown.answered = takeFront(choices_, chosen);
    shown_ << shown;
    return chosen;
}

RecoveryAnswer ScriptedPrompter::recover(const QString& caption, const QString& text,
                                         const QList<RecoveryOffer>& offers) {
    Shown shown;
    shown.kind = Kind::Recovery;
    shown.caption = caption;
    shown.text = text;
    shown.offers = offers;
    // A default RecoveryAnswer is Keep with no chosen offers.
    RecoveryAnswer answer;
    shown.answered = takeFront(recoveries_, answer);
    shown_ << shown;
    return answer;
}

void ScriptedPrompter::showWindow(const QString& caption, const QString& text,
                                  const QString& buttonText) {
    Shown shown;
    shown.kind = Kind::Window;
    shown.caption = caption;
    shown.text = text;
    // The button text is kept in input.initialText. No answer is needed, so the record stays
    // answered.
    shown.input.initialText = buttonText;
    shown_ << shown;
}

QStringList ScriptedPrompter::messageTexts() const {
    QStringList texts;
    for (const Shown& s : shown_) {
        if (s.kind == Kind::Message)
            texts << s.text;
    }
    return texts;
}

// Copies of the unanswered records, in the order they were shown.
QList<ScriptedPrompter::Shown> ScriptedPrompter::unanswered() const {
    QList<Shown> result;
    for (const Shown& s : shown_) {
        if (!s.answered)
            result << s;
    }
    return result;
}

void ScriptedPrompter::clear() {
    shown_.clear();
    answers_.clear();
    openFiles_.clear();
    saveFiles_.clear();
    folders_.clear();
    inputs_.clear();
    choices_.clear();
    recoveries_.clear();
}
