/*
 * Builds a four-page dialog over a private copy of a SciPropertyFile and writes the user's edits
 * back into that copy. Colour buttons and the Highlighter controls change settings_ the moment a
 * choice is made, through signals. The fold checks, caret line, edge column and property table are
 * read only when OK runs collectOptions. ColourButton shows one colour and asks a ColourChooser
 * for another, and QtColourChooser answers through QColorDialog. Showing a style or a keyword set
 * loads it into shared controls, guarded by loadingStyle_ and by keepKeywordText saving the
 * previously shown set first.
 */
#include "documents/ui/EditorOptionsDialog.h"

#include "documents/EditorOptions.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <Qsci/qscilexercpp.h>
#include <Qsci/qscilexerd.h>
#include <Qsci/qscilexerhtml.h>
#include <Qsci/qscilexerpascal.h>
#include <Qsci/qscilexerpython.h>

#include <memory>

namespace {

// QScintilla's description of a Scintilla lexer's styles, where it has one.
std::unique_ptr<QsciLexer> describingLexer(const QString& name) {
    // Any other lexer name gives null, and the Highlighter page then lists only the styles the
    // file itself sets.
    if (name == QLatin1String("cpp"))
        return std::make_unique<QsciLexerCPP>();
    if (name == QLatin1String("d"))
        return std::make_unique<QsciLexerD>();
    if (name == QLatin1String("pascal"))
        return std::make_unique<QsciLexerPascal>();
    if (name == QLatin1String("hypertext"))
        return std::make_unique<QsciLexerHTML>();
    if (name == QLatin1String("python"))
        return std::make_unique<QsciLexerPython>();
    return nullptr;
}

// Returns the same widget it was given, so a new expression can be named and assigned in one step.
template <typename W> W* named(W* widget, const QString& objectName, const QString& accessible) {
    widget->setObjectName(objectName);
    widget->setAccessibleName(accessible);
    return widget;
}

// Two spaces separate number and text, e.g. (5, "Keyword") gives "5  Keyword"; an empty
// description gives "5  Style 5".
QString styleCaption(int number, const QString& description) {
    return QStringLiteral("%1  %2").arg(number).arg(
        description.isEmpty() ? QStringLiteral("Style %1").arg(number) : description);
}

} // namespace

// An unset (invalid) initial colour opens the dialog on black.
std::optional<QColor> QtColourChooser::chooseColour(const QColor& initial, const QString& title) {
    // Over the options dialog, which is the active window while it asks.
    const QColor chosen = QColorDialog::getColor(initial.isValid() ? initial : QColor(Qt::black),
                                                 QApplication::activeWindow(), title);
    // QColorDialog::getColor returns an invalid colour on cancel, which is reported as no choice.
    if (!chosen.isValid())
        return std::nullopt;
    return chosen;
}

// ---------------------------------------------------------------------------------

ColourButton::ColourButton(const QString& name, const QString& description, ColourChooser& chooser,
                           QWidget* parent)
    : QPushButton(parent), description_(description), chooser_(chooser) {
    setObjectName(name);
    setAccessibleName(description);
    setToolTip(description);
    // Starts unset, so the button reads "Default" until the caller gives it a colour.
    setColour(QColor());
    connect(this, &QPushButton::clicked, this, &ColourButton::choose);
}

void ColourButton::setColour(const QColor& colour) {
    colour_ = colour;
    // A valid colour shows a 28x14 swatch and its upper-cased hex name, e.g. "#FF8000"; an invalid
    // one clears the icon.
    if (colour.isValid()) {
        QPixmap swatch(28, 14);
        swatch.fill(colour);
        setIcon(QIcon(swatch));
        setText(colour.name().toUpper());
    } else {
        setIcon(QIcon());
        setText(QStringLiteral("Default"));
    }
    // Keeps the accessible description equal to the shown text, so it always names the current
    // colour.
    setAccessibleDescription(text());
}

void ColourButton::choose() {
    const std::optional<QColor> chosen = chooser_.chooseColour(colour_, description_);
    // Both a cancel and an invalid answer leave the colour as it was and emit nothing.
    if (!chosen || !chosen->isValid())
        return;
    setColour(*chosen);
    // The button is updated before the signal, so listeners already see the new colour on it.
    emit colourChosen(*chosen);
}

// ---------------------------------------------------------------------------------

