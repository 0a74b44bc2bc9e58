/*
 * Runs the side bar's macro page: a tool bar and a tree of known macros, with the commands that
 * record, play, add and remove them through the page's TMacroRecorder. Each handler sets
 * Macro.FileName just before it starts a recording or a playback, and clears it once the file is
 * written or read. The tree holds one name node per macro, each over a child holding the full
 * path. LoadMacroList and SaveMacroList keep those paths in the list file, one per line.
 * AddCommands must run before updateCommands does anything, since it stores the command table.
 */
#include "tools/ui/Macros.h"

#include "platform/LineFiles.h"
#include "platform/Prompter.h"
#include "widgets/CommandTable.h"
#include "widgets/TreeImages.h"

#include <QDir>
#include <QFileInfo>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The image of both nodes of a macro.
constexpr int kMacroImage = 13;
const QString kMacroFilter = QStringLiteral("OrbIDE Macros (*.omcr)|*.omcr");
const QString kRecordFilter = QStringLiteral("OrbIDE Macros (*.omcrj)|*.OMCR");
const QString kMacroExtension = QStringLiteral("omcr");
const QString kPlayFailed =
    QStringLiteral("An error has occured while trying to play the macro. Perhaps an invalid file?");
const QString kSaveMacroFailed = QStringLiteral(
    "An error has occured in TfrmMainWindow::tlbBtnStopRecordingMacroClick(). Failed to save "
    "the macro.");
const QString kSaveListFailed = QStringLiteral(
    "An error has occured in TfrmMainWindow::SaveMacroList() -- TryCatch 1. Failed to save the "
    "macros list.");
const QString kLoadListFailed = QStringLiteral(
    "An error has occured in TfrmMainWindow::LoadMacroList() -- TryCatch 1. Failed to read from "
    "the macros list.");

} // namespace

