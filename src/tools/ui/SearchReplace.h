#pragma once

#include <QDialog>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

// The search dialog and, with its replace row, the replace dialog of the
// search component: the texts with their history and the options. It only
// collects the user's choice; the component runs it once the dialog closes.
class TfrmSearchReplace : public QDialog {
    Q_OBJECT
public:
    struct Options {
        bool caseSensitive = false;
        bool wholeWords = false;
        bool backwards = false;
        bool fromCaret = true;
        bool selectionOnly = false;
        bool regularExpression = false;
    };
    enum Outcome { Cancelled, Find, Replace, ReplaceAll };

    TfrmSearchReplace(bool replaceMode, QWidget* parent = nullptr);

    void setSearchText(const QString& text, const QStringList& history);
    void setReplaceText(const QString& text, const QStringList& history);
    void setOptions(const Options& options);
    QString searchText() const;
    QString replaceText() const;
    Options options() const;
    Outcome outcome() const { return outcome_; }

    QComboBox* cboSearchText = nullptr;
    QComboBox* cboReplaceText = nullptr;
    QCheckBox* chkCaseSensitive = nullptr;
    QCheckBox* chkWholeWords = nullptr;
    QCheckBox* chkBackwards = nullptr;
    QCheckBox* chkFromCaret = nullptr;
    QCheckBox* chkSelectionOnly = nullptr;
    QCheckBox* chkRegularExpression = nullptr;
    QPushButton* cmdOk = nullptr; // "Find" or "Replace"
    QPushButton* cmdReplaceAll = nullptr;
    QPushButton* cmdCancel = nullptr;

private:
    void finish(Outcome outcome);
    bool replaceMode_;
    Outcome outcome_ = Cancelled;
};
