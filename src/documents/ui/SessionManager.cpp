/*
 * Shows a session's files as a tree. Each language category is a top-level node, made once in the
 * constructor, and each file sits under its category as a node captioned with its name part,
 * holding one child with the full path. A stored role tells the nodes apart: -1 for a category, 0
 * for a file node, 1 for a path node. Lookups and renames walk every node in document order and
 * compare captions, so either node of a pair can be the one found; removing and renaming work out
 * the pair from that node.
 */
#include "documents/ui/SessionManager.h"

#include "platform/PathForms.h"
#include "platform/StringHelpers.h"

#include <QTreeWidget>

namespace {
// Stored with each node: 0 file node, 1 path node.
constexpr int kStateRole = Qt::UserRole + 1;

// Whether a node's caption names the path. Captions are full paths, name
// parts and the generated names of documents never saved; full paths are the
// same file by the platform's rule (letter case counts), the others only
// when written alike.
bool captionNames(const QString& caption, const QString& path) {
    // Two absolute captions compare by the platform's path rule; any other caption must match
    // exactly.
    if (PathForms::looksAbsolute(caption) && PathForms::looksAbsolute(path))
        return PathForms::isSamePath(caption, path);
    return caption == path;
}

// Depth-first in document order: children are pushed last first, so takeLast yields each node
// before its children and the first child before its siblings.
QList<QTreeWidgetItem*> allItems(QTreeWidget* tree) {
    QList<QTreeWidgetItem*> items;
    QList<QTreeWidgetItem*> pending;
    for (int i = tree->topLevelItemCount() - 1; i >= 0; --i)
        pending << tree->topLevelItem(i);
    while (!pending.isEmpty()) {
        QTreeWidgetItem* item = pending.takeLast();
        items << item;
        for (int i = item->childCount() - 1; i >= 0; --i)
            pending << item->child(i);
    }
    return items;
}
} // namespace

SessionManager::SessionManager(QTreeWidget* tree, std::function<QIcon(int)> image)
    : tree_(tree), image_(std::move(image)) {
    // After clearing, only category nodes stand at the top, and categories_ lists them in the
    // order of categoryNames().
    tree_->clear();
    tree_->setHeaderHidden(true);
    // C++, Java, D, C#, VB.NET, Pascal, JavaScript, VBScript, PHP, Haskell, Other.
    constexpr int kImages[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 14, 10};
    // kImages matches categoryNames() index for index; each entry is the number passed to the
    // image callback for that category.
    for (int i = 0; i < categoryNames().size(); ++i) {
        auto* node = new QTreeWidgetItem(tree_, {categoryNames()[i]});
        // -1 marks a category, so stateOfNode and pathOfNode give nothing for it.
        node->setData(0, kStateRole, -1);
        if (image_)
            node->setIcon(0, image_(kImages[i]));
        categories_ << node;
    }
}

const QStringList& SessionManager::categoryNames() {
    static const QStringList names = {"C++",    "Java",    "D",          "C#",
                                      "VB.NET", "Pascal",  "JavaScript", "VBScript",
                                      "PHP",    "Haskell", "Other"};
    return names;
}

void SessionManager::AddFileEntry(const QString& category, const QString& path) {
    // A category not in the list adds nothing, and the match is exact, letter case included.
    const int at = int(categoryNames().indexOf(category));
    if (at < 0)
        return;
    auto* file = new QTreeWidgetItem(categories_[at], {StringHelpers::GetFileNamePart(path)});
    file->setData(0, kStateRole, 0);
    auto* full = new QTreeWidgetItem(file, {path});
    full->setData(0, kStateRole, 1);
    if (image_) {
        file->setIcon(0, image_(12));
        full->setIcon(0, image_(13));
    }
    categories_[at]->setExpanded(true);
}

void SessionManager::RemoveFileEntry(const QString& path) {
    // Loops until no node matches, so every entry for the path is removed, not just the first.
    for (;;) {
        QTreeWidgetItem* found = FindEntry(path);
        if (!found)
            return;
        // A file node with its path child is deleted whole, and a path node takes its parent file
        // node with it. When that parent would be a category, only the found node is deleted, so
        // categories stay.
        QTreeWidgetItem* doomed = found->childCount() > 0 ? found : found->parent();
        if (!doomed || categories_.contains(doomed))
            doomed = found;
        // Deleting an item takes its children out of the tree too, so the next search can't find
        // them.
        delete doomed;
    }
}

QTreeWidgetItem* SessionManager::FindEntry(const QString& path) const {
    for (QTreeWidgetItem* item : allItems(tree_)) {
        if (!categories_.contains(item) && captionNames(item->text(0), path))
            return item;
    }
    return nullptr;
}

void SessionManager::RenameEntry(const QString& oldPath, const QString& newPath) {
    QTreeWidgetItem* node = FindEntry(oldPath);
    if (!node)
        return;
    const QString name = StringHelpers::GetFileNamePart(newPath);
    // A file node found gets the new name part, and its first child the new path. A path node
    // found gets the new path, and its parent file node the new name.
    if (node->childCount() > 0) {
        node->setText(0, name);
        node->child(0)->setText(0, newPath);
    } else {
        node->setText(0, newPath);
        if (node->parent() && !categories_.contains(node->parent()))
            node->parent()->setText(0, name);
    }
}

void SessionManager::RenameExactEntries(const QString& oldPath, const QString& newPath) {
    for (QTreeWidgetItem* item : allItems(tree_)) {
        // Only captions written exactly as oldPath and containing no '<' are renamed, and every
        // such node is renamed, not just the first.
        if (categories_.contains(item) || item->text(0).contains(u'<') || item->text(0) != oldPath)
            continue;
        item->setText(0, newPath);
        if (item->parent() && !categories_.contains(item->parent()))
            item->parent()->setText(0, StringHelpers::GetFileNamePart(newPath));
    }
}

QString SessionManager::pathOfNode(const QTreeWidgetItem* node) {
    switch (stateOfNode(node)) {
    case 0:
        // A file node's path is the caption of its first child; without a child it has none.
        return node->childCount() > 0 ? node->child(0)->text(0) : QString();
    case 1:
        return node->text(0);
    default:
        return QString();
    }
}

int SessionManager::stateOfNode(const QTreeWidgetItem* node) {
    if (!node)
        return -1;
    bool ok = false;
    const int state = node->data(0, kStateRole).toInt(&ok);
    // Gives -1 for a null node, a category, or a node with no state stored.
    return ok ? state : -1;
}
