#pragma once

#include <QObject>

class QWidget;

// Swallows keyboard, mouse and drop input to a window while it is installed,
// so that no other command can start; painting goes on.
class InputBlocker : public QObject {
public:
    explicit InputBlocker(QWidget* window);
    ~InputBlocker() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* window_;
};
