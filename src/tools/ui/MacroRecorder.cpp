#include "tools/ui/MacroRecorder.h"

#include "documents/ui/OrbEditor.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QShortcut>
#include <QWheelEvent>
#include <QWidget>

namespace {

// The longest pause kept between two events.
constexpr qint64 kLongestWait = 24LL * 3600 * 1000;

bool sameStep(const QWidget* widget, const MacroFile::TargetStep& step) {
    return widget->objectName() == step.objectName &&
           QLatin1String(widget->metaObject()->className()) == step.className;
}

// The input a recording keeps and its kind in the file. A shortcut is found
// apart, on the command it runs.
struct RecordedType {
    QEvent::Type qt;
    MacroEvent::Type macro;
};
constexpr RecordedType kRecordedTypes[] = {
    {QEvent::KeyPress, MacroEvent::Type::KeyPress},
    {QEvent::KeyRelease, MacroEvent::Type::KeyRelease},
    {QEvent::MouseButtonPress, MacroEvent::Type::MousePress},
    {QEvent::MouseButtonRelease, MacroEvent::Type::MouseRelease},
    {QEvent::MouseButtonDblClick, MacroEvent::Type::MouseDoubleClick},
    {QEvent::MouseMove, MacroEvent::Type::MouseMove},
    {QEvent::Wheel, MacroEvent::Type::Wheel},
};

std::optional<MacroEvent::Type> macroType(QEvent::Type type) {
    for (const RecordedType& recorded : kRecordedTypes) {
        if (recorded.qt == type)
            return recorded.macro;
    }
    return std::nullopt;
}

QEvent::Type qtType(MacroEvent::Type type) {
    for (const RecordedType& recorded : kRecordedTypes) {
        if (recorded.macro == type)
            return recorded.qt;
    }
    return QEvent::None;
}

QWidget* enclosingEditor(QWidget* widget) {
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        if (qobject_cast<OrbEditor*>(w))
            return w;
        if (w->isWindow())
            break;
    }
    return nullptr;
}

// A click gives the focus as a click from the desktop would: to the first
// widget from the target up that takes the focus by a click.
void focusForClick(QWidget* target) {
    for (QWidget* w = target; w; w = w->parentWidget()) {
        if (w->isEnabled() && (w->focusPolicy() & Qt::ClickFocus)) {
            w->setFocus(Qt::MouseFocusReason);
            return;
        }
        if (w->isWindow())
            return;
    }
}

} // namespace

TMacroRecorder::TMacroRecorder(QObject* parent) : QObject(parent) {
    playTimer_.setSingleShot(true);
    connect(&playTimer_, &QTimer::timeout, this, &TMacroRecorder::playNext);
}

TMacroRecorder::~TMacroRecorder() {
    if (filtering_)
        qApp->removeEventFilter(this);
}

