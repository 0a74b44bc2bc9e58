/*
 * StructureModel presents a StructureTree as a one-column item model: each index carries its node
 * number as its internal id, and rows, parents and children are read straight from the tree's node
 * records. StructureTreeView shows that model. Before a rebuild, the caller takes
 * selectedFlatIndex and expandedByFlatIndex; after it, showTree maps those flat positions back
 * onto the nodes of the new tree. The flat order is computed on first use and cached until setTree
 * replaces the tree. The restoring_ flag keeps showTree's own selection from being reported as
 * chosen, while a fresh press on the current label reports it again.
 */
#include "documents/ui/StructureTreeView.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QPalette>
#include <QScrollBar>

// ---------------------------------------------------------------------------------
// Model

StructureModel::StructureModel(QList<QIcon> images, QObject* parent)
    : QAbstractItemModel(parent), images_(std::move(images)) {}

// The cache counts as valid by its size alone, so it has to be cleared here. Otherwise a new tree
// with the same node count would reuse the old order. Clearing inside the reset brackets means no
// view can read it half-replaced.
void StructureModel::setTree(StructureTree tree) {
    beginResetModel();
    tree_ = std::move(tree);
    flatOrder_.clear();
    flatIndexes_.clear();
    endResetModel();
}

// The row is the one the node records among its siblings. A number out of range, such as a root's
// parent, gives the invalid index, which Qt reads as the top level.
QModelIndex StructureModel::indexOfNode(int number) const {
    if (number < 0 || number >= tree_.size())
        return {};
    return createIndex(tree_.node(number).row, 0, quintptr(number));
}

int StructureModel::nodeOf(const QModelIndex& index) const {
    return index.isValid() ? int(index.internalId()) : -1;
}

// After setTree the cache is empty, so for a 12-node tree the sizes 0 and 12 differ and both lists
// are rebuilt. An empty tree matches at 0 and nothing is read.
void StructureModel::computeFlatOrder() const {
    if (flatOrder_.size() == tree_.size())
        return;
    flatOrder_ = tree_.flatOrder();
    flatIndexes_ = tree_.flatIndexes();
}

int StructureModel::flatIndexOf(int number) const {
    if (number < 0 || number >= tree_.size())
        return -1;
    computeFlatOrder();
    return flatIndexes_[number];
}

int StructureModel::nodeAtFlatIndex(int flat) const {
    if (flat < 0 || flat >= tree_.size())
        return -1;
    computeFlatOrder();
    return flatOrder_[flat];
}

// Sibling lists hold node numbers: the row picks one, and it becomes the new index's id, which
// nodeOf reads back.
QModelIndex StructureModel::index(int row, int column, const QModelIndex& parent) const {
    if (column != 0 || row < 0)
        return {};
    const QList<int>& siblings =
        parent.isValid() ? tree_.node(nodeOf(parent)).children : tree_.roots();
    if (row >= siblings.size())
        return {};
    return createIndex(row, 0, quintptr(siblings[row]));
}

// The parent's own row comes from its stored row, so no sibling list is searched.
QModelIndex StructureModel::parent(const QModelIndex& child) const {
    if (!child.isValid())
        return {};
    return indexOfNode(tree_.node(nodeOf(child)).parent);
}

// Only column 0 has children, as Qt expects of tree models.
int StructureModel::rowCount(const QModelIndex& parent) const {
    if (parent.column() > 0)
        return 0;
    return int(parent.isValid() ? tree_.node(nodeOf(parent)).children.size()
                                : tree_.roots().size());
}

int StructureModel::columnCount(const QModelIndex&) const {
    return 1;
}

QVariant StructureModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    const StructureNode& node = tree_.node(nodeOf(index));
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
        return node.caption;
    // A node whose image is negative or past the list shows no icon.
    if (role == Qt::DecorationRole && node.image >= 0 && node.image < images_.size())
        return images_[node.image];
    return {};
}

