#pragma once

#include "compile/OutputTableLook.h"

#include <QAbstractTableModel>
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <vector>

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
//
// A long compile gives millions of rows, nearly all of them a message about
// one of a few files, so a row is kept compact: the file's path and name once
// for all rows that name them, the line number as a number, and the message's
// UTF-8 bytes in large shared blocks. The texts are made when a cell is shown.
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

    // Every row, made afresh.
    QList<OutputRow> rows() const;
    OutputRow row(int index) const;
    QString message(int index) const;
    void clear();
    void appendEmptyRow();
    // Fills the row before the last one (the one an append just pushed up).
    void setRowBeforeLast(const OutputRow& row);

    // Rows gathered by a compile's analysis and handed to the table in one
    // insertion, before its last (empty) row.
    class Batch {
    public:
        // An analysed message: lineNumber < 0 shows as " ---- ".
        void add(const QString& path, const QString& name, int lineNumber, QStringView message);
        qsizetype size() const { return qsizetype(rows_.size()); }
        bool isEmpty() const { return rows_.empty(); }

    private:
        friend class CompilerOutputModel;
        struct Pending {
            qsizetype file;
            int lineNumber;
            qsizetype messageStart;
            int messageLength;
        };
        std::vector<Pending> rows_;
        QList<QString> files_; // path, name, path, name...
        QByteArray text_;
        QHash<QString, qsizetype> fileIndex_;
        struct Recent {
            QString path;
            QString name;
            qsizetype file = -1;
        };
        Recent recent_[8];
        size_t nextRecent_ = 0;
    };
    // Inserts the batch's rows before the last row (after a fresh table's
    // empty first row, then, as a compile does) and empties it.
    void insertBeforeLast(Batch& batch);

    // The bytes the rows hold, for measuring.
    qsizetype storedBytes() const;

private:
    // How a stored line number shows: a number, " ---- ", nothing, or, from
    // kFirstLineText down, a text of lineTexts_.
    enum : int { kNoLineNumber = -1, kEmptyLineNumber = -2, kFirstLineText = -3 };
    struct StoredRow {
        quint32 file = 0; // into files_; 0 is the empty path and name
        qint32 lineNumber = kEmptyLineNumber;
        quint32 block = 0;  // into blocks_
        quint32 offset = 0; // of the message in its block
        quint32 length = 0; // of the message, in bytes
    };
    struct FileNames {
        QString path;
        QString name;
    };

    static QString fileKey(const QString& path, const QString& name);
    quint32 fileId(const QString& path, const QString& name);
    qint32 lineNumberOf(const QString& text);
    // Keeps UTF-8 bytes and says where.
    void storeText(QByteArrayView bytes, StoredRow& row);
    QString textOf(quint32 block, quint32 offset, quint32 length) const;
    StoredRow compact(const OutputRow& row);
    QString lineNumberText(const StoredRow& row) const;

    std::vector<StoredRow> rows_;
    std::vector<FileNames> files_;
    QHash<QString, quint32> fileIds_; // path + '\0' + name
    std::vector<QByteArray> blocks_;
    std::vector<QString> lineTexts_;
    OutputTableLook look_;
};
