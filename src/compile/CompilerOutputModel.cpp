/*
 * Keeps compiler output rows compactly for a Qt table view and rebuilds their texts only when a
 * cell, row or message is asked for. Each StoredRow holds an id into files_ (deduplicated through
 * fileIds_), an encoded line number, and a block, offset and length into UTF-8 byte blocks. Rows
 * arrive one at a time through appendEmptyRow followed by setRowBeforeLast, or in bulk: Batch::add
 * gathers files, line numbers and message bytes, and insertBeforeLast turns them into stored rows
 * placed before the final empty row. File id 0, the empty path and name, survives clear().
 */
#include "compile/CompilerOutputModel.h"

namespace {

// The messages' bytes are kept in blocks of this size, so the table grows
// without moving what it already holds.
constexpr qsizetype kBlockBytes = 1 << 20;

// lineNumberOf maps exactly this text to kNoLineNumber and lineNumberText maps it back, so it
// never takes a lineTexts_ entry.
const QString kNoLineNumberText = QStringLiteral(" ---- ");

} // namespace

QString CompilerOutputModel::fileKey(const QString& path, const QString& name) {
    // The NUL between the parts keeps ("a", "bc") and ("ab", "c") from giving the same key.
    return path + QChar(0) + name;
}

CompilerOutputModel::CompilerOutputModel(QObject* parent) : QAbstractTableModel(parent) {
    // Id 0 is the default of StoredRow::file, so a default row points at the empty path and name.
    // The single empty row is the trailing row that later inserts go before.
    files_.push_back(FileNames{});
    fileIds_.insert(fileKey(QString(), QString()), 0);
    rows_.emplace_back();
}

int CompilerOutputModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(rows_.size());
}

int CompilerOutputModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(ColumnCount);
}

QString CompilerOutputModel::textOf(quint32 block, quint32 offset, quint32 length) const {
    // Empty messages are stored with block 0 even when blocks_ is empty, so this early return is
    // what keeps them from indexing blocks_.
    if (length == 0)
        return QString();
    return QString::fromUtf8(blocks_[block].constData() + offset, qsizetype(length));
}

QString CompilerOutputModel::lineNumberText(const StoredRow& row) const {
    if (row.lineNumber >= 0)
        return QString::number(row.lineNumber);
    if (row.lineNumber == kNoLineNumber)
        return kNoLineNumberText;
    if (row.lineNumber == kEmptyLineNumber)
        return QString();
    // Codes from kFirstLineText down index lineTexts_ in order: -3 gives entry 0, -4 gives entry
    // 1.
    return lineTexts_[size_t(kFirstLineText - row.lineNumber)];
}

OutputRow CompilerOutputModel::row(int index) const {
    const StoredRow& r = rows_.at(size_t(index));
    const FileNames& file = files_[r.file];
    return OutputRow{file.path, file.name, lineNumberText(r), textOf(r.block, r.offset, r.length)};
}

QString CompilerOutputModel::message(int index) const {
    const StoredRow& r = rows_.at(size_t(index));
    return textOf(r.block, r.offset, r.length);
}

QList<OutputRow> CompilerOutputModel::rows() const {
    QList<OutputRow> all;
    all.reserve(qsizetype(rows_.size()));
    for (int i = 0; i < int(rows_.size()); ++i)
        all << row(i);
    return all;
}

QVariant CompilerOutputModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || size_t(index.row()) >= rows_.size())
        return QVariant();
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return look_.data(row(index.row()), index.column(), role);
    const StoredRow& r = rows_[size_t(index.row())];
    switch (index.column()) {
    case FilePathColumn:
        return files_[r.file].path;
    case FileNameColumn:
        return files_[r.file].name;
    case LineNumberColumn:
        return lineNumberText(r);
    case MessageColumn:
        return textOf(r.block, r.offset, r.length);
    default:
        return QVariant();
    }
}

