#include "MainWindowFixture.h"

#include "compile/CompileOutput.h"
#include "compile/CompilerOutputModel.h"
#include "support/Contrast.h"

#include "widgets/CommandIcon.h"
#include "widgets/TreeImages.h"

#include <QApplication>
#include <QImage>
#include <QLayout>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QTreeWidget>
#include <QWidgetAction>

namespace {

// The commands that have a usual icon, with its name. A toolbar button or
// pop-up item of a command shows the command's icon.
struct IconOf {
    const char* command;
    const char* icon;
};
const IconOf kIcons[] = {
    {"mnuNew", "document-new"},
    {"tlbBtnNew", "document-new"},
    {"mnuOpen", "document-open"},
    {"mnuOpenTabGroup", "document-open-recent"},
    {"mnuSave", "document-save"},
    {"tlbBtnSave", "document-save"},
    {"pmnuSaveTab", "document-save"},
    {"mnuSaveAs", "document-save-as"},
    {"mnuSaveAll", "document-save-all"},
    {"mnuRestoreOriginalContents", "document-revert"},
    {"mnuReOpenCurrentFile", "view-refresh"},
    {"mnuFileProperties", "document-properties"},
    {"mnuOpenFileDirWithExplorer", "folder-open"},
    {"mnuOpenCommandLineAtFileDir", "utilities-terminal"},
    {"mnuPrint", "document-print"},
    {"mnuCopyAsHTML", "document-export"},
    {"mnuCloseFile", "document-close"},
    {"mnuExit", "application-exit"},
    {"mnuUndo", "edit-undo"},
    {"mnuRedo", "edit-redo"},
    {"mnuCut", "edit-cut"},
    {"mnuCopy", "edit-copy"},
    {"pmnuCopyText", "edit-copy"},
    {"mnuPaste", "edit-paste"},
    {"mnuSelectAll", "edit-select-all"},
    {"mnuDeleteSelectedLines", "edit-delete"},
    {"mnuIndentText", "format-indent-more"},
    {"mnuOutdentText", "format-indent-less"},
    {"mnuFind", "edit-find"},
    {"tlbBtnFind", "edit-find"},
    {"mnuFindAndReplace", "edit-find-replace"},
    {"mnuGoToLine", "go-jump"},
    {"mnuStartOfDocument", "go-top"},
    {"mnuEndOfDocument", "go-bottom"},
    {"mnuNextTab", "go-next"},
    {"mnuPreviousTab", "go-previous"},
    {"mnuBookmarkLine", "bookmark-new"},
    {"mnuZoomIn", "zoom-in"},
    {"tlbtnZoomIn", "zoom-in"},
    {"mnuZoomOut", "zoom-out"},
    {"pmnuResetZoom", "zoom-original"},
    {"mnuRun", "system-run"},
    {"tlbBtnStopAutoScroll", "process-stop"},
    {"mnuAddNewTask", "list-add"},
    {"pmnuRemoveExternalDocument", "list-remove"},
    {"mnuNewProject", "folder-new"},
    {"mnuShowHelp", "help-contents"},
    {"mnuAbout", "help-about"},
    {"pmnuGoogleSearchThisWord", "internet-web-browser"},
    {"mnuCompileFile", "orbide-compile"},
    {"mnuCompileProject", "orbide-compile-project"},
    {"tlbBtnWordWrap", "text-wrap"},
    {"mnuOrbIDEOptions", "preferences-system"},
    {"mnuEditorOptions", "preferences-other"},
    {"tlbBtnRecordMacro", "media-record"},
    {"tlbBtnRecordMacroX", "media-record"},
    {"tlbBtnStopRecordingMacro", "media-playback-stop"},
    {"tlbBtnPlayMacro", "media-playback-start"},
    {"tlbBtnPlayMacroX", "media-playback-start"},
    {"tlbBtnAddMacro", "list-add"},
    {"tlbBtnRemoveMacro", "list-remove"},
};

// The names other commands (macros, preferences) use; the program draws them
// too.
const char* const kMoreOwnIcons[] = {
    "media-record", "media-playback-start", "media-playback-stop", "list-add",
    "list-remove",  "preferences-system",   "preferences-desktop", "preferences-other"};

QImage rendered(const QIcon& icon, int size = 16, qreal ratio = 1.0) {
    return icon.pixmap(QSize(size, size), ratio).toImage().convertToFormat(QImage::Format_ARGB32);
}

// Whether something is drawn: some pixels are not transparent.
bool drawn(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0)
                return true;
    return false;
}

