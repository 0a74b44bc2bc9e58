#include "support/HangGuards.h"

#include <QFile>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

FifoRescuer::FifoRescuer(const QString& fifo) {
    watcher_ = std::thread([this, name = QFile::encodeName(fifo)] {
        while (!stop_) {
            // Succeeds only while a reader has the FIFO open; closing at once
            // ends that reader's wait with end of file.
            const int fd = ::open(name.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0)
                ::close(fd);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    });
}

FifoRescuer::~FifoRescuer() {
    stop_ = true;
    watcher_.join();
}

namespace {
// The data memory the process has now (VmData), in bytes; -1 when unknown.
long long dataMemoryInUse() {
    QFile status(QStringLiteral("/proc/self/status"));
    // Files under /proc report size 0, so they are read to their end at once.
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmData:"))
            return line.mid(7).trimmed().split(' ').value(0).toLongLong() * 1024;
    }
    return -1;
}
} // namespace

MemoryCeiling::MemoryCeiling(long long headroom) {
    const long long used = dataMemoryInUse();
    if (used < 0 || ::getrlimit(RLIMIT_DATA, &saved_) != 0)
        return;
    struct rlimit ceiling = saved_;
    const auto wanted = rlim_t(used + headroom);
    if (ceiling.rlim_max != RLIM_INFINITY && wanted > ceiling.rlim_max)
        return;
    ceiling.rlim_cur = wanted;
    set_ = ::setrlimit(RLIMIT_DATA, &ceiling) == 0;
}

MemoryCeiling::~MemoryCeiling() {
    if (set_)
        ::setrlimit(RLIMIT_DATA, &saved_);
}

Deadline::Deadline(int seconds, QString what) {
    watcher_ = std::thread([this, seconds, what = what.toLocal8Bit()] {
        std::unique_lock<std::mutex> lock(mutex_);
        if (ended_.wait_for(lock, std::chrono::seconds(seconds), [this] { return done_; }))
            return;
        std::fprintf(stderr, "%s: still running after %d s, ended as hung\n", what.constData(),
                     seconds);
        std::fflush(stderr);
        std::_Exit(1);
    });
}

Deadline::~Deadline() {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        done_ = true;
    }
    ended_.notify_one();
    watcher_.join();
}

bool makeFifo(const QString& path) {
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}