TfrmEditorOptions::TfrmEditorOptions(const SciPropertyFile& settings, const QString& lexerName,
                                     ColourChooser& chooser, QWidget* parent)
    : QDialog(parent), settings_(settings), lexerName_(lexerName), chooser_(chooser) {
    setObjectName(QStringLiteral("frmEditorOptions"));
    setWindowTitle(QStringLiteral("Editor Options"));
    setAccessibleName(QStringLiteral("Editor Options"));

    pgEditorOptions = named(new QTabWidget(this), QStringLiteral("pgEditorOptions"),
                            QStringLiteral("Editor option pages"));
    // Building the Highlighter and Keyboard pages selects their first rows, which loads style and
    // keyword-set data into their controls during construction.
    pgEditorOptions->addTab(buildOptionsPage(), QStringLiteral("Options"));
    pgEditorOptions->addTab(buildColorsPage(), QStringLiteral("Colors"));
    pgEditorOptions->addTab(buildHighlighterPage(), QStringLiteral("Highlighter"));
    pgEditorOptions->addTab(buildKeyboardPage(), QStringLiteral("Keyboard"));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    named(buttons->button(QDialogButtonBox::Ok), QStringLiteral("cmdOK"), QStringLiteral("OK"));
    named(buttons->button(QDialogButtonBox::Cancel), QStringLiteral("cmdCancel"),
          QStringLiteral("Cancel"));
    // Order matters: the keyword text in the editor is stored first, then the widgets are read
    // into settings_, and only then is the dialog closed. Cancel skips both, so widget-only values
    // are never read.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        keepKeywordText();
        collectOptions();
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pgEditorOptions);
    layout->addWidget(buttons);
    resize(560, 460);
}

// Returns settings_ by value; colour and style edits are in it as soon as they are made,
// widget-read options only after OK.
SciPropertyFile TfrmEditorOptions::settings() const {
    return settings_;
}

QWidget* TfrmEditorOptions::buildOptionsPage() {
    auto* page = named(new QWidget, QStringLiteral("tsOptions"), QStringLiteral("Options"));
    auto* layout = new QVBoxLayout(page);

    auto* folding = named(new QGroupBox(QStringLiteral("Folding"), page),
                          QStringLiteral("grpFolding"), QStringLiteral("Folding"));
    auto* foldLayout = new QVBoxLayout(folding);
    // Each fold flag gets a checkbox keyed by its property name in foldChecks_; that key set later
    // decides which properties the table hides and which collectOptions keeps.
    for (const FoldFlag& flag : kEditorFoldFlags) {
        const QString property = QString::fromLatin1(flag.property);
        auto* check = named(new QCheckBox(QString::fromLatin1(flag.caption), folding),
                            QStringLiteral("chk_") + property, QString::fromLatin1(flag.caption));
        check->setToolTip(QStringLiteral("property.") + property);
        check->setChecked(foldFlagOn(settings_, property));
        foldChecks_.insert(property, check);
        foldLayout->addWidget(check);
    }
    layout->addWidget(folding);

    chkCaretLine_ =
        named(new QCheckBox(QStringLiteral("Highlight the caret's line"), page),
              QStringLiteral("chkCaretLine"), QStringLiteral("Highlight the caret's line"));
    // A caret-line setting the file never set shows as unchecked.
    chkCaretLine_->setChecked(settings_.look.caretLine.value_or(false));
    layout->addWidget(chkCaretLine_);

    auto* edgeRow = new QHBoxLayout;
    auto* edgeLabel = new QLabel(QStringLiteral("Edge line at column (0 for none):"), page);
    spnEdgeColumn_ = named(new QSpinBox(page), QStringLiteral("spnEdgeColumn"),
                           QStringLiteral("Edge line at column"));
    // An unset edge column shows as 0, which the label calls "none".
    spnEdgeColumn_->setRange(0, kSciMaxEdgeColumn);
    spnEdgeColumn_->setValue(settings_.look.edgeColumn.value_or(0));
    edgeLabel->setBuddy(spnEdgeColumn_);
    edgeRow->addWidget(edgeLabel);
    edgeRow->addWidget(spnEdgeColumn_);
    edgeRow->addStretch();
    layout->addLayout(edgeRow);

    // The lexer's other properties, by name, as the file holds them.
    layout->addWidget(new QLabel(QStringLiteral("Other lexer properties:"), page));
    tblProperties_ = named(new QTableWidget(0, 2, page), QStringLiteral("tblProperties"),
                           QStringLiteral("Other lexer properties"));
    tblProperties_->setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Value")});
    tblProperties_->horizontalHeader()->setStretchLastSection(true);
    tblProperties_->verticalHeader()->hide();
    // Properties owned by a fold checkbox are skipped, so a fold flag cannot be edited in two
    // places.
    for (auto it = settings_.properties.cbegin(); it != settings_.properties.cend(); ++it) {
        if (foldChecks_.contains(it.key()))
            continue;
        const int row = tblProperties_->rowCount();
        tblProperties_->insertRow(row);
        tblProperties_->setItem(row, 0, new QTableWidgetItem(it.key()));
        tblProperties_->setItem(row, 1, new QTableWidgetItem(it.value()));
    }
    layout->addWidget(tblProperties_);
    auto* tableButtons = new QHBoxLayout;
    auto* add = named(new QPushButton(QStringLiteral("&Add"), page),
                      QStringLiteral("cmdAddProperty"), QStringLiteral("Add a lexer property"));
    auto* remove =
        named(new QPushButton(QStringLiteral("&Remove"), page), QStringLiteral("cmdRemoveProperty"),
              QStringLiteral("Remove the selected lexer property"));
    // Appends an empty row and opens its name cell for editing; a row left without a name is
    // dropped by collectOptions.
    connect(add, &QPushButton::clicked, this, [this] {
        const int row = tblProperties_->rowCount();
        tblProperties_->insertRow(row);
        tblProperties_->setItem(row, 0, new QTableWidgetItem);
        tblProperties_->setItem(row, 1, new QTableWidgetItem);
        tblProperties_->setCurrentCell(row, 0);
        tblProperties_->editItem(tblProperties_->item(row, 0));
    });
    connect(remove, &QPushButton::clicked, this, [this] {
        // currentRow is -1 when no row is current, and then nothing is removed.
        if (tblProperties_->currentRow() >= 0)
            tblProperties_->removeRow(tblProperties_->currentRow());
    });
    tableButtons->addWidget(add);
    tableButtons->addWidget(remove);
    tableButtons->addStretch();
    layout->addLayout(tableButtons);
    return page;
}

