#pragma once
// A sheet over a small project, driven as a user drives it: a key goes down, the editor inserts the
// character at its caret, and the change handling runs.

#include "sheet_support.h"

#include "core/model/model.h"
#include "core/text/cp936.h"
#include "core/view/virtual_keys.h"

#include <string>

namespace sheet_test {

// The key (virtual key and shift) that types an ASCII character on a US keyboard.
struct KeyStroke {
    int key;
    unsigned shift;
};
KeyStroke KeyOf(char ch);

class TypingFixture : public SheetFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    TPartOb* AddPart(const char* name);
    // Empties the project as opening another one does: the sheet and its tree first let go of its parts.
    void FreeProject();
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

// Two items in a part and a reference part beside it, for the expression editor's tests.
class Typing : public TypingFixture {
protected:
    // A part with an empty item "甲" and an item "乙" below it, and the reference part with 墙体 = 5.
    void TwoItems()
    {
        TPartOb* part = AddPart("土方");
        AddItem(part, "甲", "");
        AddItem(part, "乙", "4", 4);
        TPartOb* refs = AddPart("引用");
        refs->IsRefer = true;
        AddItem(refs, "墙体", "5", 5);
        AddItem(refs, "a+b", "7", 7);
        ShowPart(1);
        ClickExpression(2);
    }
    TGGOb* First() { return Items()->GetObject(0); }
    void End()
    {
        c->Expression().JssKey(vk::End, 0, "");
        c->Cells().MoveCaret(sheet::EditorId::Jss, static_cast<int>(c->Cells().Editors().JssEdt.text().size()));
    }
    // Empties the first item's expression as a user does, and leaves the editor on it.
    void Clear()
    {
        if (!c->State().CurPart)
            TwoItems();
        ClickExpression(2);
        for (int guard = 0; guard < 200 && !c->Cells().Editors().JssEdt.text().empty(); ++guard) {
            c->Cells().MoveCaret(sheet::EditorId::Jss, static_cast<int>(c->Cells().Editors().JssEdt.text().size()));
            Backspace();
        }
    }
    TGGOb* Second() { return Items()->GetObject(1); }
};

} // namespace sheet_test