void TMacroRecorder::followInput() {
    const bool wanted = recording_ || playing();
    if (wanted == filtering_)
        return;
    filtering_ = wanted;
    if (wanted)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

void TMacroRecorder::exclude(QWidget* widget) {
    excluded_ << widget;
}

bool TMacroRecorder::StartRecording() {
    if (recording_ || FileName.isEmpty())
        return false;
    events_.clear();
    lastReceiver_ = nullptr;
    lastEvent_ = nullptr;
    recording_ = true;
    sinceLast_.start();
    followInput();
    return true;
}

bool TMacroRecorder::StopRecording(QString* error) {
    if (!recording_)
        return false;
    recording_ = false;
    followInput();
    return MacroFile::write(FileName, events_, error);
}

bool TMacroRecorder::eventFilter(QObject* watched, QEvent* event) {
    // Escape from the user ends a playback, and does nothing else; the
    // playback's own keys are posted, never spontaneous.
    if (playing() && event->type() == QEvent::KeyPress && event->spontaneous() &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        StopPlayback();
        return true;
    }
    if (!recording_)
        return QObject::eventFilter(watched, event);
    // A key that is a command's shortcut runs the command and reaches no
    // widget: it is kept as that shortcut, aimed where the focus is.
    if (event->type() == QEvent::Shortcut &&
        (qobject_cast<QAction*>(watched) || qobject_cast<QShortcut*>(watched))) {
        const QKeySequence keys = static_cast<QShortcutEvent*>(event)->key();
        QWidget* focus = QApplication::focusWidget();
        if (focus && !keys.isEmpty() && !excluded(focus)) {
            MacroEvent shortcut = eventFor(focus, nullptr, MacroEvent::Type::Shortcut);
            shortcut.key = keys[0].key();
            shortcut.modifiers = int(keys[0].keyboardModifiers().toInt());
            events_ << shortcut;
        }
        return QObject::eventFilter(watched, event);
    }
    // Only input from the desktop: what a playback posts is not recorded again.
    if (macroType(event->type()) && event->spontaneous() && watched->isWidgetType()) {
        auto* receiver = static_cast<QWidget*>(watched);
        auto* input = static_cast<QInputEvent*>(event);
        if (!excluded(receiver) && !propagated(receiver, input))
            record(receiver, input);
    }
    return QObject::eventFilter(watched, event);
}

MacroEvent TMacroRecorder::eventFor(QWidget* receiver, QInputEvent* input, MacroEvent::Type type) {
    MacroEvent event;
    event.type = type;
    // The pause before the first event is the user finding the place to start.
    event.wait = events_.isEmpty() ? 0 : int(qMin<qint64>(sinceLast_.elapsed(), kLongestWait));
    sinceLast_.restart();
    event.target = pathOf(receiver);
    if (QWidget* editor = enclosingEditor(receiver)) {
        event.inEditor = true;
        event.belowEditor = pathOf(receiver, editor);
    }
    if (input)
        event.modifiers = int(input->modifiers().toInt());
    return event;
}

bool TMacroRecorder::excluded(const QWidget* widget) const {
    for (const QPointer<QWidget>& own : excluded_) {
        if (own && (own == widget || own->isAncestorOf(widget)))
            return true;
    }
    return false;
}

// An event a widget did not take goes on to its parent (the same key event,
// or a copy of a mouse event at the same moment and place): only the first
// receiver is recorded.
bool TMacroRecorder::propagated(QWidget* receiver, QInputEvent* event) const {
    // isAncestorOf() is true for the widget itself, which is a new event.
    if (!lastReceiver_ || receiver == lastReceiver_ || event->type() != lastType_ ||
        !receiver->isAncestorOf(lastReceiver_) || event->timestamp() != lastTimestamp_)
        return false;
    if (auto* key = dynamic_cast<QKeyEvent*>(event))
        return event == lastEvent_ && key->key() == lastKey_;
    if (auto* pointer = dynamic_cast<QSinglePointEvent*>(event))
        return pointer->globalPosition() == lastGlobal_;
    return false;
}

void TMacroRecorder::record(QWidget* receiver, QInputEvent* input) {
    lastReceiver_ = receiver;
    lastEvent_ = input;
    lastType_ = input->type();
    lastTimestamp_ = input->timestamp();
    lastKey_ = 0;

    MacroEvent event = eventFor(receiver, input, *macroType(input->type()));
    if (auto* key = dynamic_cast<QKeyEvent*>(input)) {
        event.key = key->key();
        lastKey_ = key->key();
        event.text = key->text();
        event.autoRepeat = key->isAutoRepeat();
    } else if (auto* wheel = dynamic_cast<QWheelEvent*>(input)) {
        lastGlobal_ = wheel->globalPosition();
        event.position = wheel->position();
        event.buttons = int(wheel->buttons().toInt());
        event.deltaX = wheel->angleDelta().x();
        event.deltaY = wheel->angleDelta().y();
    } else if (auto* mouse = dynamic_cast<QMouseEvent*>(input)) {
        lastGlobal_ = mouse->globalPosition();
        event.position = mouse->position();
        event.button = int(mouse->button());
        event.buttons = int(mouse->buttons().toInt());
    }
    events_ << event;
}

QStringList TMacroRecorder::pathOf(QWidget* widget, const QWidget* below) {
    QStringList steps;
    for (QWidget* w = widget; w && w != below; w = w->parentWidget()) {
        const QString className = QString::fromLatin1(w->metaObject()->className());
        if (w->isWindow() || !w->parentWidget()) {
            steps.prepend(MacroFile::targetStep(className, 0, w->objectName()));
            break;
        }
        int index = 0;
        for (QObject* sibling : w->parentWidget()->children()) {
            if (sibling == w)
                break;
            auto* other = qobject_cast<QWidget*>(sibling);
            if (other && !other->isWindow() && other->objectName() == w->objectName() &&
                qstrcmp(other->metaObject()->className(), w->metaObject()->className()) == 0)
                ++index;
        }
        steps.prepend(MacroFile::targetStep(className, index, w->objectName()));
    }
    return steps;
}

QWidget* TMacroRecorder::findTarget(const QStringList& path, QWidget* below) {
    QWidget* current = below;
    qsizetype first = 0;
    if (!current) {
        const std::optional<MacroFile::TargetStep> top =
            path.isEmpty() ? std::nullopt : MacroFile::parseTargetStep(path.first());
        if (!top)
            return nullptr;
        // Windows have no order among themselves: the active one first, then
        // one on display, then any.
        QWidget* visible = nullptr;
        QWidget* any = nullptr;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (!sameStep(window, *top))
                continue;
            if (window == QApplication::activeWindow()) {
                current = window;
                break;
            }
            if (!visible && window->isVisible())
                visible = window;
            if (!any)
                any = window;
        }
        if (!current)
            current = visible ? visible : any;
        first = 1;
    }
    for (qsizetype i = first; current && i < path.size(); ++i) {
        const std::optional<MacroFile::TargetStep> step = MacroFile::parseTargetStep(path[i]);
        if (!step)
            return nullptr;
        QWidget* found = nullptr;
        int index = 0;
        for (QObject* child : current->children()) {
            auto* widget = qobject_cast<QWidget*>(child);
            if (!widget || widget->isWindow() || !sameStep(widget, *step))
                continue;
            if (index++ == step->index) {
                found = widget;
                break;
            }
        }
        current = found;
    }
    return current;
}

