#pragma once

#include "tools/MacroFile.h"

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <optional>

class QInputEvent;
class QWidget;

// The program's macro recorder: it records the keyboard and mouse input to
// the program's own windows into a macro file and plays such a file back by
// posting the events again, each after its recorded pause. It works on one
// file at a time, named by FileName.
class TMacroRecorder : public QObject {
    Q_OBJECT
public:
    explicit TMacroRecorder(QObject* parent = nullptr);
    ~TMacroRecorder() override;

    QString FileName;
    // The active document's editor: recorded input to a document's editor
    // goes to the editor active when the playback starts, so a macro works
    // on whatever document it is played in.
    std::function<QWidget*()> activeEditor;

    // The longest pause played back between two events: the time a user
    // sat idle while recording is not waited again.
    static constexpr int kLongestPlayedWait = 500;

    // Input to these widgets (the recorder's own buttons) is never recorded.
    void exclude(QWidget* widget);

    // Starts recording for FileName; false when a recording is on already or
    // no file is named.
    bool StartRecording();
    bool recording() const { return recording_; }
    // Ends the recording and writes it to FileName; false with the reason
    // when the file cannot be written.
    bool StopRecording(QString* error = nullptr);
    const QList<MacroEvent>& recordedEvents() const { return events_; }

    // Checks the whole of FileName and starts playing it; false (nothing
    // played) when the file cannot be read, with the reason in error, or is
    // not a valid macro. The playback goes on after the call returns, into
    // the document active now; it stops when that document is closed or
    // another one becomes active, and when the user presses Escape.
    bool Play(QString* error = nullptr);
    bool playing() const { return playTimer_.isActive(); }
    void StopPlayback();

    // The widget a recorded target names in this run; null when it is gone.
    static QWidget* findTarget(const QStringList& path, QWidget* below = nullptr);
    // The path of a widget from its window down (or from `below` down).
    static QStringList pathOf(QWidget* widget, const QWidget* below = nullptr);

signals:
    void playbackFinished();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void record(QWidget* receiver, QInputEvent* event);
    MacroEvent eventFor(QWidget* receiver, QInputEvent* input, MacroEvent::Type type);
    bool excluded(const QWidget* widget) const;
    bool propagated(QWidget* receiver, QInputEvent* event) const;
    void playNext();
    void post(const MacroEvent& event);
    // The playback's document is no longer the active one (or is gone).
    bool leftItsDocument();
    // The application-wide filter is needed while recording or playing.
    void followInput();

    bool recording_ = false;
    QList<MacroEvent> events_;
    QElapsedTimer sinceLast_;
    QList<QPointer<QWidget>> excluded_;
    // The last event seen, to tell a new event from one handed on to a parent.
    QPointer<QWidget> lastReceiver_;
    const QEvent* lastEvent_ = nullptr;
    int lastType_ = 0;
    quint64 lastTimestamp_ = 0;
    int lastKey_ = 0;
    QPointF lastGlobal_;

    QList<MacroEvent> playing_;
    qsizetype next_ = 0;
    QTimer playTimer_;
    // The editor the playback types into; set when it starts, or with the
    // first document that becomes active when none was.
    QPointer<QWidget> playingIn_;
    bool boundToEditor_ = false;
    bool filtering_ = false;
};
