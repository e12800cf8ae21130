#pragma once
// Run-time description of persistent classes: what the object store knows of a model class. A class
// lists its stored properties in a fixed order (allProps): the inherited Mc first, then the properties of
// each base, then its own, in declaration order. The store reads and writes objects only through these
// descriptions.
//
// Declaring a persistent class (the kind of each property follows from its C++ type):
//
//   // header
//   class TPartOb : public TZqOb {
//       ZQ_CLASS(TPartOb)
//   public:
//       bool IsRefer = false;                  // Boolean: enumeration False/True
//       std::unique_ptr<TGGList> GGList;       // reference to a list (absent while null)
//       std::unique_ptr<THZList> HZList;
//   };
//   // source file (this also gives the class its out-of-line virtual)
//   ZQ_DEFINE_CLASS(TPartOb, TZqOb, ZQ_PROP(IsRefer), ZQ_PROP(GGList), ZQ_PROP(HZList))
//
// List the properties in ZQ_DEFINE_CLASS in the order the file format stores them; leave out Mc and the
// base's properties, which come first by themselves. Member types and their kinds:
//   std::string -> text (code page 936)         std::int32_t / int -> integer
//   double, float, long double -> floating point (dates: days since 1899-12-30)
//   bool -> enumeration False/True              TZqSet -> set (its member bits)
//   std::unique_ptr<L>, L a tzqlist class -> list reference; loading and copying create an L there
//   other enumerations: ZQ_ENUM_PROP(Field, "elem0", "elem1", ...) on an enum or integer member
// Any other member type fails to compile. Give every member its empty value in the class (texts empty,
// numbers 0, false, lists absent): the store relies on a new instance being empty.
//
// A typed list class adds operations only:
//   class TGGList : public tzqlist {
//   public:
//       ~TGGList() override;                                  // defined in the source file
//       TGGOb* GetObject(int index) const { return GetObAs<TGGOb>(index); }
//   };
// Items come from files, so a list may hold objects of another class than expected: reach items through
// GetObAs<T>, which gives nothing for an object of another class, never through a static_cast.
// Register the classes that files may name with RegisterZqClass (zq_registry.h).

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

class TZqOb;
class tzqlist;

// The kinds of stored properties; the values are the type codes of the file format.
enum class TZqPropKind : std::int32_t { Text = 1, Integer = 2, Float = 3, Enumeration = 4, ListRef = 5, Set = 6 };

// A set property: bit i is set when element i is a member.
struct TZqSet {
    std::int32_t Bits = 0;
    friend bool operator==(TZqSet, TZqSet) = default;
};

// One stored property and how to reach it on an instance of its class (or a class derived from it).
// Only the accessors of the property's kind are set.
struct TZqProp {
    std::string Name;
    TZqPropKind Kind = TZqPropKind::Text;
    std::vector<std::string> EnumNames; // enumeration elements by ordinal

    const std::string& (*GetText)(const TZqOb&) = nullptr;
    void (*SetText)(TZqOb&, std::string_view) = nullptr;
    std::int32_t (*GetInt)(const TZqOb&) = nullptr; // integer, enumeration ordinal, set bits
    void (*SetInt)(TZqOb&, std::int32_t) = nullptr;
    double (*GetFloat)(const TZqOb&) = nullptr;
    bool (*SetFloat)(TZqOb&, double) = nullptr; // false (value left as it was) when it does not fit
    tzqlist* (*GetList)(const TZqOb&) = nullptr;
    // A new empty list of the declared list class, held by the property in place of the one before
    // (which is freed); returns it.
    tzqlist* (*MakeList)(TZqOb&) = nullptr;
    void (*DropList)(TZqOb&) = nullptr; // frees the held list, leaving none

    // Ordinal of an element name (ASCII letters compared without case); -1 when unknown.
    int FindEnum(std::string_view name) const;
};

class TZqClass {
public:
    TZqClass(std::string name, const TZqClass* base, TZqOb* (*create)(), std::vector<TZqProp> ownProps);
    TZqClass(const TZqClass&) = delete;
    TZqClass& operator=(const TZqClass&) = delete;

    const std::string& Name() const { return name_; }
    const TZqClass* Base() const { return base_; }
    // allProps: Mc, the bases' properties, then the class's own, in declaration order.
    const std::vector<TZqProp>& Props() const { return props_; }
    // A new empty instance; the caller owns it.
    TZqOb* NewInstance() const { return create_(); }
    bool InheritsFrom(const TZqClass& other) const;
    // Property by name, ASCII letters compared without case; nothing when the class has none.
    const TZqProp* FindProp(std::string_view name) const;
    int PropIndex(std::string_view name) const; // -1 when none

private:
    std::string name_;
    const TZqClass* base_;
    TZqOb* (*create_)();
    std::vector<TZqProp> props_;
};

