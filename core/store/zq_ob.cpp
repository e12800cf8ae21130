/*
 * Describes the base object class once, in a function-local static, and builds copies through the
 * registry. CopyScalarProps moves the scalar properties. CopySelf adds a new list for each list
 * property and fills it with recursive copies.
 */
#include "core/store/zq_ob.h"

#include "core/store/store_error.h"
#include "core/store/zq_list.h"
#include "core/store/zq_registry.h"

TZqOb::TZqOb() = default;
TZqOb::~TZqOb() = default;

const TZqClass& TZqOb::StaticClass()
{
    static const TZqClass description("TZqOb", nullptr, &zq::Create<TZqOb>, {zq::Prop<&TZqOb::Mc>("Mc")});
    return description;
}

const TZqClass& TZqOb::ClassType() const { return StaticClass(); }

TZqOb* TZqOb::New() const { return ClassType().NewInstance(); }

void CopyScalarProps(const TZqOb& from, TZqOb& to)
{
    for (const TZqProp& p : from.ClassType().Props()) {
        switch (p.Kind) {
        case TZqPropKind::Text: p.SetText(to, p.GetText(from)); break;
        case TZqPropKind::Integer:
        case TZqPropKind::Enumeration: p.SetInt(to, p.GetInt(from)); break;
        case TZqPropKind::Float: p.SetFloat(to, p.GetFloat(from)); break;
        case TZqPropKind::ListRef:
        case TZqPropKind::Set: break;
        }
    }
}

// The registered class of an object; a class registered under the name of another is not the object's.
const TZqClass& RegisteredClassOf(const TZqOb& ob)
{
    const TZqClass& cls = GetZqClass(ob.ClassType().Name());
    // Classes are compared by address, so a different class registered under the same name (names
    // match without case) is refused.
    if (&cls != &ob.ClassType())
        throw StoreError(TStoreErrorKind::ClassNotFound, "未登记的对象类：" + ob.ClassType().Name());
    return cls;
}

TZqOb* TZqOb::CopySelf() const
{
    const TZqClass& cls = RegisteredClassOf(*this);
    // The copy is held in a unique_ptr so that a throw from a nested copy frees the partly built
    // copy and its lists.
    std::unique_ptr<TZqOb> copy(cls.NewInstance());
    CopyScalarProps(*this, *copy);
    // The properties are taken from the copy's class, which RegisteredClassOf has shown to be the
    // same description as this object's.
    for (const TZqProp& p : copy->ClassType().Props()) {
        if (p.Kind != TZqPropKind::ListRef)
            continue;
        tzqlist* target = p.MakeList(*copy);
        if (const tzqlist* source = p.GetList(*this))
            for (int i = 0; i < source->Count(); ++i)
                target->AddOb(source->GetOb(i)->CopySelf());
    }
    return copy.release();
}
