#pragma once
// A key typed into the sheet's expression editor as the window hands it on: the key goes down to the sheet,
// the editor takes the character (or Backspace takes the one before the caret), and the change handling runs.

#include "workspace/sheet/sheet_controller.h"

#include <string>

namespace benchsheet {

inline void TypeKey(sheet::TSheetController& c, char ch)
{
    c.Expression().JssEdtKeyDown(ch, 0);
    c.Cells().Editors().JssEdt.Edit().replaceSelection(std::string(1, ch));
    c.Expression().JssEdtChange();
}

inline void TypeBackspace(sheet::TSheetController& c)
{
    constexpr int kBackspace = 8;
    c.Expression().JssEdtKeyDown(kBackspace, 0);
    sheet::CellEditor& e = c.Cells().Editors().JssEdt;
    if (e.caret() <= 0)
        return;
    std::string text = e.text();
    text.erase(static_cast<std::size_t>(e.caret() - 1), 1);
    e.setText(text, e.caret() - 1);
    c.Expression().JssEdtChange();
}

} // namespace benchsheet
