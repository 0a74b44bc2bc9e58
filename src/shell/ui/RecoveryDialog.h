#pragma once

#include "platform/Prompter.h"

#include <QDialog>

class QTreeWidget;

// Offers the unsaved work found after an unclean exit: one checked line per
// document with its path and the time of its copy; Restore and Discard act on
// the checked lines, closing the dialog keeps every copy for the next start.
class RecoveryDialog : public QDialog {
    Q_OBJECT
public:
    RecoveryDialog(const QString& caption, const QString& text, const QList<RecoveryOffer>& offers,
                   QWidget* parent = nullptr);
    RecoveryAnswer answer() const { return answer_; }

private:
    void finish(RecoveryAnswer::Action action);

    QTreeWidget* list_ = nullptr;
    RecoveryAnswer answer_;
};
