#include "shell/FailSafeSchedule.h"

#include <QLockFile>

FailSafeSchedule::FailSafeSchedule(std::function<void()> takeCopy, QObject* parent)
    : QObject(parent), takeCopy_(std::move(takeCopy)) {
    idle_.setSingleShot(true);
    idle_.setInterval(kIdleCopyDelay);
    connect(&idle_, &QTimer::timeout, this, [this] { takeCopy_(); });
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
    // Each change only restarts the wait; the copy is taken once they pause.
    if (copyWhenIdle_ && watching_)
        idle_.start();
}
