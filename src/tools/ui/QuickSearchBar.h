#pragma once

#include <QObject>

class CommandTable;
class DocumentTable;
class QCheckBox;
class QComboBox;
class QWidget;

// The quick search bar: every change of its text, its buttons and the arrow
// keys and Enter in its box find the next (or previous) occurrence in the
// active document. It never wraps around and says nothing when it finds
// nothing.
class QuickSearchBar : public QObject {
    Q_OBJECT
public:
    QuickSearchBar(DocumentTable& documents, QWidget* window);

    void cmdSingleSearchClick();     // Search Down
    void tlbtnSingleSearchUpClick(); // Search Up

    // The buttons as commands and the box and check boxes as controls.
    void AddCommands(CommandTable& commands);

    QComboBox* cboSingleSearch = nullptr;
    QCheckBox* chkSingleSearchMatchCase = nullptr;
    QCheckBox* chkSingleSearchWholeWords = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void search(bool down);
    DocumentTable& documents_;
};
