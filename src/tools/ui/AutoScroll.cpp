/*
 * Scrolls the active editor with two timers, one per direction, that share one interval taken from
 * the speed box. StartUp and StartDown run the fail-safe, read the box, set both intervals, stop
 * the opposite timer and start their own. Each tick scrolls whichever editor activeEditor_ gives
 * by one line, and stops both timers when there is none. Typing a valid number changes both
 * intervals at once. After AddCommands hands the speed box to the command table, the destructor
 * leaves it alone.
 */
#include "tools/ui/AutoScroll.h"

#include "platform/Prompter.h"
#include "tools/ui/ActiveDocumentCommand.h"

#include <Qsci/qsciscintilla.h>

#include <QLineEdit>
#include <QTimer>

#include <optional>

namespace {

// The interval the timers start with, before any speed from the box is applied.
constexpr int kDesignInterval = 50;

// The speed box's number, in milliseconds; "Fastest = 1", so smaller numbers
// count as 1.
std::optional<int> speedOf(const QString& text) {
    // The text is trimmed first. For example, " 0 " and "-5" both become 1, and "fast" gives no
    // value.
    bool ok = false;
    const int speed = text.trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    return qMax(1, speed);
}

QTimer* makeTimer(const char* name, QObject* parent) {
    auto* timer = new QTimer(parent);
    timer->setObjectName(QString::fromLatin1(name));
    timer->setInterval(kDesignInterval);
    return timer;
}

} // namespace

AutoScroll::AutoScroll(std::function<QsciScintilla*()> activeEditor, std::function<void()> failSafe,
                       Prompter& prompter, QObject* parent)
    : QObject(parent), activeEditor_(std::move(activeEditor)), failSafe_(std::move(failSafe)),
      prompter_(prompter), tmrScrollUp_(makeTimer("tmrScrollUp", this)),
      tmrScrollDown_(makeTimer("tmrScrollDown", this)), txtScrollSpeed_(new QLineEdit) {
    connect(tmrScrollUp_, &QTimer::timeout, this, &AutoScroll::tmrScrollUpTimer);
    connect(tmrScrollDown_, &QTimer::timeout, this, &AutoScroll::tmrScrollDownTimer);

    txtScrollSpeed_->setObjectName(QStringLiteral("txtScrollSpeed"));
    txtScrollSpeed_->setToolTip(
        QStringLiteral("Type a number indicating the autoscroll speed. Fastest = 1"));
    txtScrollSpeed_->setAccessibleName(QStringLiteral("Autoscroll speed"));
    txtScrollSpeed_->setAccessibleDescription(
        QStringLiteral("Milliseconds between two lines of autoscroll"));
    txtScrollSpeed_->setPlaceholderText(QStringLiteral("Speed"));
    txtScrollSpeed_->setMaximumWidth(70);
    connect(txtScrollSpeed_, &QLineEdit::textChanged, this, &AutoScroll::txtScrollSpeedChange);
}

// The box has no parent, so it is deleted here until it is handed over.
AutoScroll::~AutoScroll() {
    if (!speedBoxHandedOver_)
        delete txtScrollSpeed_;
}

void AutoScroll::StartUp() {
    start(tmrScrollUp_, tmrScrollDown_);
}

void AutoScroll::StartDown() {
    start(tmrScrollDown_, tmrScrollUp_);
}

void AutoScroll::start(QTimer* on, QTimer* off) {
    // The fail-safe runs before the speed is checked, so it runs even when the start is refused.
    if (failSafe_)
        failSafe_();
    const QString text = txtScrollSpeed_->text();
    const std::optional<int> speed = speedOf(text);
    if (!speed) {
        prompter_.message(u'\'' + text + QStringLiteral("' is not a valid integer value"),
                          PromptIcon::Error);
        return;
    }
    // Both intervals are set, so switching direction later keeps the same speed.
    tmrScrollUp_->setInterval(*speed);
    tmrScrollDown_->setInterval(*speed);
    // Stopping the other timer keeps only one direction running.
    off->stop();
    on->start();
}

void AutoScroll::Stop() {
    tmrScrollUp_->stop();
    tmrScrollDown_->stop();
}

void AutoScroll::txtScrollSpeedChange(const QString& text) {
    // Text that is not a number leaves both intervals as they were.
    if (const std::optional<int> speed = speedOf(text)) {
        tmrScrollUp_->setInterval(*speed);
        tmrScrollDown_->setInterval(*speed);
    }
}

void AutoScroll::tmrScrollUpTimer() {
    scrollActive(-1);
}

void AutoScroll::tmrScrollDownTimer() {
    scrollActive(1);
}

void AutoScroll::scrollActive(int lines) {
    QsciScintilla* editor = activeEditor_ ? activeEditor_() : nullptr;
    if (!editor) {
        // The last document has closed: nothing is left to scroll.
        Stop();
        return;
    }
    // SCI_LINESCROLL moves the view by whole lines without moving the caret; -1 scrolls up and 1
    // scrolls down.
    editor->SendScintilla(QsciScintilla::SCI_LINESCROLL, 0UL, long(lines));
}

void AutoScroll::AddCommands(CommandTable& commands) {
    commands.add({
        Command("tlbBtnScrollUp", "Scroll Up", {}, [this] { StartUp(); })
            .withIcon("orbide-autoscroll-up")
            .usableWhileBusy(),
        Command("tlbBtnScrollDown", "Scroll Down", {}, [this] { StartDown(); })
            .withIcon("orbide-autoscroll-down")
            .usableWhileBusy(),
        Command("tlbBtnStopAutoScroll", "Stop", {}, [this] { Stop(); })
            .withIcon("process-stop")
            .usableWhileBusy(),
    });
    SetToolbarHints(commands, {{"tlbBtnScrollUp", "Start Autoscroll (Up)"},
                               {"tlbBtnScrollDown", "Start Autoscroll (Down)"},
                               {"tlbBtnStopAutoScroll", "Stop Autoscroll"}});
    commands.addControl(txtScrollSpeed_->objectName(), txtScrollSpeed_);
    // From here on the destructor no longer deletes the box.
    speedBoxHandedOver_ = true;
}
