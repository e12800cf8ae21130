/*
 * Converts node text between code page 936 bytes and Qt strings, and ties tree items to nodes by
 * storing each node's address as an integer in the NodeRole data.
 */
#include "treeview/tree_text.h"

#include "core/text/cp936.h"

#include <QVariant>

QString NodeTextToQt(const std::string& gbk)
{
    return QString::fromStdString(cp936::toUtf8Lossy(gbk));
}

std::optional<std::string> QtTextToNode(const QString& text)
{
    return cp936::fromUtf8(text.toStdString());
}

void SetNodeOfItem(QTreeWidgetItem* item, const TMyTreeNode* node)
{
    item->setData(0, NodeRole, QVariant::fromValue(reinterpret_cast<quintptr>(node)));
}

TMyTreeNode* NodeOfItem(const QTreeWidgetItem* item)
{
    // An item without NodeRole data gives a zero quintptr, so a null node comes back, as it does
    // for a null item or an invalid index.
    return item ? reinterpret_cast<TMyTreeNode*>(item->data(0, NodeRole).value<quintptr>()) : nullptr;
}

TMyTreeNode* NodeOfIndex(const QModelIndex& index)
{
    return index.isValid() ? reinterpret_cast<TMyTreeNode*>(index.data(NodeRole).value<quintptr>()) : nullptr;
}
