/*
 * Installs itself as an event filter on one window for its own lifetime and swallows that window's
 * input events while other events, such as painting, pass.
 */
#include "widgets/InputBlocker.h"

#include <QEvent>
#include <QWidget>

InputBlocker::InputBlocker(QWidget* window) : window_(window) {
    if (window_)
        window_->installEventFilter(this);
}

InputBlocker::~InputBlocker() {
    if (window_)
        window_->removeEventFilter(this);
}

bool InputBlocker::eventFilter(QObject*, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::Drop:
        // Returning true stops the event before the window handles it.
        return true;
    default:
        return false;
    }
}
