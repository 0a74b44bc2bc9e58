#include "shell/FailSafeSchedule.h"

#include <QLockFile>

FailSafeSchedule::FailSafeSchedule(std::function<void()> takeCopy, QObject* parent)
    : QObject(parent), takeCopy_(std::move(takeCopy)) {
    idle_.setSingleShot(true);
    idle_.setInterval(kIdleCopyDelay);
    longest_.setSingleShot(true);
    longest_.setInterval(kLongestCopyWait);
    connect(&idle_, &QTimer::timeout, this, &FailSafeSchedule::copyNow);
    connect(&longest_, &QTimer::timeout, this, &FailSafeSchedule::copyNow);
}

void FailSafeSchedule::copyNow() {
    CopyTaken();
    takeCopy_();
}

void FailSafeSchedule::CopyTaken() {
    idle_.stop();
    longest_.stop();
}

FailSafeSchedule::~FailSafeSchedule() = default;

bool FailSafeSchedule::HoldRunningLock(const QString& failSafeFolder) {
    runningLock_ = std::make_unique<QLockFile>(failSafeFolder + QStringLiteral("/Running.lock"));
    // Taken for as long as the window runs, however long that is.
    runningLock_->setStaleLockTime(0);
    return runningLock_->tryLock(0);
}

void FailSafeSchedule::CopyWhenWindowShown() {
    QTimer::singleShot(0, this, [this] {
        waitingForShow_ = false;
        takeCopy_();
    });
}

void FailSafeSchedule::ChangeMade() {
    // Each change restarts the idle wait; the longest wait runs from the
    // first change not yet copied and is not restarted.
    if (!copyWhenIdle_ || !watching_)
        return;
    idle_.start();
    if (!longest_.isActive())
        longest_.start();
}
