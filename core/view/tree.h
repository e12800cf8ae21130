#pragma once
// The tree interface through which model code fills and reads a tree view: the parts tree, the bill-item
// tree, the library editor's chapter tree and the check trees of the dialogs. Free of any toolkit, so model
// code and its tests need no window; the GUI-free TMyCustomTreeView implements it, and the widgets on top of
// it implement it with it.
//
// Node handles are TMyTreeNode pointers owned by the tree; a handle stays valid until its node is deleted or
// the tree is cleared. Texts are code page 936. A node's Data is never owned or freed by the tree.

#include <string>

class TZqOb;
class TMyTreeNode;

class ITreeView {
public:
    virtual ~ITreeView() = default;

    // Deletes every node; the selection becomes empty.
    virtual void Clear() = 0;
    // Nested; the first BeginUpdate stops redrawing, the matching last EndUpdate resumes it.
    virtual void BeginUpdate() = 0;
    virtual void EndUpdate() = 0;

    // A new node appended as the last node of Sibling's level (nil Sibling: the last top-level node).
    virtual TMyTreeNode* AddObject(TMyTreeNode* Sibling, const std::string& S, TZqOb* Obj) = 0;
    // A new node appended as the last child of Parent (nil Parent: the last top-level node).
    virtual TMyTreeNode* AddChildObject(TMyTreeNode* Parent, const std::string& S, TZqOb* Obj) = 0;
    // A new node inserted directly before Sibling, at its level.
    virtual TMyTreeNode* InsertObject(TMyTreeNode* Sibling, const std::string& S, TZqOb* Obj) = 0;
    // Deletes Node with its whole subtree.
    virtual void DeleteNode(TMyTreeNode* Node) = 0;

    // Plain values the filler stores with a node; the tree never reads them.
    virtual void SetObjectIndex(TMyTreeNode* Node, int Index) = 0;
    virtual void SetCodeKey(TMyTreeNode* Node, const std::string& Key) = 0;
    // The picture shown normally and the one shown while the node is selected.
    virtual void SetImages(TMyTreeNode* Node, int ImageIndex, int SelectedIndex) = 0;
    virtual void SetNodeText(TMyTreeNode* Node, const std::string& S) = 0;

    virtual void Expand(TMyTreeNode* Node, bool Recurse) = 0;
    virtual void Collapse(TMyTreeNode* Node, bool Recurse) = 0;

    virtual TMyTreeNode* GetSelected() const = 0;
    // Nil clears the selection. Fires the change event when the selection moves.
    virtual void SetSelected(TMyTreeNode* Node) = 0;

    // Reading back.
    virtual int GetCount() const = 0;                       // nodes in the whole tree
    virtual TMyTreeNode* GetNodeFromIndex(int Index) = 0;   // flat depth-first index; throws ETreeViewError
    virtual TMyTreeNode* FindNodeByData(const TZqOb* Obj) const = 0; // first in flat order; nil for nil
    virtual TZqOb* NodeData(const TMyTreeNode* Node) const = 0;
    virtual const std::string& NodeText(const TMyTreeNode* Node) const = 0;
    virtual TMyTreeNode* NodeParent(const TMyTreeNode* Node) const = 0;
    virtual int NodeLevel(const TMyTreeNode* Node) const = 0;  // 0 for a top-level node
    virtual int NodeIndex(const TMyTreeNode* Node) const = 0;  // position among its siblings
};

// Holds a tree's redrawing off for a scope, also when the filling fails.
class TTreeUpdate {
public:
    explicit TTreeUpdate(ITreeView& tree) : tree_(tree) { tree_.BeginUpdate(); }
    ~TTreeUpdate() { tree_.EndUpdate(); }
    TTreeUpdate(const TTreeUpdate&) = delete;
    TTreeUpdate& operator=(const TTreeUpdate&) = delete;

private:
    ITreeView& tree_;
};
