#pragma once

#include <QObject>

class QtPrompter;
class TerminationSignals;
class TfrmMainWindow;

// The program's answer to SIGTERM, SIGINT and SIGHUP (a log-out, Ctrl+C, a
// closed terminal): every box on screen is answered Cancel, the window keeps
// its work (a fail-safe copy of every document, which the next start offers
// back) and writes its state, and every event loop ends, those of boxes
// included. Nothing is asked and no document is closed: a log-out waits for
// no one. The program then ends as a close ends it, with its usual exit
// code. When the window's thread hangs, TerminationSignals' watchdog ends the
// process instead, reporting the signal.
class OrderlyEnd : public QObject {
    Q_OBJECT
public:
    OrderlyEnd(TerminationSignals& termination, TfrmMainWindow& window, QtPrompter& prompter,
               QObject* parent = nullptr);

    // A signal has ended the program: its event loop is not to be entered
    // (again).
    bool requested() const { return signal_ != 0; }

private:
    void end(int signalNumber);

    TfrmMainWindow& window_;
    QtPrompter& prompter_;
    int signal_ = 0;
};
