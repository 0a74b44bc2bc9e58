#pragma once

#include "platform/Prompter.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QGroupBox;
class QTabWidget;

// The prompt for one value: a caption, one or two lines of explanation and
// an input line. With AcceptAnyText false, "&Ok" accepts whole numbers only.
// (The one-line form is the short input dialog.)
class TfrmUserInput : public QDialog {
    Q_OBJECT
public:
    TfrmUserInput(const InputRequest& request, Prompter& prompter, QWidget* parent = nullptr);

    bool AcceptAnyText = true;
    bool Cancelled = false;
    QString text() const;

private:
    void cmdOkClick();
    void cmdCancelClick();
    Prompter& prompter_;
    QTabWidget* pgMain = nullptr;
    QGroupBox* gbMain = nullptr;
    QLabel* lblLabel1 = nullptr;
    QLabel* lblLabel2 = nullptr;
    QLineEdit* txtInput = nullptr;
};
