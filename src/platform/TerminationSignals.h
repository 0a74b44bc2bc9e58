#pragma once

#include <QObject>

#include <thread>

class QSocketNotifier;

// Turns SIGTERM, SIGINT and SIGHUP (a log-out, kill, Ctrl+C in the starting
// terminal, a closed terminal) into a signal on the event loop, so the
// program keeps its work and ends in order instead of dying mid-work.
//
// The program must end within two seconds of the signal, also when its
// window's thread hangs and never gets to the event loop: a watchdog thread,
// woken by the signal, ends the process when the event loop has not taken
// the signal up within kAnswerDeadline, and in any case at kExitDeadline.
// The signal handler itself only writes to two descriptors. One instance per
// process; made before anything that could show a box.
class TerminationSignals : public QObject {
    Q_OBJECT

public:
    static constexpr int kAnswerDeadline = 1500; // milliseconds after the signal
    static constexpr int kExitDeadline = 1900;

    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

    // What a process ended by the signal reports: 128 + its number, as a
    // shell reports a program a signal ended.
    static int exitCodeFor(int signalNumber) { return 128 + signalNumber; }

signals:
    // Emitted on the event loop for each signal that arrives.
    void terminationRequested(int signalNumber);

private:
    QSocketNotifier* notifier_ = nullptr;
    std::thread watchdog_;
};
