#pragma once
// Small trees for the tree tests, built in code, and stand-ins for model objects.

#include "core/view/tree_view.h"

#include <string>
#include <vector>

// A distinct model-object address per number; the tree never looks inside its objects.
TZqOb* FakeOb(int i);

// Texts of all nodes in flat order.
std::vector<std::string> FlatTexts(TMyCustomTreeView& tree);

// A, A1, A1a, A2, B, B1, C at flat indexes 0..6 (A1a below A1, A1 and A2 below A, B1 below B).
void FillSample(TMyCustomTreeView& tree);

TMyTreeNode* NodeByText(TMyCustomTreeView& tree, const std::string& text);

// The message of the ETreeViewError that f raises, or "no error".
std::string ErrorOf(auto&& f)
{
    try {
        f();
    } catch (const ETreeViewError& e) {
        return e.what();
    }
    return "no error";
}
