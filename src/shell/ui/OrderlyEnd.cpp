#include "shell/ui/OrderlyEnd.h"

#include "platform/TerminationSignals.h"
#include "shell/ui/MainWindow.h"
#include "shell/ui/QtPrompter.h"

#include <QCoreApplication>

OrderlyEnd::OrderlyEnd(TerminationSignals& termination, TfrmMainWindow& window,
                       QtPrompter& prompter, QObject* parent)
    : QObject(parent), window_(window), prompter_(prompter) {
    connect(&termination, &TerminationSignals::terminationRequested, this, &OrderlyEnd::end);
}

void OrderlyEnd::end(int signalNumber) {
    // A second signal while ending changes nothing.
    if (signal_ != 0)
        return;
    signal_ = signalNumber;
    // First, so that whatever the window does on its way out asks nothing.
    prompter_.CancelEveryBox();
    window_.KeepStateForTermination();
    // This may run inside a box's own event loop (a question, the first
    // start's boxes): exit ends that loop and every one around it, and the
    // code that waited on the boxes reads Cancel as it unwinds.
    QCoreApplication::exit(0);
}
