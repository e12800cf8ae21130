#pragma once
// A sheet controller over a plain grid and tree, with a view that measures like a 96 dpi screen with a
// font whose "a" is 7 pixels wide, and a program folder of its own.

#include "workspace/sheet/sheet_controller.h"

#include "core/view/tree_view.h"
#include "support/fake_prompts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace sheet_test {

class FakeSheetView : public sheet::SheetView {
public:
    sheet::CellRect cellRect(int col, int row) const override
    {
        return {col * 100, row * 20, 100, 20};
    }
    int charWidthA() const override { return charWidth; }
    void focusEditor(sheet::EditorId id) override { focused = id; }
    void focusGrid() override { focused.reset(); gridFocused = true; }
    bool hasFocus(sheet::EditorId id) const override { return focused == id; }
    int charFromPos(const sheet::CellEditor& e, int x) const override
    {
        const int pos = (x - e.adjustLeft) / 7;
        const int size = static_cast<int>(e.text().size());
        return pos < 0 ? 0 : pos > size ? size : pos;
    }
    int searchPanelWidth() const override { return searchWidth; }
    int treeWidth() const override { return 180; }
    int topRow() const override { return top; }
    int visibleRowCount() const override { return rows; }
    // The grid scrolls as a window's does: its scroll event follows, unless it is detached.
    void scrollToCell(int, int) override
    {
        if (scrollEvents && scrollEvents->OnTopLeftChanged)
            scrollEvents->OnTopLeftChanged();
    }
    std::optional<int> chooseReference(const std::vector<std::string>& names) override
    {
        return choose ? choose(names) : std::nullopt;
    }

    view::GridEvents* scrollEvents = nullptr;
    std::optional<sheet::EditorId> focused;
    bool gridFocused = false;
    int charWidth = 7; // the font's "a"
    int searchWidth = 900;
    int top = 1;
    int rows = 30;
    std::function<std::optional<int>(const std::vector<std::string>& names)> choose;
};

class SheetFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The grid's own step after a key: the next visible row up or down, as the string grid moves.
    void GridKey(int key);

    std::filesystem::path folder;
    view::GridModel grid;
    TMyCustomTreeView tree;
    testing_support::FakePrompts prompts;
    FakeSheetView fakeView;
    // The edit controls the user types into, as the window's edit boxes are: the sheet reads and writes its
    // editors' texts through them.
    sheet::EditorPort& Control(sheet::EditorId id) { return controls[static_cast<std::size_t>(id)]; }
    sheet::TextEditorPort controls[3];
    std::unique_ptr<sheet::TSheetController> c;
};

using SheetGrid = SheetFixture;

} // namespace sheet_test
