#pragma once

#include <QIcon>
#include <QList>
#include <QString>

#include <functional>

class QTreeWidget;
class QTreeWidgetItem;

// Keeps the "Files by Type" tree: one category node per language family,
// each open document listed under its category as a name node with its full
// path as the only child.
class SessionManager {
public:
    // Fills the tree with the eleven categories; images, when given, are
    // those the side-bar trees share (by index).
    explicit SessionManager(QTreeWidget* tree, std::function<QIcon(int)> image = {});

    static const QStringList& categoryNames();

    void AddFileEntry(const QString& category, const QString& path);
    void RemoveFileEntry(const QString& path);
    QTreeWidgetItem* FindEntry(const QString& path) const;
    void RenameEntry(const QString& oldPath, const QString& newPath);
    // Every node captioned exactly with the old path (and no "<") gets the new
    // path, and its parent the new name.
    void RenameExactEntries(const QString& oldPath, const QString& newPath);
    // The path a node stands for: a file node's child caption, a path node's
    // own caption; empty for categories.
    static QString pathOfNode(const QTreeWidgetItem* node);
    // 0 for a file node, 1 for a path node, -1 for anything else.
    static int stateOfNode(const QTreeWidgetItem* node);

    QTreeWidget* tree() const { return tree_; }

private:
    QTreeWidget* tree_;
    std::function<QIcon(int)> image_;
    QList<QTreeWidgetItem*> categories_;
};
