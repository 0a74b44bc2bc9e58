// File > Export As HTML, Print Current File and the task list of the side
// bar, driven through the window's commands.

#include "MainWindowFixture.h"

#include "tools/TaskDays.h"
#include "tools/ui/ExportCommands.h"
#include "tools/ui/TaskList.h"

#include <Qsci/qsciprinter.h>

#include <QCalendarWidget>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMenu>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStatusBar>
#include <QTableWidget>
#include <QTest>
#include <QUrl>

#include <csignal>

#include <sys/resource.h>

namespace {

// The exact question asked after the page is written. The read-back test also matches it to know
// the moment the question is shown.
const QString kAskNumbers = QStringLiteral(
    "Generation completed. Would you like me to modify the file and include the line numbers?");

// Catches the pages handed to the desktop, so no browser starts.
class PageOpener : public QObject {
    Q_OBJECT
public:
    // Registers this object as the handler for file URLs, so QDesktopServices::openUrl on a local
    // page calls open() instead of a browser. The destructor removes the handler again, so it
    // never outlives the object.
    PageOpener() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
    ~PageOpener() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    // Local paths in the order the desktop was asked to open them.
    QStringList opened;
public slots:
    void open(const QUrl& url) { opened << url.toLocalFile(); }
};

// An unreadable file gives an empty list. The empty piece after a final newline is dropped, so
// "a\nb\n" gives ["a", "b"]; a CR before each newline stays part of the line.
QStringList fileLines(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// Counts "/Type /Page" objects, one per page. The lookahead skips "/Type /Pages", the node that
// groups the pages. fromLatin1 maps each byte to one character, so binary streams cannot break the
// match.
int pdfPages(const QByteArray& pdf) {
    int pages = 0;
    auto it = QRegularExpression(QStringLiteral("/Type\\s*/Page(?!s)"))
                  .globalMatch(QString::fromLatin1(pdf));
    while (it.hasNext()) {
        it.next();
        ++pages;
    }
    return pages;
}

// Holds a PageOpener for the whole test, so every export is caught before it reaches a browser.
struct ExportWindowTest : MainWindowTest {
    PageOpener desktop;
    // An ASSERT here only returns from the helper, not from the test that calls it.
    void startWith(const QByteArray& text) {
        start({file("a.cpp", text)});
        ASSERT_NE(active(), nullptr);
    }
};

} // namespace

TEST_F(ExportWindowTest, YesNumbersThePageAndOpensIt) {
    startWith("int a;\nint b;\nint c;");
    const QString page = app.file("a.html");
    prompter.queueSaveFile(page);
    prompter.queueAnswer(PromptAnswer::Yes);
    trigger("mnuCopyAsHTML");

    // Exactly two prompts: the Save dialog, then the line-number question.
    ASSERT_EQ(prompter.shown().size(), 2);
    const ScriptedPrompter::Shown& dialog = prompter.shown()[0];
    EXPECT_EQ(dialog.kind, ScriptedPrompter::Kind::SaveFile);
    EXPECT_EQ(dialog.request.title, QStringLiteral("C++ Source File"));
    EXPECT_EQ(dialog.request.filter, QStringLiteral("HTML Web File (*.html)|*.html"));
    // The proposed page name is the document's base name with .html.
    EXPECT_EQ(dialog.request.fileName, QStringLiteral("a.html"));
    const ScriptedPrompter::Shown& question = prompter.shown()[1];
    EXPECT_EQ(question.text, kAskNumbers);
    EXPECT_EQ(question.icon, PromptIcon::Question);
    EXPECT_EQ(question.buttons, PromptButtons::YesNo);
    EXPECT_EQ(question.caption, QStringLiteral("OrbIDE 2.0"));

    const QStringList lines = fileLines(page);
    // indexOf gives -1 when the marker is missing, which makes body 0, so the ASSERT catches a
    // page without the marker.
    const qsizetype body = lines.indexOf(QStringLiteral("<body><div class=\"mainbody\">")) + 1;
    ASSERT_GT(body, 0);
    // The first two source lines carry their line number and a space, right where the checks look.
    EXPECT_TRUE(lines[body].startsWith(QStringLiteral("<span class=\"S10\">1. <span")));
    EXPECT_TRUE(lines[body + 1].startsWith(QStringLiteral("2. <span")));
    EXPECT_TRUE(lines[body + 2].startsWith(QStringLiteral("<span")));
    EXPECT_TRUE(lines[body + 2].contains(QStringLiteral("c</span>")));
    EXPECT_EQ(lines.last(), QStringLiteral("</html>"));
    EXPECT_EQ(desktop.opened, QStringList{page});
    // Exporting, even with numbering, leaves the document unmodified.
    EXPECT_FALSE(active()->Modified);
}

TEST_F(ExportWindowTest, NoOpensThePageExactlyAsExported) {
    startWith("int main()\n{\n    return 0;\n}\n");
    const QString page = app.file("plain.html");
    prompter.queueSaveFile(page);
    prompter.queueAnswer(PromptAnswer::No);
    trigger("mnuCopyAsHTML");
    QFile file(page);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // With No, the page equals ExportedHtmlPage's output for the editor with LF breaks, byte for
    // byte.
    EXPECT_EQ(
        file.readAll(),
        ExportedHtmlPage(*active()->Editor, QStringLiteral("a.cpp"), LineBreakStyle::LF).toUtf8());
    EXPECT_EQ(desktop.opened, QStringList{page});
}

TEST_F(ExportWindowTest, CancelWritesAndOpensNothing) {
    startWith("int a;\n");
    // No save answer is queued, so the dialog is the only prompt and no page is opened.
    trigger("mnuCopyAsHTML");
    ASSERT_EQ(prompter.shown().size(), 1);
    EXPECT_EQ(prompter.shown()[0].kind, ScriptedPrompter::Kind::SaveFile);
    EXPECT_TRUE(desktop.opened.isEmpty());
}

TEST_F(ExportWindowTest, AFileThatCannotBeCreatedIsReportedAndNotOpened) {
    startWith("int a;\n");
    // The folders do not exist, so the page cannot be created.
    const QString page = app.file("no/such/folder/a.html");
    prompter.queueSaveFile(page);
    trigger("mnuCopyAsHTML");
    ASSERT_EQ(prompter.shown().size(), 2);
    const QString said = prompter.shown()[1].text;
    // A fixed text comes first, then the path and ": ", then the system's reason.
    EXPECT_TRUE(said.startsWith(
        QStringLiteral("An error has occured while trying to generate the HTML file. The "
                       "process failed to allocate memory on the heap for a stream "
                       "object.\n\n") +
        page + QStringLiteral(": ")))
        << said.toStdString();
    EXPECT_TRUE(said.endsWith(QStringLiteral("No such file or directory"))) << said.toStdString();
    EXPECT_EQ(prompter.shown()[1].icon, PromptIcon::Error);
    EXPECT_TRUE(desktop.opened.isEmpty());
}

// A page that cannot be written whole (the disk full, a size limit) never
// replaces the page that was there.
TEST_F(ExportWindowTest, APageThatFailsHalfWayLeavesThePageThatWasThereWhole) {
    // 200 lines make the page far larger than the 512-byte limit set below.
    startWith(QByteArray("int a;\n").repeated(200));
    const QByteArray before = "<html>an earlier page</html>\n";
    const QString page = app.write("old.html", before);
    prompter.queueSaveFile(page);
    // Files may not grow past 512 bytes while the export writes.
    struct rlimit limit {};
    // The current limits are kept so they can be restored, and the hard maximum stays as it was.
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &limit), 0);
    const struct rlimit small { 512, limit.rlim_max };
    // With SIGXFSZ ignored, a write past the limit fails with EFBIG instead of ending the test
    // process.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    trigger("mnuCopyAsHTML");
    ::setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, oldHandler);

    // The earlier page's bytes are unchanged after the failed export.
    EXPECT_EQ(app.read("old.html"), before);
    ASSERT_EQ(prompter.shown().size(), 2);
    // "File too large" is the system's text for EFBIG.
    EXPECT_TRUE(prompter.shown()[1].text.endsWith(QStringLiteral("File too large")))
        << prompter.shown()[1].text.toStdString();
    EXPECT_EQ(prompter.shown()[1].icon, PromptIcon::Error);
    EXPECT_TRUE(desktop.opened.isEmpty());
}

