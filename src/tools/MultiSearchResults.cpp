#include "tools/MultiSearchResults.h"

#include <QFont>

void MultiSearchResults::append(const QList<Row>& rows) {
    if (rows.isEmpty())
        return;
    beginInsertRows({}, int(rows_.size()), int(rows_.size() + rows.size() - 1));
    rows_ += rows;
    endInsertRows();
}

void MultiSearchResults::clear() {
    beginResetModel();
    rows_.clear();
    endResetModel();
}

int MultiSearchResults::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(rows_.size());
}

int MultiSearchResults::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 3;
}

QVariant MultiSearchResults::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rows_.size())
        return {};
    const Row& r = rows_[index.row()];
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        switch (index.column()) {
        case InFile:
            return r.file;
        case LineNumber:
            return QString::number(r.line + 1);
        case LineContents:
            return r.text;
        default:
            return {};
        }
    }
    if (role == Qt::FontRole && index.column() == LineContents) {
        QFont bold;
        bold.setBold(true);
        return bold;
    }
    return {};
}

QVariant MultiSearchResults::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case InFile:
        return QStringLiteral("In File");
    case LineNumber:
        return QStringLiteral("Line Number");
    case LineContents:
        return QStringLiteral("Line Contents");
    default:
        return {};
    }
}

Qt::ItemFlags MultiSearchResults::flags(const QModelIndex& index) const {
    Qt::ItemFlags result = QAbstractTableModel::flags(index);
    if (index.isValid() && index.column() == LineContents)
        result |= Qt::ItemIsEditable;
    return result;
}

bool MultiSearchResults::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !index.isValid() || index.column() != LineContents ||
        index.row() >= rows_.size())
        return false;
    QString text = value.toString();
    // A cell holds one line: a pasted line break would split the document's line.
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    text.replace(u'\r', u' ');
    text.replace(u'\n', u' ');
    rows_[index.row()].text = text;
    emit dataChanged(index, index);
    emit lineEdited(index.row(), text);
    return true;
}

int MultiSearchResults::columnWidth(int column) {
    return column == LineNumber ? 70 : 200;
}
