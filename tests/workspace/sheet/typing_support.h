#pragma once
// A sheet over a small project, driven as a user drives it: a key goes down, the editor inserts the
// character at its caret, and the change handling runs.

#include "sheet_support.h"

#include "core/model/model.h"

#include <string>

namespace sheet_test {

class TypingFixture : public SheetFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    TPartOb* AddPart(const char* name);
    static TGGOb* AddItem(TPartOb* part, const char* name, const std::string& jss, double jg = 0);
    void SelectNode(int index) { tree.SetSelected(tree.GetNodeFromIndex(index)); }
    // Shows the parts tree and selects the part node.
    void ShowPart(int nodeIndex);
    // Opens the expression editor on a cell as a click does.
    void ClickExpression(int row);
    // Types text (UTF-8) into the expression editor, one character at a time.
    void Type(const std::string& utf8);
    // Backspace in the expression editor.
    void Backspace();
    TGGList* Items(int part = 0) { return project.GetObject(part)->GetGgList(); }

    TGcOb gc;
    TAppList project;
};

} // namespace sheet_test
