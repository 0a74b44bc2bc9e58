#pragma once

#include "documents/SciPropertyFile.h"

#include <QColor>
#include <QDialog>
#include <QHash>
#include <QPushButton>
#include <QString>

#include <functional>
#include <optional>

class QCheckBox;
class QGridLayout;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QSpinBox;
class QTableWidget;
class QTabWidget;

// Chooses a colour for the editor-options dialog. The program asks the
// desktop's colour dialog; tests answer with colours of their own.
class ColourChooser {
public:
    virtual ~ColourChooser() = default;
    // The chosen colour, or nothing when the user cancelled.
    virtual std::optional<QColor> chooseColour(const QColor& initial, const QString& title) = 0;
};

class QtColourChooser : public ColourChooser {
public:
    std::optional<QColor> chooseColour(const QColor& initial, const QString& title) override;
};

// A button showing a colour; clicking it asks the chooser for another. An
// unset colour (the editor's default) shows as "Default".
class ColourButton : public QPushButton {
    Q_OBJECT
public:
    ColourButton(const QString& name, const QString& description, ColourChooser& chooser,
                 QWidget* parent = nullptr);
    QColor colour() const { return colour_; }
    void setColour(const QColor& colour);

signals:
    void colourChosen(const QColor& colour);

private:
    void choose();
    QString description_;
    ColourChooser& chooser_;
    QColor colour_;
};

// The editor options of one language: pages Options (folding, caret line,
// edge line, other lexer properties), Colors (the editor's own styles and
// colours), Highlighter (the lexer's styles) and Keyboard (the keyword
// sets). The dialog edits a copy of the language's .sci settings; after OK,
// settings() gives them with the changes.
class TfrmEditorOptions : public QDialog {
    Q_OBJECT
public:
    TfrmEditorOptions(const SciPropertyFile& settings, const QString& lexerName,
                      ColourChooser& chooser, QWidget* parent = nullptr);

    SciPropertyFile settings() const;

    QTabWidget* pgEditorOptions = nullptr;

private:
    QWidget* buildOptionsPage();
    QWidget* buildColorsPage();
    QWidget* buildHighlighterPage();
    QWidget* buildKeyboardPage();
    void addStyleColourButtons(QGridLayout* grid, int row, int style, const QString& caption);
    void showStyle(int number);
    void changeStyle(const std::function<void(SciStyle&)>& change);
    void refreshSample();
    void showKeywordSet(int set);
    void keepKeywordText();
    void collectOptions();

    SciPropertyFile settings_;
    QString lexerName_;
    ColourChooser& chooser_;

    QHash<QString, QCheckBox*> foldChecks_;
    QCheckBox* chkCaretLine_ = nullptr;
    QSpinBox* spnEdgeColumn_ = nullptr;
    QTableWidget* tblProperties_ = nullptr;

    QListWidget* lstStyles_ = nullptr;
    ColourButton* cmdStyleFore_ = nullptr;
    ColourButton* cmdStyleBack_ = nullptr;
    QCheckBox* chkBold_ = nullptr;
    QCheckBox* chkItalic_ = nullptr;
    QCheckBox* chkUnderline_ = nullptr;
    QCheckBox* chkEolFilled_ = nullptr;
    QLabel* lblSample_ = nullptr;
    int shownStyle_ = -1;
    bool loadingStyle_ = false;

    QListWidget* lstKeywordSets_ = nullptr;
    QPlainTextEdit* txtKeywords_ = nullptr;
    int shownKeywordSet_ = -1;
};
