// Fuzzes the object-store reader on whole file images in memory: container kind, inflate, header, list
// blocks, nested lists. Classes shaped like a project (parts holding item and totals lists, an attribute
// object) and a ledger are registered so that the reader creates and fills real objects.

#include "core/store/store.h"

#include <cstddef>
#include <cstdint>

namespace {

class TFzItem : public TZqOb {
    ZQ_CLASS(TFzItem)
public:
    std::string Part, Jss;
    double JG = 0;
    std::int32_t BeRow = 0;
    bool IsExpand = false;
    TZqSet Marks;
    float Ratio = 0;
};
ZQ_DEFINE_CLASS(TFzItem, TZqOb, ZQ_PROP(Part), ZQ_PROP(Jss), ZQ_PROP(JG), ZQ_PROP(BeRow), ZQ_PROP(IsExpand),
                ZQ_PROP(Marks), ZQ_PROP(Ratio))

class TFzList : public tzqlist {
public:
    ~TFzList() override;
};
TFzList::~TFzList() = default;

class TFzPart : public TZqOb {
    ZQ_CLASS(TFzPart)
public:
    bool IsRefer = false;
    std::unique_ptr<TFzList> GGList;
    std::unique_ptr<TFzList> HZList;
};
ZQ_DEFINE_CLASS(TFzPart, TZqOb, ZQ_PROP(IsRefer), ZQ_PROP(GGList), ZQ_PROP(HZList))

class TFzAtt : public TZqOb {
    ZQ_CLASS(TFzAtt)
public:
    std::string BZDW;
    double DYRQ = 0;
};
ZQ_DEFINE_CLASS(TFzAtt, TZqOb, ZQ_PROP(BZDW), ZQ_PROP(DYRQ))

// Registered under the names the seeds use.
void registerOnce()
{
    static const bool done = [] {
        RegisterZqClass(TFzItem::StaticClass());
        RegisterZqClass(TFzPart::StaticClass());
        RegisterZqClass(TFzAtt::StaticClass());
        return true;
    }();
    (void)done;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    registerOnce();
    tzqlist list;
    // A load never throws: whatever the bytes, the outcome is its result.
    list.LoadFromBytes(std::string_view(reinterpret_cast<const char*>(data), size), false);
    // What was read must be a sound tree: walk it, copy it and write it again.
    (void)list.GetMaxRecord();
    for (int i = 0; i < list.Count(); ++i)
        if (list.GetOb(i)->ClassType().Name() == "TFzPart")
            delete list.GetOb(i)->CopySelf();
    try {
        (void)list.TokenStream(0);
    } catch (const StoreError&) {
    }
    return 0;
}
