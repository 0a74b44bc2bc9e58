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
    // goes to it when played, so a macro works on whatever document is active.
    std::function<QWidget*()> activeEditor;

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
    // played) when the file cannot be read or is not a valid macro. The
    // playback goes on after the call returns.
    bool Play();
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
};
