#pragma once

#include "platform/Prompter.h"

#include <QPointer>

class QWidget;

// The Prompter of the running application: modal Qt dialogs.
class QtPrompter : public Prompter {
public:
    // Dialogs are owned by this window when it is set, else by the active one.
    void setParentWindow(QWidget* window) { parent_ = window; }

    PromptAnswer message(const QString& text, PromptIcon icon = PromptIcon::Information,
                         PromptButtons buttons = PromptButtons::Ok,
                         const QString& caption = kApplicationTitle) override;
    QStringList openFiles(const FileDialogRequest& request) override;
    QString saveFile(const FileDialogRequest& request) override;
    QString folder(const QString& title, const QString& startFolder) override;
    std::optional<QString> input(const InputRequest& request) override;
    int choose(const QString& caption, const QList<ChoiceOption>& options) override;
    RecoveryAnswer recover(const QString& caption, const QString& text,
                           const QList<RecoveryOffer>& offers) override;
    void showWindow(const QString& caption, const QString& text,
                    const QString& buttonText) override;

    // The program is ending on a signal: every box on screen is closed and
    // answered Cancel, and every box asked for from now on is answered
    // Cancel (or nothing) without being shown.
    void CancelEveryBox();
    bool cancelling() const { return cancelling_; }

private:
    QWidget* parentWindow() const;
    QPointer<QWidget> parent_;
    bool cancelling_ = false;
};