void TfrmEditorOptions::collectOptions() {
    // Every fold flag is written, checked or not, through setFoldFlag.
    for (auto it = foldChecks_.cbegin(); it != foldChecks_.cend(); ++it)
        setFoldFlag(settings_, it.key(), it.value()->isChecked());

    // The caret line and the edge are written when they were set or changed.
    const bool caretLine = chkCaretLine_->isChecked();
    // A value is written only when the file had one or the control is not at its default. E.g.
    // caret line unset and unchecked stays unset; set to true and then unchecked is written as
    // false. Edge unset and 0 stays unset; 80 changed to 0 is written as 0.
    if (settings_.look.caretLine.has_value() || caretLine)
        settings_.look.caretLine = caretLine;
    const int edge = spnEdgeColumn_->value();
    if (settings_.look.edgeColumn.has_value() || edge > 0)
        settings_.look.edgeColumn = edge;

    // The property map is rebuilt from scratch: the fold-flag entries setFoldFlag just wrote are
    // carried over, then the table rows are added, so rows removed from the table drop out of the
    // file.
    QMap<QString, QString> properties;
    for (auto it = settings_.properties.cbegin(); it != settings_.properties.cend(); ++it) {
        if (foldChecks_.contains(it.key()))
            properties.insert(it.key(), it.value());
    }
    for (int row = 0; row < tblProperties_->rowCount(); ++row) {
        const QTableWidgetItem* name = tblProperties_->item(row, 0);
        const QTableWidgetItem* value = tblProperties_->item(row, 1);
        // A name with blanks or '=' could not be read back; such rows and
        // empty ones are left out.
        const QString key = name ? name->text().trimmed() : QString();
        // E.g. " tab.size " is trimmed and kept, while "a b" and "x=1" are skipped. A name equal
        // to a fold flag is also skipped, so a row cannot override its checkbox. With duplicate
        // names the later row wins, because QMap::insert replaces.
        if (key.isEmpty() || key.contains(QLatin1Char('=')) ||
            key.contains(QRegularExpression(QStringLiteral("\\s"))) || foldChecks_.contains(key))
            continue;
        properties.insert(key, value ? value->text().trimmed() : QString());
    }
    // The rebuilt map replaces the old one whole.
    settings_.properties = properties;
}

