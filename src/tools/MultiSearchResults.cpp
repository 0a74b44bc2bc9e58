/*
 * Keeps search hits as a three-column table model: rows arrive in batches from a scan, and a
 * parallel list of preview texts is kept in step with them while a replacement is previewed.
 * Editing a Line Contents cell leaves the row unchanged and only emits lineEdited; the listener
 * then calls lineWritten with the line and text it wrote, or markStale when the row no longer
 * matches. Stale rows are greyed, struck out and read-only, and no row can be edited during a
 * preview. lineStillHolding relocates a row's line after its document changed by probing nearby
 * lines.
 */
#include "tools/MultiSearchResults.h"

#include "tools/LineMatcher.h"

#include <QColor>
#include <QFont>

void MultiSearchResults::append(const QList<Row>& rows) {
    // An empty batch must return early: beginInsertRows with a last row before the first is not a
    // valid range.
    if (rows.isEmpty())
        return;
    // The new rows take the indices after the existing ones; with 10 rows and 3 appended, rows 10
    // to 12 are announced.
    beginInsertRows({}, int(rows_.size()), int(rows_.size() + rows.size() - 1));
    // While previewing, the new rows get their preview texts too, so previewTexts_ stays the same
    // length as rows_ and each index still pairs a row with its text.
    if (previewing_) {
        const LineMatcher matcher(queryText_, queryFlags_);
        for (const Row& r : rows)
            previewTexts_ << matcher.replacedIn(r.text, replacement_);
    }
    rows_ += rows;
    endInsertRows();
}

void MultiSearchResults::clear() {
    // Clearing also ends any preview, so the next batch of rows starts without preview texts.
    beginResetModel();
    rows_.clear();
    previewing_ = false;
    previewTexts_.clear();
    endResetModel();
}

// Only stores the query; previewReplacement and append build their matcher from it, so it must be
// set before a preview begins.
void MultiSearchResults::setQuery(const QString& text, int flags) {
    queryText_ = text;
    queryFlags_ = flags;
}

void MultiSearchResults::previewReplacement(const QString& replacement) {
    const LineMatcher matcher(queryText_, queryFlags_);
    previewTexts_.clear();
    previewTexts_.reserve(rows_.size());
    // Every row is recomputed from scratch, including stale ones, so index i of previewTexts_
    // always belongs to row i.
    for (const Row& r : std::as_const(rows_))
        previewTexts_ << matcher.replacedIn(r.text, replacement);
    replacement_ = replacement;
    previewing_ = true;
    // The whole table is reported changed because a preview changes both the text and the colour,
    // tooltip and editability of cells.
    if (!rows_.isEmpty())
        emit dataChanged(index(0, InFile), index(int(rows_.size()) - 1, LineContents));
}

void MultiSearchResults::endPreview() {
    // Without a preview there is nothing to redraw, so views are not disturbed.
    if (!previewing_)
        return;
    previewing_ = false;
    previewTexts_.clear();
    if (!rows_.isEmpty())
        emit dataChanged(index(0, InFile), index(int(rows_.size()) - 1, LineContents));
}

int MultiSearchResults::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(rows_.size());
}

int MultiSearchResults::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 3;
}

void MultiSearchResults::lineWritten(int index, int line, const QString& text) {
    // The listener may report on a row that a clear has since removed, so out-of-range indices are
    // ignored.
    if (index < 0 || index >= rows_.size())
        return;
    rows_[index].line = line;
    rows_[index].text = text;
    emit dataChanged(this->index(index, InFile), this->index(index, LineContents));
}

void MultiSearchResults::markStale(int index) {
    if (index < 0 || index >= rows_.size())
        return;
    rows_[index].stale = true;
    emit dataChanged(this->index(index, InFile), this->index(index, LineContents));
}

QVariant MultiSearchResults::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rows_.size())
        return {};
    const Row& r = rows_[index.row()];
    // Stale rows answer the colour and tooltip roles first; their other roles fall through to the
    // ordinary text below.
    if (r.stale) {
        if (role == Qt::ForegroundRole)
            return QColor(Qt::gray);
        if (role == Qt::ToolTipRole)
            return QStringLiteral("This line changed in its document after the search; search "
                                  "again to edit it.");
    }
    // A line the preview changes shows its new text, told apart by colour,
    // with the text it replaces in its tip.
    const bool replaced = previewing_ && !r.stale && index.column() == LineContents &&
                          previewTexts_.value(index.row()) != r.text;
    if (replaced) {
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return previewTexts_.value(index.row());
        if (role == Qt::ForegroundRole)
            return QColor(0, 110, 40);
        if (role == Qt::ToolTipRole)
            return QStringLiteral("Replaces: ") + r.text;
    }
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
    // Line Contents is bold in every row; a stale row is struck out in every column, its other
    // cells getting a plain struck-out font.
    if (role == Qt::FontRole && (index.column() == LineContents || r.stale)) {
        QFont font;
        font.setBold(index.column() == LineContents);
        font.setStrikeOut(r.stale);
        return font;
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
    // Editable only for the Line Contents cell of a current row outside a preview, matching the
    // checks setData repeats.
    if (index.isValid() && index.column() == LineContents && index.row() < rows_.size() &&
        !rows_[index.row()].stale && !previewing_)
        result |= Qt::ItemIsEditable;
    return result;
}

bool MultiSearchResults::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !index.isValid() || index.column() != LineContents ||
        index.row() >= rows_.size() || rows_[index.row()].stale || previewing_)
        return false;
    QString text = value.toString();
    // A cell holds one line: a pasted line break would split the document's line.
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    text.replace(u'\r', u' ');
    text.replace(u'\n', u' ');
    // rows_ is left untouched; the row keeps its old text until the listener calls lineWritten.
    emit lineEdited(index.row(), text);
    return true;
}

int MultiSearchResults::columnWidth(int column) {
    return column == LineNumber ? 70 : 200;
}

int lineStillHolding(int line, const QString& text, int lineCount,
                     const std::function<QString(int)>& lineText) {
    // Out-of-range candidates are rejected before lineText is called, so probes near the
    // document's ends never ask for missing lines.
    const auto holds = [&](int candidate) {
        return candidate >= 0 && candidate < lineCount && lineText(candidate) == text;
    };
    if (holds(line))
        return line;
    for (int distance = 1; distance <= MultiSearchResults::kNearbyLines; ++distance) {
        if (holds(line + distance))
            return line + distance;
        if (holds(line - distance))
            return line - distance;
    }
    return -1;
}