// Object names give the recorder's path steps a stable name to match. The bar is kept out of
// recordings so that pressing Record or Stop never lands in the macro.
Macros::Macros(QString macrosFile, Prompter& prompter, std::function<void()> failSafe,
               QWidget* parent)
    : QWidget(parent), macrosFile_(std::move(macrosFile)), prompter_(prompter),
      failSafe_(std::move(failSafe)) {
    setObjectName(QStringLiteral("tsRecordedMacros"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    bar_ = new QToolBar(QStringLiteral("Macros"), this);
    bar_->setObjectName(QStringLiteral("tlbMacros"));
    bar_->setMovable(false);
    // Icons alone, their captions as hints, so the five fit the side bar; a
    // side bar narrower still keeps the rest behind the bar's arrow.
    bar_->setToolButtonStyle(Qt::ToolButtonIconOnly);
    bar_->setMinimumWidth(1);
    layout->addWidget(bar_);
    tvMacros_ = new QTreeWidget(this);
    tvMacros_->setObjectName(QStringLiteral("tvMacros"));
    tvMacros_->setHeaderHidden(true);
    layout->addWidget(tvMacros_, 1);
    // The recorder also checks descendants of an excluded widget with isAncestorOf, so this keeps
    // out every button in the bar.
    keepOutOfRecordings(bar_);
}

void Macros::AddCommands(CommandTable& commands) {
    commands_ = &commands;
    // Record and both Play commands take this test, so they are offered only while nothing is
    // being recorded; Stop, Add and Remove have no such test.
    const auto idle = [this] { return !Macro.recording(); };
    commands.add({
        Command("tlbBtnRecordMacro", "Record Macro", {}, [this] { tlbBtnRecordMacroClick(); })
            .withIcon("media-record")
            .withoutDocument()
            .when(idle)
            .shownAs({{"tlbBtnRecordMacroX"}}),
        // Stopping is never refused: not even while a compiler runs.
        Command("tlbBtnStopRecordingMacro", "Stop Recording", {},
                [this] { tlbBtnStopRecordingMacroClick(); })
            .withIcon("media-playback-stop")
            .withoutDocument()
            .usableWhileBusy()
            .shownAs({{"tlbBtnStopRecordingMacroX"}}),
        Command("tlbBtnPlayMacro", "Play Macro", {}, [this] { tlbBtnPlayMacroClick(); })
            .withIcon("media-playback-start")
            .withoutDocument()
            .when(idle),
        Command("tlbBtnPlayMacroX", "Play Macro", {}, [this] { tlbBtnPlayMacroXClick(); })
            .withIcon("media-playback-start")
            .withoutDocument()
            .when(idle),
        Command("tlbBtnAddMacro", "Add Macro", {}, [this] { tlbBtnAddMacroClick(); })
            .withIcon("list-add")
            .withoutDocument(),
        Command("tlbBtnRemoveMacro", "Remove Macro", {}, [this] { tlbBtnRemoveMacroClick(); })
            .withIcon("list-remove")
            .withoutDocument(),
    });
}

// Any number of bars can be added; each stays excluded only while the widget lives, because the
// recorder holds it through a QPointer.
void Macros::keepOutOfRecordings(QWidget* bar) {
    Macro.exclude(bar);
}

void Macros::updateCommands() {
    if (commands_)
        commands_->updateStates();
}

QStringList Macros::askForMacroFiles(const QString& title, bool multiple) {
    FileDialogRequest request;
    request.title = title;
    request.folder = QDir::homePath();
    request.filter = kMacroFilter;
    request.multiple = multiple;
    return prompter_.openFiles(request);
}

// The fail-safe runs before the dialog opens, so it runs even when the user then cancels. An empty
// path means the dialog was cancelled.
void Macros::tlbBtnRecordMacroClick() {
    if (failSafe_)
        failSafe_();
    FileDialogRequest request;
    request.title = QStringLiteral("Record New Macro");
    request.folder = QDir::homePath();
    request.filter = kRecordFilter;
    request.defaultSuffix = kMacroExtension;
    const QString path = prompter_.saveFile(request);
    if (path.isEmpty())
        return;
    Macro.FileName = path;
    // The result is not checked: when a recording already runs, StartRecording refuses and the old
    // one goes on, now with the new FileName.
    Macro.StartRecording();
    updateCommands();
}

void Macros::tlbBtnStopRecordingMacroClick() {
    // Stop also ends a playback.
    if (Macro.playing())
        Macro.StopPlayback();
    // The file name alone may still name the start-up macro: only a
    // recording that runs is stopped and written.
    if (Macro.FileName.isEmpty() || !Macro.recording())
        return;
    // The file name is cleared whether or not the write succeeds, so the next Record or Play
    // starts from nothing. A written file is added to the tree at once.
    QString error;
    const bool written = Macro.StopRecording(&error);
    updateCommands();
    if (written)
        AddMacro(Macro.FileName);
    else
        prompter_.message(kSaveMacroFailed + u'\n' + error, PromptIcon::Error);
    Macro.FileName.clear();
}

void Macros::reportPlayFailed(const QString& path, const QString& reason) {
    // A file that could not be read says why: a special file or one too large.
    prompter_.message(reason.isEmpty() ? kPlayFailed
                                       : kPlayFailed + QStringLiteral("\n\n") + path +
                                             QStringLiteral(": ") + reason,
                      PromptIcon::Error);
}

// Play reads the whole file into the recorder before it returns, so clearing FileName here does
// not affect the playback that is still running.
bool Macros::play(const QString& path) {
    Macro.FileName = path;
    QString reason;
    const bool started = Macro.Play(&reason);
    Macro.FileName.clear();
    if (!started)
        reportPlayFailed(path, reason);
    return started;
}

void Macros::tlbBtnPlayMacroClick() {
    if (failSafe_)
        failSafe_();
    QTreeWidgetItem* selected = tvMacros_->currentItem();
    if (!selected || !selected->isSelected())
        return;
    // A name node plays the path in its first child; a path node plays its own text. For example,
    // the node "build.omcr" over "/home/u/build.omcr" plays "/home/u/build.omcr".
    play(selected->childCount() > 0 ? selected->child(0)->text(0) : selected->text(0));
}

void Macros::tlbBtnPlayMacroXClick() {
    if (failSafe_)
        failSafe_();
    const QStringList files = askForMacroFiles(QStringLiteral("Play Macro"), false);
    if (files.isEmpty())
        return;
    play(files.first());
}

void Macros::tlbBtnAddMacroClick() {
    // Each chosen path becomes a new node at the end of the tree, even one already listed.
    for (const QString& path : askForMacroFiles(QStringLiteral("Add Macro"), true))
        AddMacro(path);
}

void Macros::tlbBtnRemoveMacroClick() {
    QTreeWidgetItem* selected = tvMacros_->currentItem();
    if (!selected || !selected->isSelected())
        return;
    // Whichever of the two rows is selected, the whole macro goes: deleting the name node also
    // deletes its path child. The list file changes only when SaveMacroList runs.
    QTreeWidgetItem* macro = selected->parent() ? selected->parent() : selected;
    delete macro;
}

QTreeWidgetItem* Macros::AddMacro(const QString& path) {
    // The name is the text after the last '/': "/home/u/a.omcr" shows "a.omcr". A path without '/'
    // gives -1 + 1 = 0, so the whole path is shown.
    auto* macro = new QTreeWidgetItem(tvMacros_, {path.mid(path.lastIndexOf(u'/') + 1)});
    auto* child = new QTreeWidgetItem(macro, {path});
    const QIcon image = treeImage(kMacroImage);
    macro->setIcon(0, image);
    child->setIcon(0, image);
    return macro;
}

// A missing list file is quietly an empty list, but a file that exists and cannot be read is
// reported. Lines are added as they are, without trimming.
void Macros::LoadMacroList() {
    if (!QFileInfo::exists(macrosFile_))
        return;
    const std::optional<QStringList> lines = LineFiles::readLines(macrosFile_);
    if (!lines) {
        prompter_.message(kLoadListFailed, PromptIcon::Error);
        return;
    }
    for (const QString& line : *lines) {
        // A blank line names no macro.
        if (!line.trimmed().isEmpty())
            AddMacro(line);
    }
}

void Macros::SaveMacroList() {
    QStringList paths;
    for (int i = 0; i < tvMacros_->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* macro = tvMacros_->topLevelItem(i);
        // Only name nodes with a child are saved, and it is the child's path that is written.
        if (macro->childCount() > 0)
            paths << macro->child(0)->text(0);
    }
    if (!LineFiles::writeLines(macrosFile_, paths))
        prompter_.message(kSaveListFailed, PromptIcon::Error);
}

// Unlike play(), this leaves FileName naming the startup file and runs no fail-safe. A later Stop
// then only ends the playback, because no recording runs.
void Macros::RunStartupMacro(const QString& setting) {
    const QString path = setting.trimmed();
    if (path.isEmpty() || path == QLatin1String("NONE"))
        return;
    Macro.FileName = path;
    QString reason;
    if (!Macro.Play(&reason))
        reportPlayFailed(path, reason);
}
