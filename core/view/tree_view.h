#pragma once
// The tree view without its window: nodes, selection, expanded states and the events of a tree view. A
// widget derives from it and mirrors the nodes through the Window* hooks, which by default do nothing, so
// model code and tests can fill and read a tree without any toolkit.

#include "core/view/tree.h"
#include "core/view/tree_error.h"
#include "core/view/tree_node.h"
#include "core/view/tree_nodes.h"

#include <functional>
#include <memory>
#include <string>

// When the tree sorts siblings by itself: never, after a change of Data, of a caption, or of either.
enum TSortType { stNone, stData, stText, stBoth };

class TMyCustomTreeView : public ITreeView {
public:
    TMyCustomTreeView();
    ~TMyCustomTreeView() override;
    TMyCustomTreeView(const TMyCustomTreeView&) = delete;
    TMyCustomTreeView& operator=(const TMyCustomTreeView&) = delete;

    TMyTreeNodes& Items() { return items_; }
    const TMyTreeNodes& Items() const { return items_; }

    // After the selection moved, whoever moved it; nil when nothing is selected any more. MoveTo fires none.
    std::function<void(TMyTreeNode* Node)> OnChange;
    // Before the selection moves; clearing AllowChange keeps it where it is.
    std::function<void(TMyTreeNode* Node, bool& AllowChange)> OnChanging;
    // The user ended editing a caption with a text; the handler may change S, which becomes the caption.
    std::function<void(TMyTreeNode* Node, std::string& S)> OnEdited;
    std::function<void(TMyTreeNode* Node)> OnAddition;
    std::function<void(TMyTreeNode* Node)> OnDeletion;
    std::function<void(TMyTreeNode* Node, bool& AllowExpansion)> OnExpanding;
    std::function<void(TMyTreeNode* Node, bool& AllowCollapse)> OnCollapsing;
    std::function<void(TMyTreeNode* Node)> OnExpanded;
    std::function<void(TMyTreeNode* Node)> OnCollapsed;
    // Makes the node object of every add; a plain TMyTreeNode when unset.
    std::function<std::unique_ptr<TMyTreeNode>(TMyTreeNodes* Owner)> OnCreateNodeClass;

    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool Value);

    // Orders two siblings (Compare below 0: Node1 first); without it captions are compared byte by byte.
    std::function<void(TMyTreeNode* Node1, TMyTreeNode* Node2, int Data, int& Compare)> OnCompare;
    TSortType SortType() const { return sortType_; }
    // A new sort type other than stNone sorts the whole tree at once.
    void SetSortType(TSortType Value);
    // Sorts the top-level nodes, with Recurse every level below too.
    void AlphaSort(bool Recurse = true);
    // Sorts Parent's children (nil: the top level), with Recurse every level below them too; stable.
    void SortChildren(TMyTreeNode* Parent, bool Recurse);

    // The window is destroyed and made again (a new parent, a changed window style): the nodes are written
    // to their records with one expanded flag per node and read back as new node objects (ObjectIndex and
    // CodeKey start again at 0 and empty), then the expanded states and the selection come back.
    void RecreateWindow();

    // The selection moved by the user: runs the same events as SetSelected. False when OnChanging refused.
    bool UserSelect(TMyTreeNode* Node);
    // The user expanded or collapsed a node. False when the event refused it.
    bool UserExpand(TMyTreeNode* Node, bool Expanded);
    // The user ended editing Node's caption with S.
    void Edited(TMyTreeNode* Node, std::string S);

    std::unique_ptr<TMyTreeNode> CreateNode();

    // ITreeView
    void Clear() override;
    void BeginUpdate() override;
    void EndUpdate() override;
    TMyTreeNode* AddObject(TMyTreeNode* Sibling, const std::string& S, TZqOb* Obj) override;
    TMyTreeNode* AddChildObject(TMyTreeNode* Parent, const std::string& S, TZqOb* Obj) override;
    TMyTreeNode* InsertObject(TMyTreeNode* Sibling, const std::string& S, TZqOb* Obj) override;
    void DeleteNode(TMyTreeNode* Node) override;
    void SetObjectIndex(TMyTreeNode* Node, int Index) override;
    void SetCodeKey(TMyTreeNode* Node, const std::string& Key) override;
    void SetImages(TMyTreeNode* Node, int ImageIndex, int SelectedIndex) override;
    void SetNodeText(TMyTreeNode* Node, const std::string& S) override;
    void Expand(TMyTreeNode* Node, bool Recurse) override;
    void Collapse(TMyTreeNode* Node, bool Recurse) override;
    TMyTreeNode* GetSelected() const override { return selected_; }
    void SetSelected(TMyTreeNode* Node) override;
    int GetCount() const override;
    TMyTreeNode* GetNodeFromIndex(int Index) override;
    TMyTreeNode* FindNodeByData(const TZqOb* Obj) const override;
    TZqOb* NodeData(const TMyTreeNode* Node) const override;
    const std::string& NodeText(const TMyTreeNode* Node) const override;
    TMyTreeNode* NodeParent(const TMyTreeNode* Node) const override;
    int NodeLevel(const TMyTreeNode* Node) const override;
    int NodeIndex(const TMyTreeNode* Node) const override;

protected:
    // Fires OnChange; a widget may defer it.
    virtual void Change(TMyTreeNode* Node);

    // The window's side of every change. Insert may refuse a node (false); the tree then drops it.
    virtual bool WindowInsertItem(TMyTreeNode* Node) { return true; }
    // Called with the node still holding its subtree, already taken out of its parent.
    virtual void WindowDeleteItem(TMyTreeNode* Node, TMyTreeNode* OldParent) {}
    virtual void WindowMoveItem(TMyTreeNode* Node, TMyTreeNode* OldParent) {}
    virtual void WindowUpdateItem(TMyTreeNode* Node) {}
    virtual void WindowSelectItem(TMyTreeNode* Node) {}
    virtual void WindowExpandItem(TMyTreeNode* Node) {}
    virtual void WindowClear() {}
    virtual void WindowSetRedraw(bool On) {}
    virtual void WindowSetReadOnly(bool ReadOnly) {}
    // Parent's children (nil: the top level) were put in a new order.
    virtual void WindowSortChildren(TMyTreeNode* Parent) {}

private:
    friend class TMyTreeNode;
    friend class TMyTreeNodes;

    bool MoveSelection(TMyTreeNode* Node, bool Ask);
    void SetExpanded(TMyTreeNode* Node, bool Expanded, bool Recurse);
    bool ApplyExpanded(TMyTreeNode* Node, bool Expanded);

    TMyTreeNodes items_;
    TMyTreeNode* selected_ = nullptr;
    bool readOnly_ = false;
    TSortType sortType_ = stNone;
};
