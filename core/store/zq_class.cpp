/*
 * Lookups over class descriptions: the constructor copies the base's full property list and
 * appends the class's own, so inherited properties keep their positions and come first. Name
 * lookups compare ASCII letters without case.
 */
#include "core/store/zq_class.h"

#include "core/text/cp936.h"

int TZqProp::FindEnum(std::string_view name) const
{
    // Files spell the elements as the class does, so an exact match usually settles it without folding.
    for (std::size_t i = 0; i < EnumNames.size(); ++i)
        if (EnumNames[i].size() == name.size() && (EnumNames[i] == name || cp936::sameTextAscii(EnumNames[i], name)))
            return static_cast<int>(i);
    return -1;
}

TZqClass::TZqClass(std::string name, const TZqClass* base, TZqOb* (*create)(), std::vector<TZqProp> ownProps)
    : name_(std::move(name)), base_(base), create_(create)
{
    if (base_)
        props_ = base_->props_;
    for (auto& p : ownProps)
        props_.push_back(std::move(p));
}

bool TZqClass::InheritsFrom(const TZqClass& other) const
{
    // The class itself counts, because the walk starts at this.
    for (const TZqClass* c = this; c; c = c->base_)
        if (c == &other)
            return true;
    return false;
}

int TZqClass::PropIndex(std::string_view name) const
{
    // The first match wins, so a base property hides a same-named one added later.
    for (std::size_t i = 0; i < props_.size(); ++i)
        if (cp936::sameTextAscii(props_[i].Name, name))
            return static_cast<int>(i);
    return -1;
}

const TZqProp* TZqClass::FindProp(std::string_view name) const
{
    const int i = PropIndex(name);
    return i < 0 ? nullptr : &props_[static_cast<std::size_t>(i)];
}
