#pragma once

#include "documents/StructureTrees.h"

#include <QAbstractItemModel>
#include <QIcon>
#include <QList>
#include <QTreeView>

// One structure tree as an item model: the nodes of a StructureTree with the
// structure images. The model is replaced whole when the tree is rebuilt, so
// a tree of many thousand nodes costs no widget item per node.
class StructureModel : public QAbstractItemModel {
    Q_OBJECT
public:
    explicit StructureModel(QList<QIcon> images, QObject* parent = nullptr);

    void setTree(StructureTree tree);
    const StructureTree& tree() const { return tree_; }
    QModelIndex indexOfNode(int number) const;
    // The node number of an index; -1 for an invalid one.
    int nodeOf(const QModelIndex& index) const;
    // The flat index of a node (the tree's own order) and back.
    int flatIndexOf(int number) const;
    int nodeAtFlatIndex(int flat) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    void computeFlatOrder() const;

    QList<QIcon> images_;
    StructureTree tree_;
    // Filled on first use after a rebuild.
    mutable QList<int> flatOrder_;
    mutable QList<int> flatIndexes_;
};

// The tree view of one structure tree. A node the user selects (by mouse or
// keys, or by clicking the selected node again) is reported as chosen; the
// selection the program restores after a rebuild is not.
class StructureTreeView : public QTreeView {
    Q_OBJECT
public:
    StructureTreeView(const QList<QIcon>& images, QWidget* parent);

    StructureModel& structure() const { return *model_; }
    int nodeCount() const { return model_->tree().size(); }

    // What a rebuild keeps: the flat index of the selected node (0 when none)
    // and whether each node, by flat index, is expanded.
    int selectedFlatIndex() const;
    QList<bool> expandedByFlatIndex() const;

    // Shows a new tree; expands the nodes whose flat index is marked, then
    // selects the node at `selectFlat` when it exists (no selection for -1)
    // and scrolls it into view, and scrolls to the left edge.
    void showTree(StructureTree tree, const QList<bool>& expand, int selectFlat);
    void expandNode(int number);

signals:
    void nodeChosen(int number);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    StructureModel* model_;
    bool restoring_ = false;
};
