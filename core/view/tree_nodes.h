#pragma once
// The node collection of one tree view: owns the top-level nodes (each owns its children), adds, moves and
// deletes nodes, and finds a node by its flat depth-first index with a one-entry cache.

#include "core/view/tree_node.h"
#include "core/view/tree_node_records.h"

#include <memory>
#include <string>
#include <vector>

class TMyTreeNodes {
public:
    explicit TMyTreeNodes(TMyCustomTreeView* Owner);
    ~TMyTreeNodes();
    TMyTreeNodes(const TMyTreeNodes&) = delete;
    TMyTreeNodes& operator=(const TMyTreeNodes&) = delete;

    TMyCustomTreeView* Owner() const { return owner_; }

    TMyTreeNode* AddChild(TMyTreeNode* Parent, const std::string& S);
    TMyTreeNode* AddChildObject(TMyTreeNode* Parent, const std::string& S, TZqOb* Obj);
    TMyTreeNode* AddChildFirst(TMyTreeNode* Parent, const std::string& S);
    TMyTreeNode* Add(TMyTreeNode* Sibling, const std::string& S);
    TMyTreeNode* AddObject(TMyTreeNode* Sibling, const std::string& S, TZqOb* Obj);
    TMyTreeNode* AddFirst(TMyTreeNode* Sibling, const std::string& S);
    TMyTreeNode* Insert(TMyTreeNode* Sibling, const std::string& S);
    TMyTreeNode* InsertObject(TMyTreeNode* Sibling, const std::string& S, TZqOb* Obj);
    void Delete(TMyTreeNode* Node);
    void Clear();

    void BeginUpdate();
    void EndUpdate();
    int UpdateCount() const { return updateCount_; }

    int GetCount() const;
    // The node at a flat index (0 = first top-level node, then depth first); throws ETreeViewError
    // "Invalid index" below 0 or at or past the end.
    TMyTreeNode* GetNodeFromIndex(int Index);
    TMyTreeNode* GetFirstNode() const;
    int TopCount() const { return static_cast<int>(roots_.size()); }

    // The stored property "Data": the records of every node (tree_node_records.h).
    TNodeRecords WriteData() const;
    // Clears the collection and appends the nodes recorded in Records.Bytes from From on, firing OnAddition for
    // each once its record is read; the position after the records. Damaged records raise ETreeViewError
    // "Invalid node data"; the nodes read before the damage stay.
    std::size_t ReadData(const TNodeRecords& Records, std::size_t From = 0);
    // Clears the collection and copies Source's nodes through their records.
    void Assign(const TMyTreeNodes& Source);
    // While nodes are read from records.
    bool Reading() const { return reading_; }

private:
    friend class TMyTreeNode;
    friend class TMyCustomTreeView;

    TMyTreeNode* InternalAdd(TMyTreeNode* Node, TNodeAttachMode Mode, const std::string& S, TZqOb* Obj);
    void MoveNode(TMyTreeNode* Node, TMyTreeNode* Destination, TNodeAttachMode Mode);
    void DeleteNode(TMyTreeNode* Node);
    std::vector<std::unique_ptr<TMyTreeNode>>& ChildrenOf(TMyTreeNode* Parent);
    void ClearCache();

    TMyCustomTreeView* owner_;
    std::vector<std::unique_ptr<TMyTreeNode>> roots_;
    TMyTreeNode* cacheNode_ = nullptr;
    int cacheIndex_ = 0;
    int updateCount_ = 0;
    bool reading_ = false;
};
