#pragma once

#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>

#include <optional>

// One recorded input event: what happened, to which widget and how long after
// the event before it.
struct MacroEvent {
    // Shortcut: a key that ran a command of the window instead of reaching a widget.
    enum class Type {
        KeyPress,
        KeyRelease,
        Shortcut,
        MousePress,
        MouseRelease,
        MouseDoubleClick,
        MouseMove,
        Wheel
    };
    Type type = Type::KeyPress;
    int wait = 0; // milliseconds since the previous event
    // The target from its top-level window down, one "Class#index#name" step
    // per widget (index among the siblings of that class and name).
    QStringList target;
    // Input to a document's editor goes to the active document when played:
    // then the path below the editor ("" for the editor itself).
    bool inEditor = false;
    QStringList belowEditor;
    int modifiers = 0;
    // Keys.
    int key = 0;
    QString text;
    bool autoRepeat = false;
    // Mouse and wheel: the position inside the target.
    QPointF position;
    int button = 0;
    int buttons = 0;
    int deltaX = 0;
    int deltaY = 0;

    bool isKey() const {
        return type == Type::KeyPress || type == Type::KeyRelease || type == Type::Shortcut;
    }
};

// The .omcr file: a first line naming the format and its version, then one
// readable line of "field=value" pairs per event. Values are
// percent-encoded, so a line never holds a blank of its own.
namespace MacroFile {

inline const QString kHeader = QStringLiteral("OrbIDE Macro 1");
// The largest macro file read: some 150,000 events, hours of typing and
// clicking. Its events take several times its size in memory.
constexpr qint64 kLargestMacro = qint64(16) * 1024 * 1024;

QString format(const QList<MacroEvent>& events);
// The events, or nothing when the text is not a whole, valid macro of this
// version: a damaged line anywhere refuses the whole file.
std::optional<QList<MacroEvent>> parse(const QByteArray& bytes);

// Reads and checks a macro file; nothing when it cannot be read or is
// invalid. Only a regular file of at most byteLimit bytes is read: a named
// pipe would wait for a writer, a device never end. When the file cannot be
// read, error gets the reason; a file read but invalid leaves it empty.
std::optional<QList<MacroEvent>> read(const QString& path, QString* error = nullptr,
                                      qint64 byteLimit = kLargestMacro);
// Writes through a safe save; false with the reason.
bool write(const QString& path, const QList<MacroEvent>& events, QString* error = nullptr);

// One step of a target path and back.
QString targetStep(const QString& className, int index, const QString& objectName);
struct TargetStep {
    QString className;
    int index = 0;
    QString objectName;
};
std::optional<TargetStep> parseTargetStep(const QString& step);

} // namespace MacroFile