TEST_F(ExportWindowTest, TheNumberedPageKeepsItsDocumentsLineBreaks) {
    // Runs once with CR LF and once with LF. The numbered page must use the document's break
    // everywhere: every LF part of a CR LF in the first pass, none in the second.
    for (const QByteArray& lineBreak : {QByteArray("\r\n"), QByteArray("\n")}) {
        SCOPED_TRACE(lineBreak == "\n" ? "LF" : "CR LF");
        // A fresh window per pass, so the second pass starts from a new a.cpp with its own line
        // breaks.
        window.reset();
        startWith("int a;" + lineBreak + "int b;" + lineBreak + "int c;" + lineBreak);
        const QString page = app.file("numbered.html");
        prompter.queueSaveFile(page);
        prompter.queueAnswer(PromptAnswer::Yes);
        trigger("mnuCopyAsHTML");
        const QByteArray bytes = app.read("numbered.html");
        ASSERT_TRUE(bytes.contains("<span class=\"S10\">1. <span")) << bytes.constData();
        EXPECT_TRUE(bytes.contains("2. <span"));
        const QByteArray crlf = "\r\n";
        const qsizetype breaks = bytes.count('\n');
        EXPECT_GT(breaks, 10);
        EXPECT_EQ(bytes.count(crlf), lineBreak == crlf ? breaks : 0);
        EXPECT_TRUE(bytes.endsWith("</html>" + lineBreak));
    }
}

