#include "shell/OrbApi.h"

#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

// Kept apart from OrbApi.cpp, among the windows, because it is the one
// helper that needs a widget.
int TOrbAPI::GetTreeNodeIndex(const QTreeWidget* tree, const QTreeWidgetItem* node) const {
    if (!tree)
        return -1;
    if (!node)
        node = tree->currentItem();
    if (!node)
        return -1;
    int index = 0;
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(tree)); *it; ++it, ++index) {
        if (*it == node)
            return index;
    }
    return -1;
}
