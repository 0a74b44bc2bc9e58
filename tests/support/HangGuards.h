#pragma once

#include <QString>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <sys/resource.h>
#include <thread>

// Guards for tests that hand the program a FIFO or a device: a program that
// waits on the FIFO or reads the device without end makes the test fail
// instead of hanging the run or eating the machine's memory.

// While alive, opens and closes the write end of a FIFO whenever a reader is
// waiting on it, so a reader blocked in open() or read() gets an empty read
// and the test goes on to see what the program made of it.
class FifoRescuer {
public:
    explicit FifoRescuer(const QString& fifo);
    ~FifoRescuer();
    FifoRescuer(const FifoRescuer&) = delete;
    FifoRescuer& operator=(const FifoRescuer&) = delete;

private:
    std::atomic<bool> stop_{false};
    std::thread watcher_;
};

// While alive, the process may take at most `headroom` bytes more data memory
// than it has now; an allocation past that fails, so reading a device without
// end aborts the test instead of filling the machine.
class MemoryCeiling {
public:
    explicit MemoryCeiling(long long headroom = 1LL << 31);
    ~MemoryCeiling();
    MemoryCeiling(const MemoryCeiling&) = delete;
    MemoryCeiling& operator=(const MemoryCeiling&) = delete;

private:
    struct rlimit saved_ {};
    bool set_ = false;
};

// While alive, a test still running after `seconds` is ended with a line
// naming what hung, instead of holding the whole run until its time-out: a
// loop that never ends fails fast and says where.
class Deadline {
public:
    Deadline(int seconds, QString what);
    ~Deadline();
    Deadline(const Deadline&) = delete;
    Deadline& operator=(const Deadline&) = delete;

private:
    std::mutex mutex_;
    std::condition_variable ended_;
    bool done_ = false;
    std::thread watcher_;
};

// Makes a FIFO at the path; false when the system refuses.
bool makeFifo(const QString& path);
