#include "platform/TerminationSignals.h"

#include <QSocketNotifier>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

namespace {

// The handler may only write to descriptors: the event loop reads one, the
// watchdog the other. Each byte is a signal's number.
int gSignalPipe[2] = {-1, -1};
int gWatchdogPipe[2] = {-1, -1};
// Set once the event loop has taken a signal up.
std::atomic<bool> gAnswered{false};
// Set once a signal has woken the watchdog.
std::atomic<bool> gCountingDown{false};

// Tells the watchdog to end without a signal.
constexpr char kQuitWatchdog = 0;

void onSignal(int number) {
    const int saved = errno;
    const char byte = char(number);
    [[maybe_unused]] auto written = ::write(gSignalPipe[1], &byte, 1);
    written = ::write(gWatchdogPipe[1], &byte, 1);
    errno = saved;
}

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

void sleepUntil(const timespec& moment) {
    while (::clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &moment, nullptr) == EINTR) {
    }
}

timespec after(const timespec& start, int milliseconds) {
    timespec moment = start;
    moment.tv_sec += milliseconds / 1000;
    moment.tv_nsec += long(milliseconds % 1000) * 1000000L;
    if (moment.tv_nsec >= 1000000000L) {
        moment.tv_sec += 1;
        moment.tv_nsec -= 1000000000L;
    }
    return moment;
}

// Waits for the first signal; then gives the event loop its time to take it
// up and the program its time to end, and ends the process when either runs
// out. _exit is all it calls then: the window's thread may hold any lock.
void watch() {
    char byte = kQuitWatchdog;
    while (true) {
        const ssize_t got = ::read(gWatchdogPipe[0], &byte, 1);
        if (got == 1)
            break;
        if (got < 0 && errno == EINTR)
            continue;
        return;
    }
    if (byte == kQuitWatchdog)
        return;
    gCountingDown = true;
    timespec signalled{};
    ::clock_gettime(CLOCK_MONOTONIC, &signalled);
    sleepUntil(after(signalled, TerminationSignals::kAnswerDeadline));
    if (gAnswered)
        sleepUntil(after(signalled, TerminationSignals::kExitDeadline));
    ::_exit(TerminationSignals::exitCodeFor(static_cast<unsigned char>(byte)));
}

void closePair(int (&ends)[2]) {
    for (int& end : ends) {
        if (end >= 0)
            ::close(end);
        end = -1;
    }
}

} // namespace

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent) {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, gSignalPipe) != 0)
        return;
    // The handler never blocks on a full pipe; the watchdog blocks reading.
    if (::pipe2(gWatchdogPipe, O_CLOEXEC) != 0) {
        closePair(gSignalPipe);
        return;
    }
    ::fcntl(gWatchdogPipe[1], F_SETFL, ::fcntl(gWatchdogPipe[1], F_GETFL) | O_NONBLOCK);
    gAnswered = false;
    gCountingDown = false;
    watchdog_ = std::thread(watch);
    notifier_ = new QSocketNotifier(gSignalPipe[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] {
        char buffer[16];
        ssize_t got = 0;
        while ((got = ::read(gSignalPipe[0], buffer, sizeof buffer)) > 0) {
            gAnswered = true;
            for (ssize_t i = 0; i < got; ++i)
                emit terminationRequested(static_cast<unsigned char>(buffer[i]));
        }
    });
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int number : kSignals)
        ::sigaction(number, &action, nullptr);
}

TerminationSignals::~TerminationSignals() {
    for (int number : kSignals)
        std::signal(number, SIG_DFL);
    delete notifier_;
    if (watchdog_.joinable()) {
        if (gCountingDown) {
            // A signal came: the watchdog keeps its deadline to the very end
            // of the process, whatever is left to do after this.
            watchdog_.detach();
        } else {
            const char quit = kQuitWatchdog;
            [[maybe_unused]] const auto written = ::write(gWatchdogPipe[1], &quit, 1);
            watchdog_.join();
        }
    }
    closePair(gSignalPipe);
    // A detached watchdog no longer reads its pipe; it only sleeps.
    closePair(gWatchdogPipe);
}
