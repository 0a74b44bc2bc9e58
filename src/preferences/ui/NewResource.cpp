/*
 * Builds the New File chooser: a bold heading over a grid of group boxes, each holding one
 * option's button. A click stores the option's position in chosen_ and accepts the dialog.
 */
#include "preferences/ui/NewResource.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TfrmNewResource::TfrmNewResource(const QString& caption, const QList<ChoiceOption>& options,
                                 QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("frmNewResource"));
    setWindowTitle(caption);
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel(QStringLiteral("New OrbIDE Resource"), this);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    layout->addWidget(heading);
    auto* grid = new QGridLayout;
    layout->addLayout(grid);
    constexpr int kColumns = 4;
    for (int i = 0; i < options.size(); ++i) {
        auto* group = new QGroupBox(options[i].group, this);
        auto* groupLayout = new QVBoxLayout(group);
        auto* button = new QPushButton(options[i].caption, group);
        // Keeps a focused button from becoming the dialog's default button.
        button->setAutoDefault(false);
        groupLayout->addWidget(button);
        // The grid holds four boxes per row, so option 5 goes to row 1, column 1.
        grid->addWidget(group, i / kColumns, i % kColumns);
        connect(button, &QPushButton::clicked, this, [this, i] {
            chosen_ = i;
            accept();
        });
    }
}
