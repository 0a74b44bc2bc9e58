#pragma once

#include <QObject>
#include <QString>

#include <functional>

class CommandTable;
class Prompter;
class QLineEdit;
class QsciScintilla;
class QTimer;
class QWidget;

// Scrolls the active editor line by line, up or down, on a timer whose
// interval in milliseconds the user types into a box, without moving the
// caret. One direction at a time; the timers keep running when another
// document becomes active and scroll that one.
class AutoScroll : public QObject {
    Q_OBJECT
public:
    // activeEditor: the editor to scroll at each tick (null: none open, which
    // stops the scrolling). failSafe: copies the open documents first.
    AutoScroll(std::function<QsciScintilla*()> activeEditor, std::function<void()> failSafe,
               Prompter& prompter, QObject* parent = nullptr);
    ~AutoScroll() override;

    // Start Autoscroll (Up) / (Down): a speed that is not a whole number is
    // reported and nothing starts.
    void StartUp();
    void StartDown();
    void Stop();
    // Typing in the speed box: a whole number becomes both intervals, other
    // text is ignored.
    void txtScrollSpeedChange(const QString& text);
    // One tick of each timer.
    void tmrScrollUpTimer();
    void tmrScrollDownTimer();

    QTimer* tmrScrollUp() const { return tmrScrollUp_; }
    QTimer* tmrScrollDown() const { return tmrScrollDown_; }
    QLineEdit* txtScrollSpeed() const { return txtScrollSpeed_; }

    // The three buttons and the speed box, for the Autoscroll toolbar.
    void AddCommands(CommandTable& commands);

private:
    void start(QTimer* on, QTimer* off);
    void scrollActive(int lines);

    std::function<QsciScintilla*()> activeEditor_;
    std::function<void()> failSafe_;
    Prompter& prompter_;
    QTimer* tmrScrollUp_;
    QTimer* tmrScrollDown_;
    // Ours until the command table takes it.
    QLineEdit* txtScrollSpeed_;
    bool speedBoxHandedOver_ = false;
};
