#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QPointer>
#include <QString>

// The rows of a multi-search: one per line holding the text, in scan order.
// Only "Line Contents" can be edited; an edit is announced by lineEdited and
// written into the document by whoever listens.
class MultiSearchResults : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { InFile = 0, LineNumber = 1, LineContents = 2 };

    struct Row {
        QString file;               // the document's path or untitled name
        int line = 0;               // 0-based
        QString text;               // the line, untrimmed
        QPointer<QObject> document; // the open document the row came from
    };

    using QAbstractTableModel::QAbstractTableModel;

    // Appends rows in one step, so a long scan costs the views one update per batch.
    void append(const QList<Row>& rows);
    void clear();
    const Row& row(int index) const { return rows_[index]; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // The column widths the window starts with.
    static int columnWidth(int column);

signals:
    void lineEdited(int row, const QString& text);

private:
    QList<Row> rows_;
};
