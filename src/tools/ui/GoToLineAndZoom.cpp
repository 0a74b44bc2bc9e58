/*
 * Moves the active document to a line the user types and changes the editors' zoom. Each command
 * starts from the DocumentTable's active container and does nothing without one, and prompts go
 * through the Prompter. ApplyZoomToAll is the shared path for zoom changes: it writes the level to
 * the settings file under the main key, then sets it on every open editor and refits that editor's
 * line-number margin.
 */
#include "tools/ui/GoToLineAndZoom.h"

#include "documents/ui/Container.h"
#include "documents/ui/DocumentTable.h"
#include "documents/ui/OrbEditor.h"
#include "platform/AppFolders.h"
#include "platform/Prompter.h"
#include "platform/SettingsKeys.h"
#include "platform/SettingsStore.h"
#include "widgets/CommandTable.h"

void GoToLineAndZoom::GoToLine() {
    Container* active = documents_.ActiveContainer();
    if (!active)
        return;
    InputRequest request;
    request.caption = QStringLiteral("Go To Line");
    request.pageCaption = QStringLiteral("Go To Line");
    request.groupCaption = QStringLiteral("Input Required");
    request.firstLine = QStringLiteral("Please insert a valid line number:");
    request.acceptAnyText = false;
    const QString answer = prompter_.input(request).value_or(QString());
    if (answer.isEmpty())
        return;
    bool ok = false;
    // The typed number counts from 1 and editor lines count from 0, hence the minus one; text that
    // is not a whole number ends the command silently.
    const int wanted = answer.trimmed().toInt(&ok) - 1;
    if (!ok)
        return;
    documents_.ShowFileAtLine(active, qBound(0, wanted, qMax(0, active->Editor->lines() - 1)));
}

void GoToLineAndZoom::ApplyZoomToAll(int zoom) {
    SettingsStore(folders_.settingsFile())
        .setInt(SettingsKeys::kMain, SettingsKeys::kZoomLevel, zoom);
    // Every editor in Documents gets the same level, not only the active one, and the setting is
    // written before any of them change.
    for (Container* c : documents_.Documents) {
        c->Editor->setZoom(zoom);
        c->Editor->fitLineNumberMargin();
    }
}

void GoToLineAndZoom::ZoomIn() {
    // The step is taken from the active editor, so every other editor jumps to the active level
    // plus one, whatever its own zoom was.
    if (Container* active = documents_.ActiveContainer())
        ApplyZoomToAll(active->Editor->zoom() + 1);
}

void GoToLineAndZoom::ZoomOut() {
    if (Container* active = documents_.ActiveContainer())
        ApplyZoomToAll(active->Editor->zoom() - 1);
}

void GoToLineAndZoom::ResetZoom() {
    if (Container* active = documents_.ActiveContainer()) {
        // Only the active editor goes back to 0 here; the other open editors keep their zoom while
        // the stored level becomes 0.
        active->Editor->setZoom(0);
        active->Editor->fitLineNumberMargin();
        SettingsStore(folders_.settingsFile())
            .setInt(SettingsKeys::kMain, SettingsKeys::kZoomLevel, 0);
    }
}

void GoToLineAndZoom::SetCustomZoom() {
    Container* active = documents_.ActiveContainer();
    if (!active)
        return;
    InputRequest request;
    request.caption = kApplicationTitle;
    request.pageCaption = QStringLiteral("Zoom");
    // Zoom is an offset from 100%: an editor at zoom 3 shows 103%, and typing 120 below gives zoom
    // 20 for all editors.
    request.firstLine = QStringLiteral("Please enter Zoom Level in % - Current one is ") +
                        QString::number(100 + active->Editor->zoom()) + u'%';
    request.acceptAnyText = false;
    const QString answer = prompter_.input(request).value_or(QString());
    if (answer.isEmpty())
        return;
    bool ok = false;
    const int percent = answer.trimmed().toInt(&ok);
    if (!ok) {
        prompter_.message(QStringLiteral("Invalid value. Please try again."));
        return;
    }
    ApplyZoomToAll(percent - 100);
}

void GoToLineAndZoom::AddCommands(CommandTable& commands) {
    const QString wheel = QStringLiteral(" (Also Ctrl + Mouse Wheel)");
    commands.add({
        Command("mnuGoToLine", "Go To Line", QKeySequence(Qt::CTRL | Qt::Key_G),
                [this] { GoToLine(); })
            .withIcon("go-jump")
            .shownAs({{"tlbBtnGoToLine"}, {"pmnuGoToLine"}})
            .usableWhileBusy(),
        Command("mnuZoomIn", "Zoom In", {}, [this] { ZoomIn(); })
            .withIcon("zoom-in")
            .shownAs({{"tlbtnZoomIn", "Zoom In" + wheel}})
            .usableWhileBusy(),
        Command("mnuZoomOut", "Zoom Out", {}, [this] { ZoomOut(); })
            .withIcon("zoom-out")
            .shownAs({{"tlbtnZoomOut", "Zoom Out" + wheel}})
            .usableWhileBusy(),
        Command("pmnuResetZoom", "Reset Zoom", {}, [this] { ResetZoom(); })
            .withIcon("zoom-original")
            .usableWhileBusy(),
        Command("mnuSetCustomZoom", "Set Custom Zoom", {}, [this] { SetCustomZoom(); })
            .usableWhileBusy(),
    });
}