void TfrmEditorOptions::addStyleColourButtons(QGridLayout* grid, int row, int style,
                                              const QString& caption) {
    grid->addWidget(new QLabel(caption), row, 0);
    // Each style gets a text button in column 1 and a background button in column 2, named e.g.
    // "cmdStyle32Fore".
    for (const bool fore : {true, false}) {
        auto* button = new ColourButton(
            QStringLiteral("cmdStyle%1%2").arg(style).arg(fore ? "Fore" : "Back"),
            caption + (fore ? QStringLiteral(": text colour") : QStringLiteral(": background")),
            chooser_);
        // value() gives a default SciStyle for a style the file does not set, so both buttons then
        // read "Default".
        const SciStyle current = settings_.styles.value(style);
        button->setColour(fore ? current.fore : current.back);
        connect(button, &ColourButton::colourChosen, this, [this, style, fore](const QColor& c) {
            // operator[] creates the style entry on its first change, so picking a colour for an
            // unset style adds that style to the file.
            SciStyle& changed = settings_.styles[style];
            (fore ? changed.fore : changed.back) = c;
        });
        grid->addWidget(button, row, fore ? 1 : 2);
    }
}

QWidget* TfrmEditorOptions::buildColorsPage() {
    auto* page = named(new QWidget, QStringLiteral("tsColors"), QStringLiteral("Colors"));
    auto* grid = new QGridLayout(page);
    grid->addWidget(new QLabel(QStringLiteral("<b>Text</b>")), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("<b>Background</b>")), 0, 2);
    // Row 0 holds the column headers.
    int row = 1;
    for (const EditorStyle& style : kEditorStyles)
        addStyleColourButtons(grid, row++, style.number, QString::fromLatin1(style.caption));

    // The editor's colours outside the styles.
    const auto lookButton = [&](const char* name, const QString& description,
                                QColor SciEditorLook::*member, int column) {
        auto* button = new ColourButton(QString::fromLatin1(name), description, chooser_);
        button->setColour(settings_.look.*member);
        // The member pointer is captured by value because the slot runs long after lookButton has
        // returned.
        connect(button, &ColourButton::colourChosen, this,
                [this, member](const QColor& c) { settings_.look.*member = c; });
        grid->addWidget(button, row, column);
    };
    grid->addWidget(new QLabel(QStringLiteral("Caret")), row, 0);
    lookButton("cmdCaretFore", QStringLiteral("Caret colour"), &SciEditorLook::caretFore, 1);
    ++row;
    grid->addWidget(new QLabel(QStringLiteral("Caret line")), row, 0);
    lookButton("cmdCaretLineBack", QStringLiteral("Caret line: background"),
               &SciEditorLook::caretLineBack, 2);
    ++row;
    grid->addWidget(new QLabel(QStringLiteral("Selection")), row, 0);
    lookButton("cmdSelectionFore", QStringLiteral("Selection: text colour"),
               &SciEditorLook::selectionFore, 1);
    lookButton("cmdSelectionBack", QStringLiteral("Selection: background"),
               &SciEditorLook::selectionBack, 2);
    ++row;
    grid->addWidget(new QLabel(QStringLiteral("Edge line")), row, 0);
    lookButton("cmdEdgeColour", QStringLiteral("Edge line colour"), &SciEditorLook::edgeColour, 1);
    ++row;
    // The stretch row keeps the rows packed at the top.
    grid->setRowStretch(row, 1);
    grid->setColumnStretch(3, 1);
    return page;
}

