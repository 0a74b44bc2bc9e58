#pragma once

#include "platform/Prompter.h"

#include <QDialog>

// The New File chooser: one button per option under its group caption. The
// result is the chosen option's position, -1 when closed without a choice.
class TfrmNewResource : public QDialog {
    Q_OBJECT
public:
    TfrmNewResource(const QString& caption, const QList<ChoiceOption>& options,
                    QWidget* parent = nullptr);
    int chosen() const { return chosen_; }

private:
    int chosen_ = -1;
};