QVariant CompilerOutputModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case FilePathColumn:
        return QStringLiteral("File Path");
    case FileNameColumn:
        return QStringLiteral("File Name");
    case LineNumberColumn:
        return QStringLiteral("Line Number");
    case MessageColumn:
        return QStringLiteral("Compiler Message");
    default:
        return QVariant();
    }
}

void CompilerOutputModel::clear() {
    beginResetModel();
    rows_ = {};
    blocks_ = {};
    lineTexts_ = {};
    // clear() leaves rows_ empty, with no trailing empty row; insertBeforeLast adds one when
    // needed.
    files_.resize(1);
    fileIds_.clear();
    fileIds_.insert(fileKey(QString(), QString()), 0);
    endResetModel();
}

void CompilerOutputModel::appendEmptyRow() {
    const int at = int(rows_.size());
    beginInsertRows(QModelIndex(), at, at);
    rows_.emplace_back();
    endInsertRows();
}

quint32 CompilerOutputModel::fileId(const QString& path, const QString& name) {
    const QString key = fileKey(path, name);
    const auto found = fileIds_.constFind(key);
    if (found != fileIds_.constEnd())
        return *found;
    const quint32 id = quint32(files_.size());
    files_.push_back(FileNames{path, name});
    fileIds_.insert(key, id);
    return id;
}

qint32 CompilerOutputModel::lineNumberOf(const QString& text) {
    if (text.isEmpty())
        return kEmptyLineNumber;
    if (text == kNoLineNumberText)
        return kNoLineNumber;
    bool ok = false;
    const int number = text.toInt(&ok);
    // Only a canonical non-negative decimal is kept as a number. "42" becomes 42, while "042"
    // fails the round trip and "-5" is negative, so each of those is kept as text. The first text
    // gets code -3 and the next gets -4.
    if (ok && number >= 0 && QString::number(number) == text)
        return number;
    lineTexts_.push_back(text);
    return qint32(kFirstLineText - qint32(lineTexts_.size() - 1));
}

void CompilerOutputModel::storeText(QByteArrayView bytes, StoredRow& row) {
    row.block = 0;
    row.offset = 0;
    row.length = quint32(bytes.size());
    if (bytes.isEmpty())
        return;
    // A new block starts when the current one's capacity cannot take the bytes, so appending never
    // reallocates and older offsets stay valid. For example, 1048570 bytes held plus 10 more
    // exceeds the 1048576 reserved. A message larger than kBlockBytes gets a block of its own
    // size.
    if (blocks_.empty() || blocks_.back().size() + bytes.size() > blocks_.back().capacity()) {
        QByteArray block;
        block.reserve(qMax(kBlockBytes, bytes.size()));
        blocks_.push_back(std::move(block));
    }
    QByteArray& block = blocks_.back();
    row.block = quint32(blocks_.size() - 1);
    row.offset = quint32(block.size());
    block.append(bytes.constData(), bytes.size());
}

// Each call appends the message bytes again and may add a lineTexts_ entry. The bytes of the row
// it replaces stay in blocks_.
CompilerOutputModel::StoredRow CompilerOutputModel::compact(const OutputRow& row) {
    StoredRow stored;
    stored.file = fileId(row.FilePath, row.FileName);
    stored.lineNumber = lineNumberOf(row.LineNumber);
    storeText(row.Message.toUtf8(), stored);
    return stored;
}

void CompilerOutputModel::setRowBeforeLast(const OutputRow& row) {
    // With fewer than two rows there is no row before the last, so nothing changes.
    if (rows_.size() < 2)
        return;
    const int at = int(rows_.size()) - 2;
    rows_[size_t(at)] = compact(row);
    emit dataChanged(index(at, 0), index(at, ColumnCount - 1));
}