QWidget* TfrmEditorOptions::buildHighlighterPage() {
    auto* page = named(new QWidget, QStringLiteral("tsHighlighter"), QStringLiteral("Highlighter"));
    auto* layout = new QHBoxLayout(page);

    lstStyles_ = named(new QListWidget(page), QStringLiteral("lstStyles"),
                       QStringLiteral("Styles of the highlighter"));
    // The lexer's styles as QScintilla describes them, and any other style
    // the file sets; the editor's own styles are on the Colors page.
    const std::unique_ptr<QsciLexer> lexer = describingLexer(lexerName_);
    QMap<int, QString> styles;
    if (lexer) {
        // Style numbers from kFirstEditorStyle to kLastEditorStyle are skipped because the Colors
        // page edits them; an empty description means the lexer does not describe that number.
        for (int number = 0; number < kFirstEditorStyle; ++number) {
            const QString description = lexer->description(number);
            if (!description.isEmpty())
                styles.insert(number, description);
        }
        for (int number = kLastEditorStyle + 1; number <= kSciMaxStyle; ++number) {
            const QString description = lexer->description(number);
            if (!description.isEmpty())
                styles.insert(number, description);
        }
    }
    // Styles the file sets but the lexer does not describe get an empty description, so they show
    // as "Style N".
    for (auto it = settings_.styles.cbegin(); it != settings_.styles.cend(); ++it) {
        if (!isEditorStyle(it.key()) && !styles.contains(it.key()))
            styles.insert(it.key(), QString());
    }
    // Keeps the list from being empty, so selecting row 0 always shows some style and shownStyle_
    // becomes valid.
    if (styles.isEmpty())
        styles.insert(0, QString());
    for (auto it = styles.cbegin(); it != styles.cend(); ++it) {
        auto* item = new QListWidgetItem(styleCaption(it.key(), it.value()), lstStyles_);
        // The style number is stored on the item because list rows and style numbers differ.
        item->setData(Qt::UserRole, it.key());
    }
    layout->addWidget(lstStyles_, 1);

    auto* controls = new QVBoxLayout;
    auto* colours = new QGridLayout;
    colours->addWidget(new QLabel(QStringLiteral("Text colour:")), 0, 0);
    cmdStyleFore_ = new ColourButton(QStringLiteral("cmdStyleFore"),
                                     QStringLiteral("Text colour of the style"), chooser_, page);
    colours->addWidget(cmdStyleFore_, 0, 1);
    colours->addWidget(new QLabel(QStringLiteral("Background:")), 1, 0);
    cmdStyleBack_ = new ColourButton(QStringLiteral("cmdStyleBack"),
                                     QStringLiteral("Background of the style"), chooser_, page);
    colours->addWidget(cmdStyleBack_, 1, 1);
    controls->addLayout(colours);
    // Colour choices go through changeStyle, so they land on whichever style is shown.
    connect(cmdStyleFore_, &ColourButton::colourChosen, this,
            [this](const QColor& c) { changeStyle([c](SciStyle& s) { s.fore = c; }); });
    connect(cmdStyleBack_, &ColourButton::colourChosen, this,
            [this](const QColor& c) { changeStyle([c](SciStyle& s) { s.back = c; }); });

    const auto check = [&](const char* caption, const char* name, bool SciStyle::*member) {
        auto* box =
            named(new QCheckBox(QString::fromLatin1(caption), page), QString::fromLatin1(name),
                  QString(QString::fromLatin1(caption)).remove(u'&'));
        // Every toggle goes through changeStyle, which ignores toggles caused by showStyle loading
        // a style.
        connect(box, &QCheckBox::toggled, this, [this, member](bool on) {
            changeStyle([member, on](SciStyle& s) { s.*member = on; });
        });
        controls->addWidget(box);
        return box;
    };
    chkBold_ = check("&Bold", "chkBold", &SciStyle::bold);
    chkItalic_ = check("&Italic", "chkItalic", &SciStyle::italic);
    chkUnderline_ = check("&Underline", "chkUnderline", &SciStyle::underline);
    chkEolFilled_ = check("&Fill to the end of the line", "chkEolFilled", &SciStyle::eolFilled);

    controls->addWidget(new QLabel(QStringLiteral("Sample:")));
    lblSample_ = named(new QLabel(QStringLiteral("AaBbYyZz 0123 {}"), page),
                       QStringLiteral("lblSample"), QStringLiteral("Sample of the style"));
    lblSample_->setAutoFillBackground(true);
    lblSample_->setMinimumHeight(40);
    lblSample_->setFrameShape(QFrame::Box);
    controls->addWidget(lblSample_);
    controls->addStretch();
    layout->addLayout(controls, 1);

    // Row -1 (no current item) is ignored.
    connect(lstStyles_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            showStyle(lstStyles_->item(row)->data(Qt::UserRole).toInt());
    });
    // Selecting row 0 after the connection triggers showStyle at once, so the controls start out
    // on the first listed style.
    lstStyles_->setCurrentRow(0);
    return page;
}

void TfrmEditorOptions::showStyle(int number) {
    shownStyle_ = number;
    const SciStyle style = settings_.styles.value(number);
    // setChecked emits toggled; with loadingStyle_ set, changeStyle ignores those signals. Without
    // it, merely showing an unset style would create its entry through operator[]. setColour emits
    // nothing, so the colour buttons need no guard.
    loadingStyle_ = true;
    cmdStyleFore_->setColour(style.fore);
    cmdStyleBack_->setColour(style.back);
    chkBold_->setChecked(style.bold);
    chkItalic_->setChecked(style.italic);
    chkUnderline_->setChecked(style.underline);
    chkEolFilled_->setChecked(style.eolFilled);
    loadingStyle_ = false;
    // The sample is refreshed once, after all controls are loaded.
    refreshSample();
}

