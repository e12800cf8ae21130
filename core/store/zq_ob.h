#pragma once
// TZqOb: base of every persistent object. Its stored state is its described properties (zq_class.h);
// Mc, the object's name, is the first of every class. An object owns the lists its list properties hold,
// so deleting it frees its whole subtree.

#include "core/store/zq_class.h"

#include <string>
#include <string_view>

class TZqOb {
public:
    std::string Mc; // code page 936

    TZqOb();
    virtual ~TZqOb();
    TZqOb(const TZqOb&) = delete;
    TZqOb& operator=(const TZqOb&) = delete;

    static const TZqClass& StaticClass();
    virtual const TZqClass& ClassType() const;

    void SetMc(std::string_view mc) { Mc.assign(mc); }

    // A new empty instance of this object's class; the caller owns it.
    TZqOb* New() const;
    // Deep copy: texts, integers, floating point and enumerations copied; every list property of the copy
    // gets a new list (also when this object holds none) filled with copies of the held list's items;
    // sets and the attribute objects of held lists are not copied. Created through the registry:
    // StoreError (ClassNotFound) for an unregistered class. The caller owns the copy.
    TZqOb* CopySelf() const;
    // Frees the object with the lists it holds; nothing for no object.
    static void Free(TZqOb* ob) { delete ob; }

    template <class T> bool Is() const { return dynamic_cast<const T*>(this) != nullptr; }
};

// The registry's class of the object's name, which must be the object's own class; StoreError
// (ClassNotFound) otherwise.
const TZqClass& RegisteredClassOf(const TZqOb& ob);

// Copies the text, integer, floating-point and enumeration properties of `from` to `to` (same class).
void CopyScalarProps(const TZqOb& from, TZqOb& to);
