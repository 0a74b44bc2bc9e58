#pragma once

#include "compile/OutputTableLook.h"

#include <QAbstractTableModel>
#include <QList>
#include <QString>

// One row of the Output table.
struct OutputRow {
    QString FilePath;
    QString FileName;
    QString LineNumber;
    QString Message;
    bool operator==(const OutputRow& other) const {
        return FilePath == other.FilePath && FileName == other.FileName &&
               LineNumber == other.LineNumber && Message == other.Message;
    }
};

// The rows of the Output table. A compile writes a new row by appending an
// empty row and filling the one before it, so after a compile the table
// always ends with one empty row.
class CompilerOutputModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { FilePathColumn, FileNameColumn, LineNumberColumn, MessageColumn, ColumnCount };

    explicit CompilerOutputModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    const QList<OutputRow>& rows() const { return rows_; }
    const OutputRow& row(int index) const { return rows_.at(index); }
    void clear();
    void appendEmptyRow();
    // Fills the row before the last one (the one an append just pushed up).
    void setRowBeforeLast(const OutputRow& row);

private:
    QList<OutputRow> rows_;
    OutputTableLook look_;
};