// A page no program can show is still written: that is said once, in the
// status bar, not in a box.
TEST_F(ExportWindowTest, APageNoProgramOpensIsSaidInTheStatusBar) {
    startWith("int a;\n");
    // A handler that cannot be called: the desktop opens nothing.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &desktop, "noSuchSlot");
    const QString page = app.file("shown.html");
    prompter.queueSaveFile(page);
    prompter.queueAnswer(PromptAnswer::No);
    trigger("mnuCopyAsHTML");
    EXPECT_TRUE(QFile::exists(page));
    // Two prompts only: the failure to open the page goes to the status bar, not into a box.
    EXPECT_EQ(prompter.shown().size(), 2) << "the dialog and the question, no message";
    EXPECT_EQ(window->statusBar()->currentMessage(),
              QStringLiteral("The page %1 was written, but no program could open it.").arg(page));
}

TEST_F(ExportWindowTest, APageThatCannotBeReadBackIsReportedAndStillOpened) {
    startWith("int a;\nint b;\n");
    // While the question waits, a folder takes the page's place: the
    // numbering pass cannot read it back as a file of lines.
    const QString page = app.file("device.html");
    // Runs while a prompt is shown. When the number question appears, the page is replaced by a
    // folder of the same name, so reading it back must fail.
    prompter.whileAsked = [&page](const ScriptedPrompter::Shown& shown) {
        if (shown.text == kAskNumbers) {
            QFile::remove(page);
            QDir().mkpath(page);
        }
    };
    prompter.queueSaveFile(page);
    prompter.queueAnswer(PromptAnswer::Yes);
    trigger("mnuCopyAsHTML");
    // Three prompts: the Save dialog, the question, and the error.
    ASSERT_EQ(prompter.shown().size(), 3);
    const ScriptedPrompter::Shown& failure = prompter.shown()[2];
    EXPECT_TRUE(failure.text.startsWith(
        QStringLiteral("An error has occured while generating the line numbers.\n\n")));
    // The fixed prefix is 57 characters, so more than 58 means at least two characters of reason
    // follow it.
    EXPECT_GT(failure.text.size(), 58) << "the reason follows";
    EXPECT_EQ(failure.icon, PromptIcon::Error);
    // The page is opened even though numbering failed.
    EXPECT_EQ(desktop.opened, QStringList{page});
}

