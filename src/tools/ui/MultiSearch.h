#pragma once

#include <QWidget>

class MultiSearchResults;
class Prompter;
class QLabel;
class QPushButton;
class QTableView;

// The results window of a multi-search: a table of the lines found, a status
// line, "Please Read" and "Stop Search". It stays above the main window
// without taking the focus from the search box. Closing it stops its scan.
class TfrmMultiSearch : public QWidget {
    Q_OBJECT
public:
    TfrmMultiSearch(Prompter& prompter, QWidget* owner);

    bool StopRequested = false;

    MultiSearchResults* results() const { return results_; }
    QTableView* tdMultiSearch = nullptr;
    QLabel* lblMultiSearchStatus = nullptr;
    QPushButton* cmdInfo = nullptr;
    QPushButton* cmdStopMultiSearch = nullptr;

    void cmdStopMultiSearchClick() { StopRequested = true; }
    void cmdInfoClick();

signals:
    void rowClicked(int row);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    Prompter& prompter_;
    MultiSearchResults* results_ = nullptr;
};
