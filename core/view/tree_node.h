#pragma once
// One node of a tree view. Besides caption and pictures every node carries the model object it stands for
// (Data, never owned), a number (ObjectIndex) and a code text (CodeKey) that the filler stores with it; the
// tree never reads or changes those three. Expanded and selected live in the tree view, as in a native tree.

#include <memory>
#include <string>
#include <vector>

class TZqOb;
class TMyTreeNodes;
class TMyCustomTreeView;

// Where MoveTo and the add operations put a node, relative to a destination node.
enum TNodeAttachMode : int {
    naAdd = 0,           // last node of the destination's level
    naAddFirst = 1,      // first node of that level
    naAddChild = 2,      // last child of the destination
    naAddChildFirst = 3, // first child of the destination
    naInsert = 4,        // directly before the destination
};

class TMyTreeNode {
public:
    explicit TMyTreeNode(TMyTreeNodes* Owner);
    virtual ~TMyTreeNode();
    TMyTreeNode(const TMyTreeNode&) = delete;
    TMyTreeNode& operator=(const TMyTreeNode&) = delete;

    TZqOb* Data = nullptr;
    int ObjectIndex = 0;
    std::string CodeKey;

    TMyTreeNodes* Owner() const { return owner_; }
    TMyCustomTreeView* TreeView() const;

    const std::string& Text() const { return text_; }
    void SetText(const std::string& S);
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int I);
    int SelectedIndex() const { return selectedIndex_; }
    void SetSelectedIndex(int I);
    int OverlayIndex() const { return overlayIndex_; }
    void SetOverlayIndex(int I);
    int StateIndex() const { return stateIndex_; }
    // Only this node changes: nothing is passed to children or parent.
    void SetStateIndex(int I);

    bool Deleting() const { return deleting_; }
    bool Expanded() const { return expanded_; }
    void Expand(bool Recurse);
    void Collapse(bool Recurse);
    bool Selected() const;
    // True makes the node the selected one; False on the selected node leaves none selected.
    void SetSelected(bool B);
    bool HasChildren() const { return !children_.empty(); }

    int GetIndex() const;
    int GetAbsoluteIndex() const;
    int GetLevel() const;
    TMyTreeNode* GetParent() const { return parent_; }
    int GetCount() const { return static_cast<int>(children_.size()); }
    // The I-th child; throws ETreeViewError at or past the end, a negative I gives the first child.
    TMyTreeNode* GetItem(int I) const;
    TMyTreeNode* GetFirstChild() const;
    TMyTreeNode* GetLastChild() const;
    TMyTreeNode* GetNextSibling() const;
    TMyTreeNode* GetPrevSibling() const;
    // Neighbours in flat depth-first order.
    TMyTreeNode* GetNext() const;
    TMyTreeNode* GetPrev() const;
    // True when this node lies somewhere below Node.
    bool HasAsParent(const TMyTreeNode* Node) const;

    // Destroys the node with all its children (the node object itself is freed).
    void Delete();
    // Moves the node with its subtree; the node keeps its identity (Data, ObjectIndex, CodeKey, children).
    virtual void MoveTo(TMyTreeNode* Destination, TNodeAttachMode Mode);
    // Takes Source's caption, Data and picture indexes; ObjectIndex and CodeKey stay as they are.
    virtual void Assign(const TMyTreeNode& Source);
    // Puts the node's children in the tree's sort order, with Recurse every level below too.
    void AlphaSort(bool Recurse = false);

private:
    friend class TMyTreeNodes;
    friend class TMyCustomTreeView;

    void Changed();
    std::vector<std::unique_ptr<TMyTreeNode>>& Siblings() const;

    TMyTreeNodes* owner_;
    TMyTreeNode* parent_ = nullptr;
    std::vector<std::unique_ptr<TMyTreeNode>> children_;
    std::string text_;
    int imageIndex_ = 0;
    int selectedIndex_ = 0;
    int overlayIndex_ = -1;
    int stateIndex_ = -1;
    bool deleting_ = false;
    bool expanded_ = false;
};