TEST_F(ExportWindowTest, PrintsTheDocumentToPdf) {
    struct Case {
        int lines;
        int fewestPages;
        int mostPages;
    };
    // Three lines must fit on exactly one page; 200 lines must take between 2 and 20 pages.
    for (const Case& c : {Case{3, 1, 1}, Case{200, 2, 20}}) {
        SCOPED_TRACE(c.lines);
        QByteArray text;
        for (int i = 0; i < c.lines; ++i)
            text +=
                "int value" + QByteArray::number(i) + " = " + QByteArray::number(i) + "; // note\n";
        const QString name = QStringLiteral("p%1.cpp").arg(c.lines);
        start({file(name, text)});
        // The marks of spaces are for the screen: printing leaves them on.
        active()->Editor->SendScintilla(QsciScintillaBase::SCI_SETVIEWWS,
                                        QsciScintillaBase::SCWS_VISIBLEALWAYS);
        const QString pdf = app.file(name + QStringLiteral(".pdf"));
        // Stands in for the print dialog: it sends the output to a PDF file and returns true so
        // printing goes ahead.
        window->exportCommands().choosePrinter = [&pdf](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            return true;
        };
        trigger("mnuPrint");
        QFile file(pdf);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        EXPECT_TRUE(bytes.startsWith("%PDF"));
        EXPECT_GE(pdfPages(bytes), c.fewestPages);
        EXPECT_LE(pdfPages(bytes), c.mostPages);
        // Whitespace marks must still be on after printing.
        EXPECT_EQ(active()->Editor->SendScintilla(QsciScintillaBase::SCI_GETVIEWWS),
                  QsciScintillaBase::SCWS_VISIBLEALWAYS);
        EXPECT_TRUE(prompter.messageTexts().isEmpty())
            << prompter.messageTexts().join('|').toStdString();
        // Each case gets a fresh window, so the next case starts only its own file.
        window.reset();
    }
}

