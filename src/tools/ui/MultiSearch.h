#pragma once

#include <QWidget>

class MultiSearchResults;
class Prompter;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableView;

// The results window of a multi-search: a table of the lines found, a status
// line, "Please Read" and "Stop Search", and "Replace in Results", which shows
// a replacement in every row before Apply writes it. It stays above the main
// window without taking the focus from the search box. Closing it stops its
// scan.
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
    // Shown while files on disk are searched.
    QProgressBar* prgMultiSearch = nullptr;
    QLineEdit* txtReplaceInResults = nullptr;
    QPushButton* cmdReplaceInResults = nullptr;
    QPushButton* cmdApplyReplace = nullptr;
    QPushButton* cmdCancelReplace = nullptr;

    void cmdStopMultiSearchClick();
    void cmdInfoClick();
    // Apply and Cancel while a replacement is previewed, "Replace in Results"
    // otherwise.
    void showPreviewButtons(bool previewing);
    // The progress of a search of files: `total` files, -1 while unknown.
    void showProgress(int done, int total);
    void hideProgress();

signals:
    void rowClicked(int row);
    void stopRequested();
    void replacePreviewRequested(const QString& replacement);
    void replaceApplyRequested();
    void replaceCancelRequested();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    Prompter& prompter_;
    MultiSearchResults* results_ = nullptr;
};