Qt::ItemFlags StructureModel::flags(const QModelIndex& index) const {
    // Labels are never edited.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

// ---------------------------------------------------------------------------------
// View

StructureTreeView::StructureTreeView(const QList<QIcon>& images, QWidget* parent)
    : QTreeView(parent), model_(new StructureModel(images, this)) {
    setFrameShape(QFrame::NoFrame);
    setHeaderHidden(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Every row is one line of text: the view never measures rows one by one.
    setUniformRowHeights(true);
    // Long captions scroll sideways rather than being cut.
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // The selected node stays visible while the user types in the editor.
    QPalette shown = palette();
    shown.setColor(QPalette::Inactive, QPalette::Highlight,
                   shown.color(QPalette::Active, QPalette::Highlight));
    shown.setColor(QPalette::Inactive, QPalette::HighlightedText,
                   shown.color(QPalette::Active, QPalette::HighlightedText));
    setPalette(shown);
    // The view makes its selection model when the model is set, so the connection below has to
    // follow this call.
    setModel(model_);
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                // Only a change made by the user, not one made during showTree, is reported.
                if (!restoring_ && current.isValid())
                    emit nodeChosen(model_->nodeOf(current));
            });
}

int StructureTreeView::selectedFlatIndex() const {
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    // With no selection, flat index 0 is kept, so the rebuilt tree selects its first node.
    if (selected.isEmpty())
        return 0;
    return model_->flatIndexOf(model_->nodeOf(selected.first()));
}

// The marks are keyed by flat position rather than node number, so showTree can apply each one to
// whichever node holds that position in the new tree.
QList<bool> StructureTreeView::expandedByFlatIndex() const {
    const StructureTree& tree = model_->tree();
    QList<bool> expanded(tree.size(), false);
    for (int number = 0; number < tree.size(); ++number) {
        // Only a node with children can be expanded.
        if (!tree.node(number).children.isEmpty() && isExpanded(model_->indexOfNode(number)))
            expanded[model_->flatIndexOf(number)] = true;
    }
    return expanded;
}

void StructureTreeView::showTree(StructureTree tree, const QList<bool>& expand, int selectFlat) {
    restoring_ = true;
    model_->setTree(std::move(tree));
    const int count = nodeCount();
    // Marks past the new tree's size are ignored. With 10 marks and a new 7-node tree, only the
    // first 7 are read, and extra nodes stay collapsed.
    for (int flat = 0; flat < qMin(count, int(expand.size())); ++flat) {
        if (expand[flat])
            expandNode(model_->nodeAtFlatIndex(flat));
    }
    if (selectFlat >= 0 && selectFlat < count) {
        const QModelIndex index = model_->indexOfNode(model_->nodeAtFlatIndex(selectFlat));
        setCurrentIndex(index);
        scrollTo(index);
    }
    // scrollTo may have moved the view sideways to reach a deep node; the view returns to the left
    // edge.
    horizontalScrollBar()->setValue(horizontalScrollBar()->minimum());
    // Cleared only after every programmatic expand and selection, so none of them emits
    // nodeChosen.
    restoring_ = false;
}

void StructureTreeView::expandNode(int number) {
    const QModelIndex index = model_->indexOfNode(number);
    if (index.isValid() && !isExpanded(index))
        expand(index);
}

void StructureTreeView::mousePressEvent(QMouseEvent* event) {
    // Choosing the selected node again jumps to it again.
    const QModelIndex at = indexAt(event->position().toPoint());
    // A click on the expander only opens or closes the node.
    const bool onLabel = at.isValid() && event->position().x() >= visualRect(at).left();
    // Worked out before the base handler runs, because that handler moves the current index to the
    // pressed node. A press on a different node is reported through currentChanged instead.
    const bool again = onLabel && at == currentIndex() && event->button() == Qt::LeftButton;
    QTreeView::mousePressEvent(event);
    if (again)
        emit nodeChosen(model_->nodeOf(at));
}
