/*
 * A stack of panels sits above a column of checkable selector buttons and an overflow button whose
 * menu lists every panel. The stack's currentChanged drives the buttons: it checks only the button
 * at the new index, then passes the index on as the side bar's own signal.
 */
#include "shell/ui/SideBar.h"

#include <QMenu>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

SideBar::SideBar(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    stack_ = new QStackedWidget(this);
    layout->addWidget(stack_, 1);
    buttonsLayout_ = new QVBoxLayout;
    buttonsLayout_->setSpacing(1);
    layout->addLayout(buttonsLayout_);
    overflow_ = new QToolButton(this);
    overflow_->setText(QStringLiteral("\u00bb"));
    overflow_->setPopupMode(QToolButton::InstantPopup);
    overflow_->setMenu(new QMenu(overflow_));
    layout->addWidget(overflow_, 0, Qt::AlignRight);
    connect(stack_, &QStackedWidget::currentChanged, this, [this](int index) {
        for (int i = 0; i < buttons_.size(); ++i)
            buttons_[i]->setChecked(i == index);
        emit currentChanged(index);
    });
}

int SideBar::addPanel(const QString& caption, QWidget* panel) {
    // The stack's index is captured by the button and by the menu action, so both switch to this
    // panel; every panel gets a menu entry, whether its button is shown or not.
    const int index = stack_->addWidget(panel);
    auto* button = new QToolButton(this);
    button->setText(caption);
    button->setCheckable(true);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(button, &QToolButton::clicked, this, [this, index] { setCurrentIndex(index); });
    buttonsLayout_->addWidget(button);
    buttons_ << button;
    overflow_->menu()->addAction(caption, this, [this, index] { setCurrentIndex(index); });
    updateButtons();
    return index;
}

int SideBar::count() const {
    return stack_->count();
}

int SideBar::currentIndex() const {
    return stack_->currentIndex();
}

void SideBar::setCurrentIndex(int index) {
    // Indexes outside the stack, such as a stale stored one, are ignored.
    if (index >= 0 && index < count())
        stack_->setCurrentIndex(index);
}

QWidget* SideBar::panel(int index) const {
    return stack_->widget(index);
}

QString SideBar::panelCaption(int index) const {
    return index >= 0 && index < buttons_.size() ? buttons_[index]->text() : QString();
}

void SideBar::setSplitterPosition(int shownButtons) {
    // Clamped: 120 becomes 99, and -3 becomes 0, which hides every button.
    shownButtons_ = qBound(0, shownButtons, 99);
    updateButtons();
}

void SideBar::updateButtons() {
    for (int i = 0; i < buttons_.size(); ++i)
        buttons_[i]->setHidden(i >= shownButtons_);
    // With seven panels and five shown, buttons 5 and 6 are hidden and the overflow button shows;
    // with five panels or fewer it is hidden.
    overflow_->setHidden(shownButtons_ >= buttons_.size());
    for (int i = 0; i < buttons_.size(); ++i)
        buttons_[i]->setChecked(i == currentIndex());
}
