#pragma once

#include <QTemporaryDir>
#include <QtGlobal>

// Runs the program's windows offscreen with a private home and runtime
// folder, so a bench or probe never touches the user's own settings. Made
// before the application object.
struct OffscreenHome {
    QTemporaryDir dir;
    OffscreenHome() {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("HOME", dir.path().toLocal8Bit());
        qputenv("XDG_RUNTIME_DIR", dir.path().toLocal8Bit());
    }
};
