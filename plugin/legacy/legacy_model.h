/*
 * Declares the item classes the legacy reader creates when FindLegacyClass resolves the class name
 * in a list block's header, each holding the fields a stream can fill. For each stored field name
 * the reader asks the object's ClassInfo for a property and writes the value only when its kind
 * matches: texts to strings, float values to doubles, ordinals to integers and Booleans,
 * enumeration names to integer or Boolean fields. Nested list blocks go to the unique_ptr<TZqBase>
 * fields. A field the stream omits, or gives with another kind, keeps its default.
 */
#pragma once
// The item classes of the 2002 edition with their stored fields, and the registry that creates them by
// name. Texts are code page 936 bytes; list fields own their lists.

#include "plugin/legacy/zq_base.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace impora {

// An enumerated field stores the position of the stored name among these values, matched without
// regard to letter case; a name not listed throws LegacyReadError.
extern const EnumType TVarType;     // vtNormal, vtRation
extern const EnumType TDrawingsort; // SpNone ... SpGrid
extern const EnumType TPenStyle;    // the pen styles of the 2002 edition's class library

// Registered item classes, looked up without regard to letter case; nothing for an unknown name.
const ClassInfo* FindLegacyClass(std::string_view name);

// Each class gets one static ClassInfo shared by all its objects; readValue resolves stored field
// names through classInfo(), so a stored field it does not name is read and discarded.
#define IMPORA_LEGACY_CLASS(Name)                                                                                 \
    static const ClassInfo info;                                                                                  \
    const ClassInfo& classInfo() const override { return info; }

class TInfoOb : public TZqObject {
public:
    IMPORA_LEGACY_CLASS(TInfoOb)
    std::string GCMC, GCLB, JSDW, SJDW, BZDW, JGZS, BZR, BZLB;
    double BZRQ = 0, DYRQ = 0, JZMJ = 0;
    std::string Password;
    // A nested block read under a TInfoOb becomes a TJdClass list, and lands here only when that
    // matches the property's list class; otherwise it is read and dropped.
    std::unique_ptr<TZqBase> SubHead;
};

class TJDOb : public TZqObject {
public:
    IMPORA_LEGACY_CLASS(TJDOb)
    std::string GdName, DEK;
    std::unique_ptr<TZqBase> SubHead;
    // Set from an ordinal, where any nonzero value gives true, or from the names "True" and
    // "False"; any other name throws.
    bool Copyed = false;
};

class TLayerOb : public TZqObject {
public:
    IMPORA_LEGACY_CLASS(TLayerOb)
    std::string DrawName;
    double Mj = 0;
    std::int32_t XTCS = 0;
    std::unique_ptr<TZqBase> SubHead;
};

class TGjBhOb : public TZqObject {
public:
    IMPORA_LEGACY_CLASS(TGjBhOb)
    std::string DrawName;
    std::unique_ptr<TZqBase> Subhead;
};

class TGjOb : public TZqObject {
public:
    IMPORA_LEGACY_CLASS(TGjOb)
    bool Copyed = false;
    std::string DrawName;
    std::int32_t LbBh = 0, GjBh = 0;
    // A nested block under a TGjOb becomes a TGcDeClass list when its items are TGcDeOb, and a
    // TGraphClass list otherwise. Each field keeps only a list of the class its property names.
    std::unique_ptr<TZqBase> SubDehead, SubGrHead;
};

class TGcDeOb : public TZqObject {
public:
    IMPORA_LEGACY_CLASS(TGcDeOb)
    std::string DEBH, DEMC, DEDW;
    double DEDJ = 0;
    std::string DEFL;
    double GCL = 0, JCL = 0;
    std::string SsLx;
    // Nested blocks under a TGcDeOb become TJssClass lists.
    std::unique_ptr<TZqBase> JssHead;
};

class TJssOb : public TZqObject {
public:
    IMPORA_LEGACY_CLASS(TJssOb)
    std::string JSS, JSSSM;
};

class TGraphOb : public TZqObject {
public:
    IMPORA_LEGACY_CLASS(TGraphOb)
    std::string BLMC, BLZ;
    std::int32_t BLLB = 0;
};

class TDeIndexOb : public TZqObject {
public:
    IMPORA_LEGACY_CLASS(TDeIndexOb)
    std::string ID, DEKMC;
    std::unique_ptr<TZqBase> SubHead;
};

class TSubDrawOb : public TZqObject {
public:
    IMPORA_LEGACY_CLASS(TSubDrawOb)
    std::string DrawName;
    std::unique_ptr<TZqBase> conhead;
    std::int32_t GjBh = 0;
};

class TZqDrawOb : public TZqObject {
public:
    IMPORA_LEGACY_CLASS(TZqDrawOb)
    std::int32_t Id = 0, PenColor = 0, PenStyle = 0, PenWidth = 0;
    std::int32_t SxyX = 0, SxyY = 0, ExyX = 0, ExyY = 0;
    double Dou1 = 0, Dou2 = 0;
    std::string Str1, Str2, Str3;
    bool IsASel = false;
    std::int32_t BLLB = 0;
    std::unique_ptr<TZqBase> subhead;
};

class TSubJssOb : public TZqObject {
public:
    IMPORA_LEGACY_CLASS(TSubJssOb)
    std::string Field1, Field2;
};

class TGrDeJssOb : public TZqObject {
public:
    IMPORA_LEGACY_CLASS(TGrDeJssOb)
    std::string Field1, Field2;
    bool HasFun = false;
    std::string Fun;
};

class TOneDeOb : public TZqObject {
public:
    IMPORA_LEGACY_CLASS(TOneDeOb)
    std::string DEBH, DEMC, DEDW;
    double DEDJ = 0, GCL = 0;
};

class TZqLayerObject : public TZqObject {
public:
    IMPORA_LEGACY_CLASS(TZqLayerObject)
    std::string MC;
    double MJ = 0;
    std::int32_t XTCS = 0;
};

class TGrIndexOb : public TZqObject {
public:
    IMPORA_LEGACY_CLASS(TGrIndexOb)
    std::string Name;
    std::int32_t id = 0;
};

#undef IMPORA_LEGACY_CLASS

} // namespace impora