// Runs a test with no icon theme on the machine, as on a bare window manager.
struct NoIconTheme {
    QStringList paths = QIcon::themeSearchPaths();
    QString theme = QIcon::themeName();
    NoIconTheme() {
        QIcon::setThemeSearchPaths({});
        QIcon::setThemeName(QStringLiteral("orbide-no-such-theme"));
    }
    ~NoIconTheme() {
        QIcon::setThemeSearchPaths(paths);
        QIcon::setThemeName(theme);
    }
};

using Look = MainWindowTest;

} // namespace

TEST_F(Look, CommandsShowTheirUsualIcons) {
    start();
    for (const IconOf& entry : kIcons) {
        SCOPED_TRACE(entry.command);
        QAction* act = window->action(QString::fromLatin1(entry.command));
        ASSERT_NE(act, nullptr);
        ASSERT_FALSE(act->icon().isNull());
        const QImage image = rendered(act->icon());
        EXPECT_TRUE(drawn(image));
        EXPECT_EQ(image, rendered(commandIcon(QString::fromLatin1(entry.icon))));
    }
}

// Without any icon theme every command still shows the program's own icon.
TEST_F(Look, CommandsFallBackOnTheProgramsOwnIcons) {
    NoIconTheme none;
    start();
    for (const IconOf& entry : kIcons) {
        SCOPED_TRACE(entry.command);
        const QIcon own = ownCommandIcon(QString::fromLatin1(entry.icon));
        ASSERT_FALSE(own.isNull()) << entry.icon;
        const QIcon shown = window->action(QString::fromLatin1(entry.command))->icon();
        // Not the theme's: a theme icon carries its name.
        EXPECT_TRUE(shown.name().isEmpty());
        EXPECT_TRUE(drawn(rendered(shown)));
        EXPECT_EQ(rendered(shown), rendered(own));
    }
    // A command with no icon of its own stays without one.
    EXPECT_TRUE(window->action(QStringLiteral("mnuJoinLines"))->icon().isNull());
}

