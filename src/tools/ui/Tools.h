#pragma once

#include <QDialog>

class DocumentTable;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

// "OrbIDE Tools": the SQL-like search. The user phrases a line operation
// over one or all open documents as a query; the hits are reported in a new
// document, and the verb decides whether the lines are also deleted and
// whether they go to the clipboard. One dialog lives for the whole run and
// keeps what the user chose between uses.
class TfrmTools : public QDialog {
    Q_OBJECT
public:
    TfrmTools(DocumentTable& documents, QWidget* parent = nullptr);

    void cmdSqlOkClick();

    QComboBox* cboSqlSelect = nullptr;
    QComboBox* cboSqlArea = nullptr;
    QComboBox* cboFrom = nullptr;
    QComboBox* cboSqlSearchDocs = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QComboBox* cboWhat = nullptr;
    QComboBox* ComboBox2 = nullptr;
    QLineEdit* txtSqlSearch = nullptr;
    QCheckBox* chkSqlMultiSearchMatchCase = nullptr;
    QCheckBox* chkSqlMultiSearchWholeWord = nullptr;
    QPushButton* cmdSqlOk = nullptr;
    QPushButton* cmdSqlCancel = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormShow();
    DocumentTable& documents_;
};
