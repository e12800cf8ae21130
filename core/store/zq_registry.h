#pragma once
// The class registry: the classes the store may create by the names files give. Names are matched with
// ASCII letters compared without case. GUI thread only, like the rest of the store.

#include "core/store/zq_class.h"

#include <string_view>

// Adds a class; a class of the same name is replaced.
void RegisterZqClass(const TZqClass& cls);
void UnregisterZqClass(std::string_view name);
// Nothing for a name that is not registered.
const TZqClass* FindZqClass(std::string_view name);
// The registered class of that name; StoreError (ClassNotFound) when there is none.
const TZqClass& GetZqClass(std::string_view name);
