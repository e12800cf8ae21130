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

Tokens& Tokens::Slot(std::string_view text)
{
    if (text.size() > 14)
        throw std::logic_error("slot text too long");
    char slot[15] = {};
    slot[0] = static_cast<char>(text.size());
    if (!text.empty())
        std::memcpy(slot + 1, text.data(), text.size());
    bytes_.append(slot, sizeof slot);
    return *this;
}

Tokens& Tokens::Int32(std::int32_t v)
{
    bytes_.append(reinterpret_cast<const char*>(&v), sizeof v);
    return *this;
}

Tokens& Tokens::Header(std::int32_t recordCount)
{
    return Slot("BeginHead").Slot("").Slot("").Int32(recordCount).Slot("EndHead");
}

Tokens& Tokens::Fields(std::initializer_list<std::pair<const char*, std::int32_t>> fields)
{
    Slot("BFieldName");
    for (const auto& [name, code] : fields)
        Slot(name).Int32(code);
    return Slot("EFieldName");
}

} // namespace modeltest
