#include "compile/CompilerOutputModel.h"

CompilerOutputModel::CompilerOutputModel(QObject* parent) : QAbstractTableModel(parent) {
    rows_.append(OutputRow{});
}

int CompilerOutputModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(rows_.size());
}

int CompilerOutputModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(ColumnCount);
}

QVariant CompilerOutputModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rows_.size())
        return QVariant();
    const OutputRow& r = rows_[index.row()];
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return look_.data(r, index.column(), role);
    switch (index.column()) {
    case FilePathColumn:
        return r.FilePath;
    case FileNameColumn:
        return r.FileName;
    case LineNumberColumn:
        return r.LineNumber;
    case MessageColumn:
        return r.Message;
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
    rows_.clear();
    endResetModel();
}

void CompilerOutputModel::appendEmptyRow() {
    const int at = int(rows_.size());
    beginInsertRows(QModelIndex(), at, at);
    rows_.append(OutputRow{});
    endInsertRows();
}

void CompilerOutputModel::setRowBeforeLast(const OutputRow& row) {
    if (rows_.size() < 2)
        return;
    const int at = int(rows_.size()) - 2;
    rows_[at] = row;
    emit dataChanged(index(at, 0), index(at, ColumnCount - 1));
}
