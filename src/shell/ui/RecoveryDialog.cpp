/*
 * Shows one checkable row per recovery offer, all checked at first, above Restore, Discard and
 * Close buttons. Restore and Discard both go through finish, which stores the action and the row
 * numbers of the checked lines, then accepts. Close only rejects, so answer_ keeps the value it
 * was built with. Rows are added in the order of offers, so a row number is that offer's index in
 * the list.
 */
#include "shell/ui/RecoveryDialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

RecoveryDialog::RecoveryDialog(const QString& caption, const QString& text,
                               const QList<RecoveryOffer>& offers, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("frmRecovery"));
    setWindowTitle(caption);
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(text, this);
    label->setWordWrap(true);
    layout->addWidget(label);

    list_ = new QTreeWidget(this);
    list_->setObjectName(QStringLiteral("lstRecovery"));
    list_->setRootIsDecorated(false);
    list_->setHeaderLabels({QStringLiteral("Document"), QStringLiteral("Copy taken")});
    // Each offer becomes one row: the document in column 0 with the check box, the copy time in
    // column 1. The tooltip repeats the document text, which the stretched column may cut short.
    for (const RecoveryOffer& offer : offers) {
        auto* item = new QTreeWidgetItem(list_, {offer.document, offer.copiedAt});
        item->setCheckState(0, Qt::Checked);
        item->setToolTip(0, offer.document);
    }
    list_->header()->setStretchLastSection(false);
    list_->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    list_->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    layout->addWidget(list_, 1);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* restore =
        buttons->addButton(QStringLiteral("&Restore"), QDialogButtonBox::AcceptRole);
    restore->setObjectName(QStringLiteral("btnRestore"));
    restore->setDefault(true);
    QPushButton* discard =
        buttons->addButton(QStringLiteral("&Discard"), QDialogButtonBox::DestructiveRole);
    discard->setObjectName(QStringLiteral("btnDiscard"));
    QPushButton* keep = buttons->addButton(QStringLiteral("&Close"), QDialogButtonBox::RejectRole);
    keep->setObjectName(QStringLiteral("btnKeep"));
    layout->addWidget(buttons);
    connect(restore, &QPushButton::clicked, this,
            [this] { finish(RecoveryAnswer::Action::Restore); });
    connect(discard, &QPushButton::clicked, this,
            [this] { finish(RecoveryAnswer::Action::Discard); });
    connect(keep, &QPushButton::clicked, this, &QDialog::reject);
    // Nothing can be restored or discarded with no line checked.
    const auto follow = [this, restore, discard] {
        bool any = false;
        for (int i = 0; i < list_->topLevelItemCount(); ++i)
            any = any || list_->topLevelItem(i)->checkState(0) == Qt::Checked;
        restore->setEnabled(any);
        discard->setEnabled(any);
    };
    // Runs on every check change and once now, so the buttons start in the right state; with no
    // offers both stay disabled.
    connect(list_, &QTreeWidget::itemChanged, this, follow);
    follow();
    resize(640, 320);
}

void RecoveryDialog::finish(RecoveryAnswer::Action action) {
    answer_.action = action;
    // Cleared so that only the rows checked at this click count: with three rows and the second
    // unchecked, chosen becomes 0 and 2.
    answer_.chosen.clear();
    for (int i = 0; i < list_->topLevelItemCount(); ++i) {
        if (list_->topLevelItem(i)->checkState(0) == Qt::Checked)
            answer_.chosen << i;
    }
    accept();
}
