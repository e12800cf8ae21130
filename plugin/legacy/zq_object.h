#pragma once
// The 2002 edition's persistent objects: each class publishes a table of its stored fields, and the
// stream reader sets fields through that table by name. This registry is the plug-in's own; it never
// meets the host's classes.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace impora {

class TZqBase;
class TZqObject;

// The list classes of the 2002 model; each chooses the item class name a new list starts with.
enum class ListClass {
    Base, TGcClass, TJdClass, TLayerClass, TGjBhClass, TGjClass, TGcDeClass, TGraphClass, TJssClass,
    TSysDeClass, TSubDrawClass, TConDrawClass, TDeSubJssClass, TGrDeJssClass
};

enum class PropKind { Text, Integer, Boolean, Float, Enum, List };

struct EnumType {
    std::string_view name;
    std::span<const std::string_view> values; // by ordinal
};

struct PropertyInfo {
    std::string_view name;
    PropKind kind;
    void* (*field)(TZqObject&);      // the member behind the property, of the type its kind names
    const EnumType* enumType = nullptr; // Enum
    ListClass listClass = ListClass::Base; // List: the only list class the property accepts
};

struct ClassInfo {
    std::string_view name;
    std::unique_ptr<TZqObject> (*create)();
    std::span<const PropertyInfo> properties;

    // Letter case is ignored, as in the files.
    const PropertyInfo* findProperty(std::string_view propertyName) const;
};

class TZqObject {
public:
    virtual ~TZqObject() = default;
    virtual const ClassInfo& classInfo() const = 0;
};

namespace prop {

template <class T, auto Member>
void* fieldOf(TZqObject& object)
{
    return &(static_cast<T&>(object).*Member);
}

template <class T, auto Member, class Expected>
constexpr bool memberIs = std::is_same_v<std::remove_cvref_t<decltype(std::declval<T&>().*Member)>, Expected>;

// Text fields hold code page 936 bytes (wide texts of the 2002 edition included).
template <class T, auto Member>
constexpr PropertyInfo text(std::string_view name)
{
    static_assert(memberIs<T, Member, std::string>);
    return {name, PropKind::Text, &fieldOf<T, Member>};
}

template <class T, auto Member>
constexpr PropertyInfo integer(std::string_view name)
{
    static_assert(memberIs<T, Member, std::int32_t>);
    return {name, PropKind::Integer, &fieldOf<T, Member>};
}

template <class T, auto Member>
constexpr PropertyInfo boolean(std::string_view name)
{
    static_assert(memberIs<T, Member, bool>);
    return {name, PropKind::Boolean, &fieldOf<T, Member>};
}

// Doubles and date-times alike.
template <class T, auto Member>
constexpr PropertyInfo real(std::string_view name)
{
    static_assert(memberIs<T, Member, double>);
    return {name, PropKind::Float, &fieldOf<T, Member>};
}

template <class T, auto Member>
constexpr PropertyInfo enumeration(std::string_view name, const EnumType& type)
{
    static_assert(memberIs<T, Member, std::int32_t>);
    return {name, PropKind::Enum, &fieldOf<T, Member>, &type};
}

template <class T, auto Member>
constexpr PropertyInfo list(std::string_view name, ListClass listClass)
{
    static_assert(memberIs<T, Member, std::unique_ptr<TZqBase>>);
    return {name, PropKind::List, &fieldOf<T, Member>, nullptr, listClass};
}

} // namespace prop

template <class T>
std::unique_ptr<TZqObject> createObject()
{
    return std::make_unique<T>();
}

} // namespace impora
