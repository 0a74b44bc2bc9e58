#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class CommandTable;
class DocumentTable;
class Prompter;
class QCheckBox;
class QComboBox;
class QWidget;
class TfrmMultiSearch;

// The Multisearch toolbar and its scan: every line of the open documents
// that holds the text becomes a row of a fresh results window, whose edits
// go straight back into the documents. The scan lets the window's events
// through as it goes, so it can be stopped, and a scan that a newer one
// replaced ends without touching the window it no longer owns.
class MultiSearchBar : public QObject {
    Q_OBJECT
public:
    MultiSearchBar(DocumentTable& documents, Prompter& prompter, std::function<void()> doFailSafe,
                   QWidget* window);
    ~MultiSearchBar() override;

    void tlbBtnMultiSearhClick();
    void tdMultiSearchClick(int row);
    void tdMultiSearchEditDone(int row, const QString& text);
    // Stops a running scan (the main window closing).
    void StopMultiSearch();
    bool scanning() const { return scanning_ > 0; }

    TfrmMultiSearch* resultsWindow() const;

    void AddCommands(CommandTable& commands);

    QComboBox* cboMultiSearch = nullptr;
    QComboBox* chkMultiSearchRange = nullptr;
    QCheckBox* chkMultiSearchMatchCase = nullptr;
    QCheckBox* chkMultiSearchWholeWord = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    DocumentTable& documents_;
    Prompter& prompter_;
    std::function<void()> doFailSafe_;
    QWidget* window_;
    QPointer<TfrmMultiSearch> frmMultiSearch_;
    // Each scan's number; an older scan sees a newer one and ends.
    quint64 generation_ = 0;
    int scanning_ = 0;
};
