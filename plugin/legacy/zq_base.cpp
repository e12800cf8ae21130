/*
 * Implements the TZqBase list. Construction records the list class and an initial item class name.
 * Items are owned in insertion order. CreateLegacyList turns a ListClass value into a new empty
 * list of the matching subclass, which the reader uses for each nested block.
 */
#include "plugin/legacy/zq_base.h"

#include <stdexcept>

namespace impora {

namespace {

// The name a list starts with. LoadFromStream replaces it with the class named in the block
// header, but a block whose header ends at once with endhead keeps this name. A Base list starts
// with an empty name.
const char* initialItemClassName(ListClass listClass)
{
    switch (listClass) {
    case ListClass::Base: return "";
    case ListClass::TGcClass: return "TinfoOb";
    case ListClass::TJdClass: return "TJDOb";
    case ListClass::TLayerClass: return "TLayerOb";
    case ListClass::TGjBhClass: return "TGjBhob";
    case ListClass::TGjClass: return "TGjOb";
    case ListClass::TGcDeClass: return "TGcDeOb";
    case ListClass::TGraphClass: return "TGraphOb";
    case ListClass::TJssClass: return "tjssob";
    case ListClass::TSysDeClass: return "TDeOb";
    case ListClass::TSubDrawClass: return "TSubdrawOb";
    case ListClass::TConDrawClass: return "tzqdrawob";
    case ListClass::TDeSubJssClass: return "TSubJssOb";
    case ListClass::TGrDeJssClass: return "TGrDeJssOb";
    }
    // Reached only for a value outside the enumerators, which also gets the empty name.
    return "";
}

} // namespace

TZqBase::TZqBase(ListClass listClass) : listClass_(listClass), itemClassName_(initialItemClassName(listClass)) {}

TZqObject& TZqBase::Items(std::size_t index) const
{
    // Bounds are checked here; ItemAs returns null instead of throwing.
    if (index >= items_.size())
        throw std::out_of_range("list index out of bounds");
    return *items_[index];
}

TZqObject& TZqBase::Add(std::unique_ptr<TZqObject> object)
{
    // Each object lives in its own allocation, so references returned earlier stay valid when the
    // vector grows.
    items_.push_back(std::move(object));
    return *items_.back();
}

std::unique_ptr<TZqBase> CreateLegacyList(ListClass listClass)
{
    // For each enumerator, the subclass passes that same ListClass to TZqBase, so listClass() of
    // the result equals the argument. readListValue compares it with the field's list class before
    // keeping the list.
    switch (listClass) {
    case ListClass::Base: return std::make_unique<TZqBase>();
    case ListClass::TGcClass: return std::make_unique<TGcClass>();
    case ListClass::TJdClass: return std::make_unique<TJdClass>();
    case ListClass::TLayerClass: return std::make_unique<TLayerClass>();
    case ListClass::TGjBhClass: return std::make_unique<TGjBhClass>();
    case ListClass::TGjClass: return std::make_unique<TGjClass>();
    case ListClass::TGcDeClass: return std::make_unique<TGcDeClass>();
    case ListClass::TGraphClass: return std::make_unique<TGraphClass>();
    case ListClass::TJssClass: return std::make_unique<TJssClass>();
    case ListClass::TSysDeClass: return std::make_unique<TSysDeClass>();
    case ListClass::TSubDrawClass: return std::make_unique<TSubDrawClass>();
    case ListClass::TConDrawClass: return std::make_unique<TConDrawClass>();
    case ListClass::TDeSubJssClass: return std::make_unique<TDeSubJssClass>();
    case ListClass::TGrDeJssClass: return std::make_unique<TGrDeJssClass>();
    }
    return std::make_unique<TZqBase>();
}

} // namespace impora
