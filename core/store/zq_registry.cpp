/*
 * Keeps the registered class descriptions as pointers in one function-local vector, searched
 * linearly by name with ASCII case folded. The registry does not own the descriptions, so each
 * must outlive its registration.
 */
#include "core/store/zq_registry.h"

#include "core/store/store_error.h"
#include "core/text/cp936.h"

#include <algorithm>
#include <vector>

namespace {

// Process-wide by nature: files name classes, and every list of the process creates from one table.
std::vector<const TZqClass*>& registry()
{
    static std::vector<const TZqClass*> classes;
    return classes;
}

auto findIn(std::vector<const TZqClass*>& classes, std::string_view name)
{
    return std::find_if(classes.begin(), classes.end(),
                        [name](const TZqClass* c) { return cp936::sameTextAscii(c->Name(), name); });
}

} // namespace

void RegisterZqClass(const TZqClass& cls)
{
    auto& classes = registry();
    auto it = findIn(classes, cls.Name());
    if (it != classes.end())
        *it = &cls;
    else
        classes.push_back(&cls);
}

void UnregisterZqClass(std::string_view name)
{
    auto& classes = registry();
    auto it = findIn(classes, name);
    // A name that is not registered is ignored.
    if (it != classes.end())
        classes.erase(it);
}

const TZqClass* FindZqClass(std::string_view name)
{
    auto& classes = registry();
    auto it = findIn(classes, name);
    return it == classes.end() ? nullptr : *it;
}

const TZqClass& GetZqClass(std::string_view name)
{
    if (const TZqClass* c = FindZqClass(name))
        return *c;
    throw StoreError(TStoreErrorKind::ClassNotFound, "未登记的对象类：" + std::string(name));
}
