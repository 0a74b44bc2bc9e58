#pragma once

#include <QObject>

class Container;
class QLabel;
class QStatusBar;
class QWidget;

// The status bar's panels: 0 and 1 host the macro buttons and the profile
// picker, 2 to 6 show the caret, the date, the position, the saved state and
// the path of the active document.
class DocumentStatusBar : public QObject {
    Q_OBJECT
public:
    explicit DocumentStatusBar(QStatusBar* bar);

    QWidget* panel(int index) const;
    QString panelText(int index) const;
    // Refreshes panels 2, 4, 5 and 6 from the document, or "---" without one.
    void UpdateStatusBar(const Container* active);

signals:
    void panelClicked(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QList<QWidget*> panels_;
};
