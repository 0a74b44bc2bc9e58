#pragma once

#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>

class QLockFile;

// When the open documents are copied into the fail-safe beside the copies
// taken before anything risky: once typing or tab changes pause, at the
// latest a while after the first change when they never pause, and at
// start-up once the window is on screen. It also holds the fail-safe
// folder's running lock, which tells a second window over the same folder
// that the copies there are work in progress, not the remains of a crash.
class FailSafeSchedule : public QObject {
    Q_OBJECT
public:
    // How long changes must pause before they are copied.
    static constexpr int kIdleCopyDelay = 2000;
    // How long the first change since the last copy waits at most: steady
    // typing never pauses for the idle delay.
    static constexpr int kLongestCopyWait = 10000;

    explicit FailSafeSchedule(std::function<void()> takeCopy, QObject* parent = nullptr);
    ~FailSafeSchedule() override;

    // Takes the folder's lock for as long as this object lives; the lock of
    // a process that is gone is taken over. False when another window
    // holds it.
    bool HoldRunningLock(const QString& failSafeFolder);

    // Whether changes are copied once they pause (a preference; on unless
    // turned off).
    void setCopyWhenIdle(bool on) { copyWhenIdle_ = on; }
    // Changes count only once start-up is over.
    void setWatching(bool on) { watching_ = on; }
    void setIdleDelay(int milliseconds) { idle_.setInterval(milliseconds); }
    void setLongestWait(int milliseconds) { longest_.setInterval(milliseconds); }

    // From the start of start-up until the window is on screen, copies of
    // documents that are on disk exactly as they are shown wait: they lose
    // nothing meanwhile, and the window comes up sooner.
    void WaitForWindowShown() { waitingForShow_ = true; }
    bool waitingForWindowShown() const { return waitingForShow_; }
    // Once the event loop runs the window is on screen: the waiting copies
    // are taken then.
    void CopyWhenWindowShown();

    // A document or the tabs changed: a copy follows when changes pause, or
    // once the longest wait has passed since the first change not copied.
    void ChangeMade();
    // A copy was just taken: nothing waits any more.
    void CopyTaken();
    bool copyPending() const { return idle_.isActive(); }

private:
    void copyNow();

    std::function<void()> takeCopy_;
    QTimer idle_;
    QTimer longest_;
    bool copyWhenIdle_ = true;
    bool watching_ = false;
    bool waitingForShow_ = false;
    std::unique_ptr<QLockFile> runningLock_;
};