// Every drawing the program ships is a valid picture, sharp at twice the
// density: an SVG that fails to load or a missing picture plug-in shows here.
TEST(OwnCommandIcons, EveryDrawingRendersAtEveryDensity) {
    NoIconTheme none;
    const QStringList names = ownCommandIconNames();
    ASSERT_GE(names.size(), int(std::size(kIcons)) / 2);
    for (const char* name : kMoreOwnIcons)
        EXPECT_TRUE(names.contains(QString::fromLatin1(name))) << name;
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const QIcon icon = commandIcon(name);
        const QImage small = rendered(icon, 16), large = rendered(icon, 16, 2.0);
        EXPECT_TRUE(drawn(small));
        ASSERT_EQ(large.size(), QSize(32, 32));
        EXPECT_NE(large, small.scaled(32, 32, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }
    EXPECT_TRUE(ownCommandIcon(QStringLiteral("no-such-icon")).isNull());
    EXPECT_TRUE(commandIcon(QStringLiteral("no-such-icon")).isNull());
}

// The trees' badges are drawn at the screen's density, not blown up.
TEST(TreeBadges, AreDrawnAtTheDevicePixelRatio) {
    QList<QIcon> icons = fileStructureImages();
    for (int index : {1, 2, 14})
        icons << treeImage(index);
    for (const QIcon& icon : icons) {
        const QImage small = rendered(icon, 16), large = rendered(icon, 16, 2.0);
        EXPECT_TRUE(drawn(small));
        ASSERT_EQ(large.size(), QSize(32, 32));
        EXPECT_NE(large, small.scaled(32, 32, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }
}

TEST_F(Look, WindowHasTheProgramsIcon) {
    NoIconTheme none;
    start();
    const QIcon icon = window->windowIcon();
    ASSERT_FALSE(icon.isNull());
    EXPECT_TRUE(drawn(rendered(icon, 32)));
    EXPECT_TRUE(icon.availableSizes().contains(QSize(256, 256)));
}

// On a 1366 pixel wide screen every row of the pager's toolbars shows all its
// buttons, each an icon over a short text: a toolbar given less than its size
// hint folds its last buttons into an overflow menu, so the rows' hints must
// fit. (The offscreen screen is narrower than 1366, so the hints are summed
// rather than a window of that width measured.)
TEST_F(Look, ToolbarsFitA1366PixelScreen) {
    start();
    auto* pager = window->findChild<QTabWidget*>(QStringLiteral("advPager"));
    ASSERT_NE(pager, nullptr);
    int bars = 0;
    for (int index = 0; index < pager->count(); ++index) {
        QWidget* page = pager->widget(index);
        pager->setCurrentIndex(index);
        QApplication::processEvents();
        // The rows' widest hint, with the margins of the page and the pager.
        const int needed = page->layout()->sizeHint().width() + pager->width() - page->width();
        EXPECT_LE(needed, 1366) << pager->tabText(index).toStdString();
        for (QToolBar* bar : page->findChildren<QToolBar*>()) {
            SCOPED_TRACE(bar->objectName().toStdString());
            ++bars;
            EXPECT_EQ(bar->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
            for (QAction* act : bar->actions()) {
                if (act->isSeparator() || qobject_cast<QWidgetAction*>(act))
                    continue;
                SCOPED_TRACE(act->objectName().toStdString());
                EXPECT_FALSE(act->icon().isNull());
                EXPECT_LE(act->iconText().size(), 20);
            }
        }
    }
    EXPECT_GE(bars, 7);
}

// A long caption shows short under its icon; the button's hint keeps it whole.
TEST_F(Look, LongCaptionsShowShortOnToolbars) {
    start();
    QAction* zoomIn = window->action(QStringLiteral("tlbtnZoomIn"));
    EXPECT_EQ(zoomIn->text(), "Zoom In (Also Ctrl + Mouse Wheel)");
    EXPECT_EQ(zoomIn->iconText(), "Zoom In");
    EXPECT_EQ(zoomIn->toolTip(), "Zoom In (Also Ctrl + Mouse Wheel)");
    QAction* zoomOut = window->action(QStringLiteral("tlbtnZoomOut"));
    EXPECT_EQ(zoomOut->iconText(), "Zoom Out");
    EXPECT_EQ(zoomOut->toolTip(), "Zoom Out (Also Ctrl + Mouse Wheel)");
    // Hints given elsewhere stay.
    EXPECT_EQ(window->action(QStringLiteral("tlbBtnScrollUp"))->toolTip(), "Start Autoscroll (Up)");
    EXPECT_EQ(window->action(QStringLiteral("tlbBtnScrollUp"))->iconText(), "Scroll Up");
}

namespace {

// A dark desktop palette that, like some desktops', leaves the hint text at
// its light-theme default.
QPalette darkDesktopPalette() {
    QPalette p;
    const QColor text(0xe8, 0xe8, 0xe8);
    p.setColor(QPalette::Window, QColor(0x2a, 0x2e, 0x32));
    p.setColor(QPalette::Base, QColor(0x1e, 0x20, 0x23));
    p.setColor(QPalette::AlternateBase, QColor(0x25, 0x28, 0x2c));
    p.setColor(QPalette::Button, QColor(0x31, 0x36, 0x3b));
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
        p.setColor(role, text);
    p.setColor(QPalette::PlaceholderText, QColor(0, 0, 0, 128));
    return p;
}

struct UnderPalette {
    QPalette saved = QApplication::palette();
    explicit UnderPalette(const QPalette& palette) { QApplication::setPalette(palette); }
    ~UnderPalette() { QApplication::setPalette(saved); }
};

} // namespace

// Under a dark desktop palette the panels are dark, every kind of Output row
// stays readable on the table's own base, hints stay readable, and the editor
// keeps the white paper of the language files.
TEST_F(Look, DarkPaletteGivesDarkPanelsWithReadableText) {
    UnderPalette dark(WithReadablePlaceholders(darkDesktopPalette()));
    start({file("a.cpp")});
    QTableView* table = window->outputTableView();
    const QList<QWidget*> panels = {table, window->findChild<QWidget*>("tvOrbProjects"),
                                    window->findChild<QWidget*>("tvSessionView"),
                                    window->findChild<QWidget*>("tvProfileNames")};
    for (QWidget* panel : panels) {
        ASSERT_NE(panel, nullptr);
        EXPECT_LT(panel->palette().color(QPalette::Base).lightness(), 64)
            << panel->objectName().toStdString();
    }

    CompilerOutputModel& rows = window->outputTable();
    rows.clear();
    for (const QString& message :
         {QStringLiteral("In function 'int main()':"), QStringLiteral("error: 'x' undeclared"),
          QStringLiteral("warning: unused variable 'y'"), kCompileSucceededMessage,
          kCompileFailedMessage, kCompileStoppedMessage}) {
        rows.appendEmptyRow();
        rows.setRowBeforeLast({"/w/a.cpp", "a.cpp", "3", message});
    }
    const QColor base = table->palette().color(QPalette::Base);
    const QColor text = table->palette().color(QPalette::Text);
    for (int row = 0; row + 1 < rows.rowCount(); ++row) {
        for (int column = 0; column < CompilerOutputModel::ColumnCount; ++column) {
            const QModelIndex at = rows.index(row, column);
            const QVariant fore = rows.data(at, Qt::ForegroundRole);
            const QVariant back = rows.data(at, Qt::BackgroundRole);
            const QColor f = fore.isValid() ? fore.value<QBrush>().color() : text;
            const QColor b = back.isValid() ? back.value<QBrush>().color() : base;
            EXPECT_GE(contrast(f, b), 4.5) << "row " << row << " column " << column;
        }
    }

    auto* speed = window->findChild<QLineEdit*>("txtScrollSpeed");
    ASSERT_NE(speed, nullptr);
    const QColor hint = speed->palette().color(QPalette::PlaceholderText);
    EXPECT_GE(std::abs(hint.lightness() - speed->palette().color(QPalette::Base).lightness()) *
                  hint.alphaF(),
              64);

    const long paper = active()->Editor->SendScintilla(QsciScintillaBase::SCI_STYLEGETBACK,
                                                       QsciScintillaBase::STYLE_DEFAULT);
    EXPECT_EQ(paper, 0xffffff);
}

// A light palette keeps its own hint colour.
TEST(ReadablePlaceholders, KeepAReadableHintAsItIs) {
    QPalette light;
    light.setColor(QPalette::Base, Qt::white);
    light.setColor(QPalette::Text, Qt::black);
    light.setColor(QPalette::PlaceholderText, QColor(0x80, 0x80, 0x80));
    EXPECT_EQ(WithReadablePlaceholders(light).color(QPalette::PlaceholderText),
              QColor(0x80, 0x80, 0x80));
    const QPalette fixed = WithReadablePlaceholders(darkDesktopPalette());
    EXPECT_EQ(fixed.color(QPalette::Inactive, QPalette::PlaceholderText),
              QColor(0xe8, 0xe8, 0xe8, 128));
}
