// Fuzzes the object store with the model's own classes: projects (parts, items, totals, the project's
// attribute object) and ledgers, as the program and the plug-in load them. Whatever is read must be a
// sound tree: it is walked, copied and written again.

#include "core/model/app_list.h"
#include "core/model/gc_list.h"
#include "core/model/register_model_classes.h"
#include "core/store/store.h"

#include <cstddef>
#include <cstdint>

namespace {

template <class List> void loadAndWrite(std::string_view bytes)
{
    List list;
    // A load never throws: whatever the bytes, the outcome is its result.
    list.LoadFromBytes(bytes, false);
    (void)list.GetMaxRecord();
    for (int i = 0; i < list.Count(); ++i)
        delete list.GetOb(i)->CopySelf();
    try {
        (void)list.TokenStream(0);
    } catch (const StoreError&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool registered = (RegisterModelClasses(), true);
    (void)registered;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    loadAndWrite<TAppList>(bytes);
    loadAndWrite<TGcList>(bytes);
    return 0;
}