bool TMacroRecorder::Play(QString* error) {
    if (FileName.isEmpty())
        return false;
    std::optional<QList<MacroEvent>> events = MacroFile::read(FileName, error);
    if (!events)
        return false;
    playing_ = *events;
    next_ = 0;
    playingIn_ = activeEditor ? activeEditor() : nullptr;
    boundToEditor_ = !playingIn_.isNull();
    playTimer_.start(playing_.isEmpty() ? 0 : qBound(0, playing_.first().wait, kLongestPlayedWait));
    followInput();
    return true;
}

void TMacroRecorder::StopPlayback() {
    playTimer_.stop();
    playing_.clear();
    next_ = 0;
    playingIn_ = nullptr;
    boundToEditor_ = false;
    followInput();
}

bool TMacroRecorder::leftItsDocument() {
    QWidget* active = activeEditor ? activeEditor() : nullptr;
    if (!boundToEditor_) {
        // Started without a document: the first one to come is its own.
        playingIn_ = active;
        boundToEditor_ = active != nullptr;
        return false;
    }
    return playingIn_.isNull() || active != playingIn_;
}

void TMacroRecorder::playNext() {
    // Input meant for one document never goes into another.
    if (leftItsDocument()) {
        StopPlayback();
        emit playbackFinished();
        return;
    }
    if (next_ >= playing_.size()) {
        StopPlayback();
        emit playbackFinished();
        return;
    }
    post(playing_[next_++]);
    // After the last event one more turn, so that what was posted has been
    // handled when the playback reports its end.
    playTimer_.start(next_ < playing_.size() ? qBound(0, playing_[next_].wait, kLongestPlayedWait)
                                             : 0);
    followInput();
}

void TMacroRecorder::post(const MacroEvent& event) {
    QWidget* target = nullptr;
    if (event.inEditor) {
        if (playingIn_)
            target = findTarget(event.belowEditor, playingIn_);
    } else {
        target = findTarget(event.target);
    }
    // A widget that is not there in this run gets nothing.
    if (!target)
        return;
    const auto modifiers = Qt::KeyboardModifiers::fromInt(event.modifiers);
    const QEvent::Type type = qtType(event.type);
    if (event.type == MacroEvent::Type::Shortcut) {
        // Run as the key would: the command of the target's window that has it.
        const QKeySequence keys(QKeyCombination(modifiers, Qt::Key(event.key)));
        // Later, as a key would be: a command that opens a box then gets the
        // input that follows.
        for (QAction* command : target->window()->findChildren<QAction*>()) {
            if (command->isEnabled() && command->shortcuts().contains(keys)) {
                QTimer::singleShot(0, command, [command] {
                    if (command->isEnabled())
                        command->trigger();
                });
                return;
            }
        }
        for (QShortcut* shortcut : target->window()->findChildren<QShortcut*>()) {
            if (shortcut->isEnabled() && shortcut->keys().contains(keys)) {
                QTimer::singleShot(0, shortcut, [shortcut] { emit shortcut->activated(); });
                return;
            }
        }
        return;
    }
    if (event.isKey()) {
        QCoreApplication::postEvent(
            target, new QKeyEvent(type, event.key, modifiers, event.text, event.autoRepeat));
        return;
    }
    const QPointF global = target->mapToGlobal(event.position);
    const QPointF inWindow = target->mapTo(target->window(), event.position);
    const auto buttons = Qt::MouseButtons::fromInt(event.buttons);
    if (event.type == MacroEvent::Type::Wheel) {
        QCoreApplication::postEvent(target,
                                    new QWheelEvent(event.position, global, QPoint(),
                                                    QPoint(event.deltaX, event.deltaY), buttons,
                                                    modifiers, Qt::NoScrollPhase, false));
        return;
    }
    if (event.type == MacroEvent::Type::MousePress)
        focusForClick(target);
    QCoreApplication::postEvent(target, new QMouseEvent(type, event.position, inWindow, global,
                                                        static_cast<Qt::MouseButton>(event.button),
                                                        buttons, modifiers));
}
