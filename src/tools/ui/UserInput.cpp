/*
 * Builds the prompt from an InputRequest. The one-line form uses a bold label and a narrower
 * window, while the two-line form puts its second line below the input. Ok checks the text when
 * AcceptAnyText is false and keeps the dialog open on a refusal. Both buttons set Cancelled, so
 * the caller can read it after the dialog closes.
 */
#include "tools/ui/UserInput.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

TfrmUserInput::TfrmUserInput(const InputRequest& request, Prompter& prompter, QWidget* parent)
    : QDialog(parent), AcceptAnyText(request.acceptAnyText), prompter_(prompter) {
    // The object name marks which form this is.
    setObjectName(request.twoLines ? QStringLiteral("frmUserInput")
                                   : QStringLiteral("frmShortInput"));
    setWindowTitle(request.caption);
    auto* layout = new QVBoxLayout(this);
    pgMain = new QTabWidget(this);
    auto* tsMain = new QWidget(pgMain);
    pgMain->addTab(tsMain, request.pageCaption);
    layout->addWidget(pgMain);

    auto* pageLayout = new QVBoxLayout(tsMain);
    gbMain = new QGroupBox(request.groupCaption, tsMain);
    pageLayout->addWidget(gbMain);
    auto* groupLayout = new QVBoxLayout(gbMain);
    lblLabel1 = new QLabel(request.firstLine, gbMain);
    lblLabel1->setObjectName(QStringLiteral("lblLabel1"));
    lblLabel1->setWordWrap(true);
    groupLayout->addWidget(lblLabel1);
    if (request.twoLines) {
        lblLabel2 = new QLabel(request.secondLine, gbMain);
        lblLabel2->setObjectName(QStringLiteral("lblLabel2"));
        lblLabel2->setWordWrap(true);
    } else {
        QFont bold = lblLabel1->font();
        bold.setBold(true);
        lblLabel1->setFont(bold);
    }
    txtInput = new QLineEdit(request.initialText, gbMain);
    txtInput->setObjectName(QStringLiteral("txtInput"));
    groupLayout->addWidget(txtInput);
    // lblLabel2 exists only in the two-line form, so the second line of text sits under the input.
    if (lblLabel2)
        groupLayout->addWidget(lblLabel2);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* cmdOk = buttons->addButton(QStringLiteral("&Ok"), QDialogButtonBox::AcceptRole);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    QPushButton* cmdCancel =
        buttons->addButton(QStringLiteral("&Cancel"), QDialogButtonBox::RejectRole);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdOk->setDefault(true);
    layout->addWidget(buttons);
    connect(cmdOk, &QPushButton::clicked, this, &TfrmUserInput::cmdOkClick);
    connect(cmdCancel, &QPushButton::clicked, this, &TfrmUserInput::cmdCancelClick);
    // The width is 460 for two lines and 360 for one, and the height comes from the layout's size
    // hint.
    resize(request.twoLines ? 460 : 360, sizeHint().height());
    // The answer is typed at once; without this the page's tab takes the focus.
    txtInput->selectAll();
    txtInput->setFocus(Qt::OtherFocusReason);
}

QString TfrmUserInput::text() const {
    return txtInput->text();
}

void TfrmUserInput::cmdOkClick() {
    Cancelled = false;
    // A text that isWholeNumber refuses brings up the message and leaves the dialog open, with the
    // input as typed.
    if (!AcceptAnyText && !isWholeNumber(txtInput->text())) {
        prompter_.message(QStringLiteral("Invalid Input. Please enter a valid numerical value."));
        return;
    }
    accept();
}

void TfrmUserInput::cmdCancelClick() {
    // Set before reject so the caller sees it once the dialog has closed.
    Cancelled = true;
    reject();
}
