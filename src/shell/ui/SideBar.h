#pragma once

#include <QWidget>

class QStackedWidget;
class QToolButton;
class QVBoxLayout;

// The left side bar: a stack of panels with one selector button per panel
// below it. The "splitter position" is how many selector buttons are shown
// in full; the other panels are reached from the overflow button.
class SideBar : public QWidget {
    Q_OBJECT
public:
    explicit SideBar(QWidget* parent = nullptr);

    int addPanel(const QString& caption, QWidget* panel);
    int count() const;
    int currentIndex() const;
    void setCurrentIndex(int index);
    QWidget* panel(int index) const;
    QString panelCaption(int index) const;
    int splitterPosition() const { return shownButtons_; }
    void setSplitterPosition(int shownButtons);

signals:
    void currentChanged(int index);

private:
    void updateButtons();
    QStackedWidget* stack_;
    QVBoxLayout* buttonsLayout_;
    QList<QToolButton*> buttons_;
    QToolButton* overflow_;
    int shownButtons_ = 5;
};
