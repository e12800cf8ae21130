#pragma once
// The tree widgets' edge between model text (code page 936) and Qt text, and between nodes and items.

#include <QModelIndex>
#include <QString>
#include <QTreeWidgetItem>

#include <optional>
#include <string>

class TMyTreeNode;

// For display: bytes that do not convert show as U+FFFD.
QString NodeTextToQt(const std::string& gbk);
// Text typed by the user; nothing when it holds a character outside the code page.
std::optional<std::string> QtTextToNode(const QString& text);

// Items carry their node in this role.
constexpr int NodeRole = Qt::UserRole + 1;
void SetNodeOfItem(QTreeWidgetItem* item, const TMyTreeNode* node);
TMyTreeNode* NodeOfItem(const QTreeWidgetItem* item);
TMyTreeNode* NodeOfIndex(const QModelIndex& index);