void TfrmEditorOptions::changeStyle(const std::function<void(SciStyle&)>& change) {
    // shownStyle_ stays -1 until a style has been shown.
    if (loadingStyle_ || shownStyle_ < 0)
        return;
    change(settings_.styles[shownStyle_]);
    refreshSample();
}

void TfrmEditorOptions::refreshSample() {
    // Shown as the editor would: unset colours come from the base style.
    const SciStyle base = settings_.styles.value(kFirstEditorStyle);
    const SciStyle style = settings_.styles.value(shownStyle_);
    const QColor fore =
        style.fore.isValid() ? style.fore : (base.fore.isValid() ? base.fore : QColor(Qt::black));
    const QColor back =
        style.back.isValid() ? style.back : (base.back.isValid() ? base.back : QColor(Qt::white));
    QPalette palette = lblSample_->palette();
    palette.setColor(QPalette::WindowText, fore);
    palette.setColor(QPalette::Window, back);
    lblSample_->setPalette(palette);
    // The "Monospace" family with a TypeWriter hint asks Qt for a fixed-pitch font; the style's
    // own font and size are not shown in the sample.
    QFont font(QStringLiteral("Monospace"));
    font.setStyleHint(QFont::TypeWriter);
    font.setBold(style.bold);
    font.setItalic(style.italic);
    font.setUnderline(style.underline);
    lblSample_->setFont(font);
}

QWidget* TfrmEditorOptions::buildKeyboardPage() {
    auto* page = named(new QWidget, QStringLiteral("tsKeyboard"), QStringLiteral("Keyboard"));
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(
        new QLabel(QStringLiteral("The words the highlighter knows, by keyword set; separate them "
                                  "with blanks or line breaks."),
                   page));
    auto* row = new QHBoxLayout;
    lstKeywordSets_ = named(new QListWidget(page), QStringLiteral("lstKeywordSets"),
                            QStringLiteral("Keyword sets"));
    // Every set from 0 to kSciMaxKeywordSet is listed, even empty ones. The count splits on single
    // spaces and skips empty parts, e.g. "if else  while" gives 3. Counts are fixed when the page
    // is built and do not follow later edits.
    for (int set = 0; set <= kSciMaxKeywordSet; ++set) {
        const int words =
            int(settings_.keywords.value(set).split(QLatin1Char(' '), Qt::SkipEmptyParts).size());
        new QListWidgetItem(QStringLiteral("Keyword set %1 (%2 words)").arg(set).arg(words),
                            lstKeywordSets_);
    }
    lstKeywordSets_->setMaximumWidth(200);
    row->addWidget(lstKeywordSets_);
    txtKeywords_ = named(new QPlainTextEdit(page), QStringLiteral("txtKeywords"),
                         QStringLiteral("Words of the keyword set"));
    txtKeywords_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    row->addWidget(txtKeywords_, 1);
    layout->addLayout(row);
    connect(lstKeywordSets_, &QListWidget::currentRowChanged, this,
            &TfrmEditorOptions::showKeywordSet);
    // Selecting row 0 calls showKeywordSet(0) while shownKeywordSet_ is still -1, so nothing is
    // saved and set 0 is loaded.
    lstKeywordSets_->setCurrentRow(0);
    return page;
}

void TfrmEditorOptions::showKeywordSet(int set) {
    // Stores the text of the set being left before the editor is reused; otherwise switching sets
    // would lose those edits.
    keepKeywordText();
    shownKeywordSet_ = set;
    // With no current row the editor keeps its old text, but shownKeywordSet_ is -1, so that text
    // is never saved.
    if (set >= 0)
        txtKeywords_->setPlainText(settings_.keywords.value(set));
}

void TfrmEditorOptions::keepKeywordText() {
    if (shownKeywordSet_ < 0)
        return;
    // The editor's text is converted by keywordSetFromText into the form the file stores; an empty
    // result removes the set.
    const QString words = keywordSetFromText(txtKeywords_->toPlainText());
    // An empty set is left out of the file, as one never set.
    if (words.isEmpty())
        settings_.keywords.remove(shownKeywordSet_);
    else
        settings_.keywords.insert(shownKeywordSet_, words);
}