namespace zq {

template <class M> struct MemberOf;
template <class C, class T> struct MemberOf<T C::*> {
    using Class = C;
    using Type = T;
};

template <class T> struct HeldList : std::false_type {};
template <class L> struct HeldList<std::unique_ptr<L>> : std::true_type {
    using List = L;
};

template <class> inline constexpr bool unsupportedMember = false;

// Default-initialised: every member has its empty value in the class, so no zero-fill is needed first.
template <class C> TZqOb* Create() { return new C; }

// The description of the data member M under the stored name `name`; its kind follows from its type.
template <auto M> TZqProp Prop(const char* name)
{
    using C = typename MemberOf<decltype(M)>::Class;
    using T = typename MemberOf<decltype(M)>::Type;
    TZqProp p;
    p.Name = name;
    if constexpr (std::is_same_v<T, std::string>) {
        p.Kind = TZqPropKind::Text;
        p.GetText = [](const TZqOb& o) -> const std::string& { return static_cast<const C&>(o).*M; };
        p.SetText = [](TZqOb& o, std::string_view v) { (static_cast<C&>(o).*M).assign(v); };
    } else if constexpr (std::is_same_v<T, bool>) {
        p.Kind = TZqPropKind::Enumeration;
        p.EnumNames = {"False", "True"};
        p.GetInt = [](const TZqOb& o) -> std::int32_t { return (static_cast<const C&>(o).*M) ? 1 : 0; };
        p.SetInt = [](TZqOb& o, std::int32_t v) { static_cast<C&>(o).*M = v != 0; };
    } else if constexpr (std::is_same_v<T, std::int32_t>) {
        p.Kind = TZqPropKind::Integer;
        p.GetInt = [](const TZqOb& o) -> std::int32_t { return static_cast<const C&>(o).*M; };
        p.SetInt = [](TZqOb& o, std::int32_t v) { static_cast<C&>(o).*M = v; };
    } else if constexpr (std::is_floating_point_v<T>) {
        p.Kind = TZqPropKind::Float;
        p.GetFloat = [](const TZqOb& o) -> double { return static_cast<double>(static_cast<const C&>(o).*M); };
        p.SetFloat = [](TZqOb& o, double v) -> bool {
            if constexpr (sizeof(T) < sizeof(double)) {
                const double limit = static_cast<double>(std::numeric_limits<T>::max());
                if (v > limit || v < -limit)
                    return false;
            }
            static_cast<C&>(o).*M = static_cast<T>(v);
            return true;
        };
    } else if constexpr (std::is_same_v<T, TZqSet>) {
        p.Kind = TZqPropKind::Set;
        p.GetInt = [](const TZqOb& o) -> std::int32_t { return (static_cast<const C&>(o).*M).Bits; };
        p.SetInt = [](TZqOb& o, std::int32_t v) { (static_cast<C&>(o).*M).Bits = v; };
    } else if constexpr (HeldList<T>::value) {
        using L = typename HeldList<T>::List;
        static_assert(std::is_base_of_v<tzqlist, L>, "a held list must be a tzqlist class");
        p.Kind = TZqPropKind::ListRef;
        p.GetList = [](const TZqOb& o) -> tzqlist* { return (static_cast<const C&>(o).*M).get(); };
        p.MakeList = [](TZqOb& o) -> tzqlist* {
            auto& held = static_cast<C&>(o).*M;
            held = std::make_unique<L>();
            return held.get();
        };
        p.DropList = [](TZqOb& o) { (static_cast<C&>(o).*M).reset(); };
    } else {
        static_assert(unsupportedMember<T>, "stored properties are std::string, int32, floating point, bool, "
                                            "TZqSet or std::unique_ptr of a list; use EnumProp for enumerations");
    }
    return p;
}

// An enumeration member (an enum type or an integer) with its element names by ordinal.
template <auto M> TZqProp EnumProp(const char* name, std::initializer_list<const char*> elements)
{
    using C = typename MemberOf<decltype(M)>::Class;
    using T = typename MemberOf<decltype(M)>::Type;
    static_assert(std::is_enum_v<T> || std::is_integral_v<T>, "an enumeration property needs an enum or integer");
    TZqProp p;
    p.Name = name;
    p.Kind = TZqPropKind::Enumeration;
    for (const char* e : elements)
        p.EnumNames.emplace_back(e);
    p.GetInt = [](const TZqOb& o) -> std::int32_t { return static_cast<std::int32_t>(static_cast<const C&>(o).*M); };
    p.SetInt = [](TZqOb& o, std::int32_t v) { static_cast<C&>(o).*M = static_cast<T>(v); };
    return p;
}

} // namespace zq

// In the class body: declares the class description and the out-of-line virtual that returns it.
#define ZQ_CLASS(Cls)                                                                                            \
public:                                                                                                          \
    static const TZqClass& StaticClass();                                                                        \
    const TZqClass& ClassType() const override;                                                                  \
                                                                                                                 \
private:

// In one source file: the description of Cls (derived from Base) with its own properties in stored order.
#define ZQ_DEFINE_CLASS(Cls, Base, ...)                                                                          \
    const TZqClass& Cls::StaticClass()                                                                           \
    {                                                                                                            \
        using Self [[maybe_unused]] = Cls;                                                                       \
        static const TZqClass description(#Cls, &Base::StaticClass(), &::zq::Create<Cls>, {__VA_ARGS__});        \
        return description;                                                                                      \
    }                                                                                                            \
    const TZqClass& Cls::ClassType() const { return StaticClass(); }

// One property inside ZQ_DEFINE_CLASS; the stored name is the member's name.
#define ZQ_PROP(Field) ::zq::Prop<&Self::Field>(#Field)
#define ZQ_ENUM_PROP(Field, ...) ::zq::EnumProp<&Self::Field>(#Field, {__VA_ARGS__})
