#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

// The rows of a multi-search: one per line holding the text, in scan order.
// Only "Line Contents" can be edited; an edit is announced by lineEdited and
// written into the document by whoever listens, who then says where it went
// (lineWritten) or that the row no longer matches its document (markStale).
// A replacement over every row is first shown in the rows (the preview) and
// written by whoever listens when the user applies it.
class MultiSearchResults : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { InFile = 0, LineNumber = 1, LineContents = 2 };

    struct Row {
        QString file;               // the document's path or untitled name
        int line = 0;               // 0-based
        QString text;               // the line, untrimmed
        QPointer<QObject> document; // the open document the row came from
        // Read from the file on disk, not from an open document: the file
        // is opened when the row is shown or written.
        bool fromFile = false;
        // Its document changed so that the row's text is no longer where it
        // was: the row is shown struck out and cannot be edited.
        bool stale = false;
    };

    using QAbstractTableModel::QAbstractTableModel;

    // Appends rows in one step, so a long scan costs the views one update per batch.
    void append(const QList<Row>& rows);
    void clear();
    const Row& row(int index) const { return rows_[index]; }
    // An edit was written into the row's document at this line.
    void lineWritten(int index, int line, const QString& text);
    void markStale(int index);

    // The text and flags the rows were found with.
    void setQuery(const QString& text, int flags);
    const QString& queryText() const { return queryText_; }
    int queryFlags() const { return queryFlags_; }

    // Every row shows its line with each match of the query replaced; rows
    // cannot be edited until the preview ends.
    void previewReplacement(const QString& replacement);
    void endPreview();
    bool previewing() const { return previewing_; }
    const QString& replacement() const { return replacement_; }
    // The row's line as the preview shows it.
    QString previewText(int index) const { return previewTexts_.value(index); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // The column widths the window starts with.
    static int columnWidth(int column);

    // How far from its own line a row's text is looked for once the
    // document has changed.
    static constexpr int kNearbyLines = 40;

signals:
    // The row still shows the text it had; the listener writes the new one.
    void lineEdited(int row, const QString& text);

private:
    QList<Row> rows_;
    QString queryText_;
    int queryFlags_ = 0;
    bool previewing_ = false;
    QString replacement_;
    QStringList previewTexts_;
};

// Where the line a row showed is now: its own line when that still holds the
// row's text, else the nearest line within MultiSearchResults::kNearbyLines
// that does (the one below first at equal distance, as lines are more often
// inserted above); -1 when none does.
int lineStillHolding(int line, const QString& text, int lineCount,
                     const std::function<QString(int)>& lineText);
