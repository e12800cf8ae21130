#pragma once
// Three-state check boxes on a tree view. A node's check state lives in its StateIndex (the index of its
// state picture), so code that only knows plain nodes can read and set it: 1 unchecked, 2 checked, 3 grayed
// in the flat look. Checking or unchecking a node passes the state down to its subtree and recomputes every
// ancestor from its children; setting StateIndex directly changes that node only.
//
// TCheckTree attaches to a tree view without a window and makes its nodes TCheckTreeNode; it must not
// outlive that view.

#include "core/view/tree_view.h"

#include <cstdint>
#include <string>
#include <string_view>

enum TCheckFlatness { cfAlwaysFlat, cfAlways3d, cfHotTrack };

enum TCheckState : int { csUnchecked = 0, csChecked = 1, csGrayed = 2 };

class TCheckTree;

class TCheckTreeNode : public TMyTreeNode {
public:
    TCheckTreeNode(TMyTreeNodes* Owner, TCheckTree* Tree);
    ~TCheckTreeNode() override;

    bool CheckChildren = true;    // a checked or unchecked state set on the node runs down to its children
    std::uint8_t CheckType = 1;   // 0 no picture, 1 check box, 2 radio button, 3 a state without picture
    std::uint8_t StoredState = 0; // the state of a node of type 3
    bool Enabled = true;          // a disabled node keeps its state when its parent passes one down
    bool CheckParent = true;      // a change of the state makes the parent recompute its own

    // Shows the picture of the node's current state, the raised one when Hot (flat looks only).
    virtual void UpdateStateImage(bool Hot);
    // The plain node's assignment; from a check node also its StateIndex, CheckChildren (a change passes the
    // node's state down), CheckParent (a change makes the parent recompute) and CheckType. Enabled and
    // StoredState stay.
    void Assign(const TMyTreeNode& Source) override;

private:
    friend class TCheckTree;
    TCheckTree* tree_;
};

class TCheckTree {
public:
    explicit TCheckTree(TMyCustomTreeView& View);
    ~TCheckTree();
    TCheckTree(const TCheckTree&) = delete;
    TCheckTree& operator=(const TCheckTree&) = delete;

    bool GrayedIsChecked = false;

    TCheckFlatness Flatness() const { return flatness_; }
    void SetFlatness(TCheckFlatness Value);

    TCheckState GetCheckState(const TMyTreeNode* Node) const;
    bool IsChecked(const TMyTreeNode* Node) const;
    void SetCheckState(TMyTreeNode* Node, TCheckState State);
    void SetChecked(TMyTreeNode* Node, bool Checked);
    // The space key's toggle.
    void ToggleCheckState(TMyTreeNode* Node);

    void UpdateCheckState(TMyTreeNode* Node, TCheckState State, bool Down, bool Up);
    void UpdateChildren(TMyTreeNode* Node, TCheckState State);
    void UpdateParent(TMyTreeNode* Node);

    // The stored property "CheckNodesData": two bytes per node in flat order, CheckType and Enabled (0 or 1).
    std::string WriteCheckNodesData() const;
    // Reads two bytes for every node already in the tree, in flat order; false when the bytes end early (the
    // nodes read so far keep what they got).
    bool ReadCheckNodesData(std::string_view Bytes);

    // The node under the mouse for the hot-track look.
    TMyTreeNode* HotNode() const { return hot_; }
    void SetHotNode(TMyTreeNode* Node);

    // The state a picture index stands for (any node but one of type 3).
    static TCheckState StateOfIndex(int StateIndex);
    // The flat picture of a state for a check type; -1 when the type shows none.
    static int BaseIndex(int CheckType, TCheckState State);

private:
    friend class TCheckTreeNode;

    TMyCustomTreeView& view_;
    TCheckFlatness flatness_ = cfAlwaysFlat;
    TMyTreeNode* hot_ = nullptr;
};