TEST_F(ExportWindowTest, PrintIsCtrlPAndACancelledPrinterPrintsNothing) {
    startWith("int a;\n");
    EXPECT_EQ(window->action("mnuPrint")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
    bool asked = false;
    // Returning false cancels, so no PDF may be written even though a file name was set.
    window->exportCommands().choosePrinter = [&asked, this](QPrinter& printer) {
        asked = true;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(app.file("never.pdf"));
        return false;
    };
    trigger("mnuPrint");
    EXPECT_TRUE(asked);
    EXPECT_FALSE(QFile::exists(app.file("never.pdf")));
}

namespace {

struct TaskWindowTest : MainWindowTest {
    TaskList& tasks() const { return window->taskList(); }
    QTableWidget& table() const { return *tasks().table(); }
    QString daysDir() const { return app.file(QStringLiteral("Settings/ToDo/Days")); }
    // With the selection cleared, the new row goes on top as row 0. Column 1 takes the subject and
    // column 2 the completion through the edit role.
    void addTask(const QString& subject, int completion) {
        table().clearSelection();
        trigger("mnuAddNewTask");
        table().item(0, 1)->setText(subject);
        table().item(0, 2)->setData(Qt::EditRole, completion);
    }
    QStringList subjects() const {
        QStringList out;
        for (const Task& task : tasks().tasks())
            out << task.subject;
        return out;
    }
    void selectDay(const QDate& day) const { tasks().calendar()->setSelectedDate(day); }
};

} // namespace

TEST_F(TaskWindowTest, EachDayKeepsItsOwnTasks) {
    start();
    // Days taken relative to today, so the test works on any date.
    const QDate first = QDate::currentDate().addDays(-3);
    const QDate second = QDate::currentDate().addDays(-2);
    selectDay(first);
    addTask("three", 30);
    addTask("two", 20);
    addTask("one", 10);
    // Each task is added on top, so the list reads in the reverse of the order added.
    EXPECT_EQ(subjects(), QStringList({"one", "two", "three"}));
    selectDay(second);
    EXPECT_EQ(table().rowCount(), 0);
    // Leaving the first day filed its three tasks.
    EXPECT_EQ(TaskDays::LoadDay(daysDir(), first).size(), 3);
    selectDay(first);
    EXPECT_EQ(tasks().tasks(), (QList<Task>{{"one", 10}, {"two", 20}, {"three", 30}}));
}

TEST_F(TaskWindowTest, NewTaskGoesAfterTheSelectedRowOrOnTop) {
    start();
    trigger("mnuAddNewTask");
    ASSERT_EQ(table().rowCount(), 1);
    table().item(0, 1)->setText("a");
    // "a" is in row 0, and with nothing selected "b" goes above it.
    addTask("b", 0); // nothing selected: on top
    table().selectRow(0);
    // Row 0 ("b") is selected, so the new empty task goes right after it, giving b, "", a.
    trigger("mnuAddNewTask");
    EXPECT_EQ(subjects(), QStringList({"b", "", "a"}));
    EXPECT_EQ(tasks().tasks()[1].completion, 0);
    // Column 0 cannot be edited.
    EXPECT_FALSE(table().item(0, 0)->flags() & Qt::ItemIsEditable);
}

TEST_F(TaskWindowTest, AnUntouchedDayGetsItsFileOnlyWhenSavedOrLeft) {
    start();
    const QDate today = tasks().shownDay();
    const QString path = TaskDays::DayFilePath(daysDir(), today);
    EXPECT_EQ(table().rowCount(), 0);
    EXPECT_FALSE(QFile::exists(path));
    trigger("mnuSaveChangesNow");
    // An untouched day is written only when saved on demand.
    EXPECT_TRUE(QFile::exists(path));
    const QString other = TaskDays::DayFilePath(daysDir(), today.addDays(1));
    selectDay(today.addDays(1));
    EXPECT_FALSE(QFile::exists(other));
    selectDay(today);
    // Showing and then leaving an untouched day also writes its file.
    EXPECT_TRUE(QFile::exists(other));
}

TEST_F(TaskWindowTest, DeletesTheSelectedRowsAndKeepsTheOthersInOrder) {
    start();
    // Each task goes on top, so the rows read "1" to "5".
    for (const char* subject : {"5", "4", "3", "2", "1"})
        addTask(subject, 0);
    trigger("mnuDeleteEntry"); // nothing selected: nothing happens
    EXPECT_EQ(table().rowCount(), 5);
    // MultiSelection makes each selectRow add a row. Rows 1 and 3 hold "2" and "4", leaving 1, 3,
    // 5; row 2 then holds "5".
    table().setSelectionMode(QAbstractItemView::MultiSelection);
    table().selectRow(1);
    table().selectRow(3);
    trigger("mnuDeleteEntry");
    EXPECT_EQ(subjects(), QStringList({"1", "3", "5"}));
    table().clearSelection();
    table().selectRow(2);
    trigger("mnuDeleteEntry");
    EXPECT_EQ(subjects(), QStringList({"1", "3"}));
}

TEST_F(TaskWindowTest, ClosingSavesTheDayOnDisplayAndTheNextStartShowsIt) {
    start();
    const QDate day = QDate::currentDate().addDays(5);
    selectDay(day);
    addTask("remember", 50);
    // Closing the window files the day on display.
    ASSERT_TRUE(closeWindow());
    EXPECT_EQ(TaskDays::LoadDay(daysDir(), day), (QList<Task>{{"remember", 50}}));
    window.reset();
    // The calendar opens on today: today's list, which was never filed, is empty.
    start();
    EXPECT_EQ(tasks().shownDay(), QDate::currentDate());
    EXPECT_EQ(table().rowCount(), 0);
    selectDay(day);
    EXPECT_EQ(subjects(), QStringList{"remember"});
}

TEST_F(TaskWindowTest, StartUpShowsTodaysFiledTasks) {
    // Today's tasks are filed before the window starts, so start-up must load them.
    TaskDays::SaveDay(daysDir(), QDate::currentDate(), {{"filed", 75}});
    start();
    EXPECT_EQ(tasks().tasks(), (QList<Task>{{"filed", 75}}));
    auto* popup = window->findChild<QMenu*>("pmToDo");
    ASSERT_NE(popup, nullptr);
    QStringList captions;
    for (QAction* item : popup->actions())
        captions << item->text();
    EXPECT_EQ(captions,
              QStringList({"Add New Entry", "Save Changes Now", "Delete Selected Entry"}));
}

// A completion is a percentage: what the editor takes is what the day keeps.
TEST_F(TaskWindowTest, TheCompletionEditorTakesNothingAboveAHundred) {
    start();
    addTask("big", 0);
    QTableWidgetItem* cell = table().item(0, 2);
    table().setCurrentItem(cell);
    table().editItem(cell);
    // While the cell is edited, its editor is a spin box under the viewport.
    auto* editor = table().viewport()->findChild<QSpinBox*>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->minimum(), 0);
    EXPECT_EQ(editor->maximum(), 100);
    editor->selectAll();
    // With a maximum of 100, typing "150" cannot leave a value above 100. Whatever the cell ends
    // up holding is what the saved day must hold.
    QTest::keyClicks(editor, "150");
    QTest::keyClick(editor, Qt::Key_Return);
    const int shown = cell->data(Qt::EditRole).toInt();
    EXPECT_LE(shown, 100);
    trigger("mnuSaveChangesNow");
    const QList<Task> saved = TaskDays::LoadDay(daysDir(), tasks().shownDay());
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(saved[0].completion, shown);
}

#include "test_export_print_tasks.moc"
