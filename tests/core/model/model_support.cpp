/*
 * Gives each model test registered classes and fixed display globals, resetting them after each
 * test, and builds items from UTF-8 specs.
 */
#include "model_support.h"

#include "core/globals/global_var.h"

#include <cstring>
#include <stdexcept>

namespace modeltest {

void ModelTest::SetUp()
{
    RegisterModelClasses();
    ResetGlobals();
    ResFormat = "%0.2f";
    CharsPerLine = 20;
    JssRowHeight = 21;
    MemoRowHeight = 18;
    DefClr = 0x000000;
    RightClr = 0x00FF00;
    ErrorClr = 0x0000FF;
    QdBkClr = 0xCCFFFF;
}

void ModelTest::TearDown()
{
    ResetGlobals();
}

// Only the name, part, expression, memo and result come from the spec; every other field keeps a
// new TGGOb's value.
TGGOb* MakeItem(const ItemSpec& spec)
{
    auto* item = new TGGOb();
    item->Mc = gbk(spec.mc);
    item->Part = gbk(spec.part);
    item->Jss = gbk(spec.jss);
    item->Memo = gbk(spec.memo);
    item->JG = spec.jg;
    return item;
}

void Fill(TGGList& list, std::initializer_list<ItemSpec> specs)
{
    for (const ItemSpec& spec : specs)
        list.AddOb(MakeItem(spec));
}

} // namespace modeltest