void CompilerOutputModel::insertBeforeLast(Batch& batch) {
    if (batch.isEmpty())
        return;
    // After clear() the batch then goes in at row 0, before the new empty row.
    if (rows_.empty())
        appendEmptyRow();
    std::vector<quint32> ids;
    ids.reserve(size_t(batch.files_.size() / 2));
    // files_ holds path and name pairs, so the batch's file index i/2 maps to ids[i/2].
    for (qsizetype i = 0; i + 1 < batch.files_.size(); i += 2)
        ids.push_back(fileId(batch.files_[i], batch.files_[i + 1]));
    std::vector<StoredRow> added;
    added.reserve(batch.rows_.size());
    for (const Batch::Pending& pending : batch.rows_) {
        StoredRow stored;
        stored.file = ids[size_t(pending.file)];
        // Negative numbers from the batch all become kNoLineNumber and show as " ---- ".
        stored.lineNumber = pending.lineNumber < 0 ? qint32(kNoLineNumber) : pending.lineNumber;
        storeText(QByteArrayView(batch.text_).sliced(pending.messageStart, pending.messageLength),
                  stored);
        added.push_back(stored);
    }
    const int at = int(rows_.size()) - 1;
    beginInsertRows(QModelIndex(), at, at + int(added.size()) - 1);
    rows_.insert(rows_.begin() + at, added.begin(), added.end());
    endInsertRows();
    batch = Batch();
}

qsizetype CompilerOutputModel::storedBytes() const {
    // An estimate from capacities: QString capacity counts UTF-16 units, hence the factor of two.
    // lineTexts_ and the hashes are not counted.
    qsizetype bytes = qsizetype(rows_.capacity() * sizeof(StoredRow));
    for (const QByteArray& block : blocks_)
        bytes += block.capacity();
    for (const FileNames& file : files_)
        bytes += (file.path.capacity() + file.name.capacity()) * 2;
    return bytes;
}

void CompilerOutputModel::Batch::add(const QString& path, const QString& name, int lineNumber,
                                     QStringView message) {
    // The analysis hands over the same few paths, shared, row after row: a
    // look at the data pointer finds them (the copy kept here keeps that data alive).
    qsizetype file = -1;
    // recent_ is compared by data pointer and size for the path, but by value for the name. On a
    // miss, the hash on fileKey decides, and the entry then replaces the oldest of the eight slots
    // in turn.
    for (const Recent& recent : recent_) {
        if (recent.path.constData() == path.constData() && recent.path.size() == path.size() &&
            recent.name == name) {
            file = recent.file;
            break;
        }
    }
    if (file < 0) {
        const QString key = fileKey(path, name);
        file = fileIndex_.value(key, -1);
        if (file < 0) {
            // Two entries per file, so the next file's index is half the list's size.
            file = files_.size() / 2;
            files_ << path << name;
            fileIndex_.insert(key, file);
        }
        recent_[nextRecent_] = Recent{path, name, file};
        nextRecent_ = (nextRecent_ + 1) % std::size(recent_);
    }
    const qsizetype start = text_.size();
    // Nearly every message is plain ASCII: its bytes go in as they are. The
    // loops have no early exit, so the compiler can run them on many units.
    const char16_t* units = message.utf16();
    const qsizetype size = message.size();
    char16_t seen = 0;
    for (qsizetype i = 0; i < size; ++i)
        seen |= units[i];
    // Any unit of 0x80 or more, including a surrogate, sets a high bit in seen and sends the
    // message through toUtf8. Otherwise each unit's value is its byte.
    if (seen < 0x80) {
        text_.resize(start + size);
        char* out = text_.data() + start;
        for (qsizetype i = 0; i < size; ++i)
            out[i] = char(units[i]);
    } else {
        text_ += message.toUtf8();
    }
    // messageStart and messageLength are offsets into text_, which insertBeforeLast slices when it
    // copies the bytes into the model's blocks.
    rows_.push_back(Pending{file, lineNumber, start, int(text_.size() - start)});
}
