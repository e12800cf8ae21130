/*
 * Describes the 2002 object classes for lookup by name. Each class has a table of named
 * properties, each bound to a member with its kind (text, real, integer, boolean, enumeration over
 * a named list, or a list of a given list class), together with a factory. FindLegacyClass finds a
 * class description by its name and ClassInfo::findProperty finds a property within it. Both
 * compare names ignoring ASCII case, so spellings such as "SubHead", "Subhead" and "subhead" in
 * the tables all match the same way.
 */
#include "plugin/legacy/legacy_model.h"

#include "core/text/cp936.h"

#include <array>

namespace impora {

namespace {

// Names of the three enumeration types, handed to the EnumType objects defined below.
constexpr std::string_view kVarTypeNames[] = {"vtNormal", "vtRation"};
constexpr std::string_view kDrawingsortNames[] = {"SpNone", "SpEdge",      "SpLine",   "SpArc",     "SpSign",
                                                  "SpRect", "SpRoundRect", "SpCircle", "SpEllipse", "SpSquare",
                                                  "SpText", "SpVar",       "SpGrid"};
constexpr std::string_view kPenStyleNames[] = {"psSolid", "psDash",        "psDot",       "psDashDot",
                                               "psDashDotDot", "psClear", "psInsideFrame"};

using namespace prop;

// The project information: SubHead holds the sections, as TJdClass lists.
constexpr PropertyInfo kInfoProps[] = {
    text<TInfoOb, &TInfoOb::GCMC>("GCMC"),     text<TInfoOb, &TInfoOb::GCLB>("GCLB"),
    text<TInfoOb, &TInfoOb::JSDW>("JSDW"),     text<TInfoOb, &TInfoOb::SJDW>("SJDW"),
    text<TInfoOb, &TInfoOb::BZDW>("BZDW"),     text<TInfoOb, &TInfoOb::JGZS>("JGZS"),
    text<TInfoOb, &TInfoOb::BZR>("BZR"),       text<TInfoOb, &TInfoOb::BZLB>("BZLB"),
    real<TInfoOb, &TInfoOb::BZRQ>("BZRQ"),     real<TInfoOb, &TInfoOb::DYRQ>("DYRQ"),
    real<TInfoOb, &TInfoOb::JZMJ>("JZMJ"),     text<TInfoOb, &TInfoOb::Password>("Password"),
    list<TInfoOb, &TInfoOb::SubHead>("SubHead", ListClass::TJdClass),
};

// A section: GdName names its ".dat" file and DEK is the library name from which the conversion
// tells the kind.
constexpr PropertyInfo kJdProps[] = {
    text<TJDOb, &TJDOb::GdName>("GdName"),
    text<TJDOb, &TJDOb::DEK>("DEK"),
    list<TJDOb, &TJDOb::SubHead>("SubHead", ListClass::TLayerClass),
    boolean<TJDOb, &TJDOb::Copyed>("Copyed"),
};

// A layer, whose SubHead holds component groups.
constexpr PropertyInfo kLayerProps[] = {
    text<TLayerOb, &TLayerOb::DrawName>("DrawName"),
    real<TLayerOb, &TLayerOb::Mj>("Mj"),
    integer<TLayerOb, &TLayerOb::XTCS>("XTCS"),
    list<TLayerOb, &TLayerOb::SubHead>("SubHead", ListClass::TGjBhClass),
};

constexpr PropertyInfo kGjBhProps[] = {
    text<TGjBhOb, &TGjBhOb::DrawName>("DrawName"),
    list<TGjBhOb, &TGjBhOb::Subhead>("Subhead", ListClass::TGjClass),
};

// A component: SubDehead holds its quotas and SubGrHead its graph objects.
constexpr PropertyInfo kGjProps[] = {
    boolean<TGjOb, &TGjOb::Copyed>("Copyed"),
    text<TGjOb, &TGjOb::DrawName>("DrawName"),
    integer<TGjOb, &TGjOb::LbBh>("LbBh"),
    integer<TGjOb, &TGjOb::GjBh>("GjBh"),
    list<TGjOb, &TGjOb::SubDehead>("SubDehead", ListClass::TGcDeClass),
    list<TGjOb, &TGjOb::SubGrHead>("SubGrHead", ListClass::TGraphClass),
};

// A quota: JssHead holds its expression lines.
constexpr PropertyInfo kGcDeProps[] = {
    text<TGcDeOb, &TGcDeOb::DEBH>("DEBH"), text<TGcDeOb, &TGcDeOb::DEMC>("DEMC"),
    text<TGcDeOb, &TGcDeOb::DEDW>("DEDW"), real<TGcDeOb, &TGcDeOb::DEDJ>("DEDJ"),
    text<TGcDeOb, &TGcDeOb::DEFL>("DEFL"), real<TGcDeOb, &TGcDeOb::GCL>("GCL"),
    real<TGcDeOb, &TGcDeOb::JCL>("JCL"),   text<TGcDeOb, &TGcDeOb::SsLx>("SsLx"),
    list<TGcDeOb, &TGcDeOb::JssHead>("JssHead", ListClass::TJssClass),
};

// An expression line: JSS is the expression text and JSSSM its description.
constexpr PropertyInfo kJssProps[] = {
    text<TJssOb, &TJssOb::JSS>("JSS"),
    text<TJssOb, &TJssOb::JSSSM>("JSSSM"),
};

// BLLB is read as an enumeration over the TVarType names.
constexpr PropertyInfo kGraphProps[] = {
    text<TGraphOb, &TGraphOb::BLMC>("BLMC"),
    text<TGraphOb, &TGraphOb::BLZ>("BLZ"),
    enumeration<TGraphOb, &TGraphOb::BLLB>("BLLB", TVarType),
};

constexpr PropertyInfo kDeIndexProps[] = {
    text<TDeIndexOb, &TDeIndexOb::ID>("ID"),
    text<TDeIndexOb, &TDeIndexOb::DEKMC>("DEKMC"),
    list<TDeIndexOb, &TDeIndexOb::SubHead>("SubHead", ListClass::TSysDeClass),
};

constexpr PropertyInfo kSubDrawProps[] = {
    text<TSubDrawOb, &TSubDrawOb::DrawName>("DrawName"),
    list<TSubDrawOb, &TSubDrawOb::conhead>("conhead", ListClass::TConDrawClass),
    integer<TSubDrawOb, &TSubDrawOb::GjBh>("GjBh"),
};

// Id and PenStyle are enumerations over TDrawingsort and TPenStyle, and BLLB over TVarType, like
// the graph object's.
constexpr PropertyInfo kZqDrawProps[] = {
    enumeration<TZqDrawOb, &TZqDrawOb::Id>("Id", TDrawingsort),
    integer<TZqDrawOb, &TZqDrawOb::PenColor>("PenColor"),
    enumeration<TZqDrawOb, &TZqDrawOb::PenStyle>("PenStyle", TPenStyle),
    integer<TZqDrawOb, &TZqDrawOb::PenWidth>("PenWidth"),
    integer<TZqDrawOb, &TZqDrawOb::SxyX>("SxyX"),
    integer<TZqDrawOb, &TZqDrawOb::SxyY>("SxyY"),
    integer<TZqDrawOb, &TZqDrawOb::ExyX>("ExyX"),
    integer<TZqDrawOb, &TZqDrawOb::ExyY>("ExyY"),
    real<TZqDrawOb, &TZqDrawOb::Dou1>("Dou1"),
    real<TZqDrawOb, &TZqDrawOb::Dou2>("Dou2"),
    text<TZqDrawOb, &TZqDrawOb::Str1>("Str1"),
    text<TZqDrawOb, &TZqDrawOb::Str2>("Str2"),
    text<TZqDrawOb, &TZqDrawOb::Str3>("Str3"),
    boolean<TZqDrawOb, &TZqDrawOb::IsASel>("IsASel"),
    enumeration<TZqDrawOb, &TZqDrawOb::BLLB>("BLLB", TVarType),
    list<TZqDrawOb, &TZqDrawOb::subhead>("subhead", ListClass::TGrDeJssClass),
};

constexpr PropertyInfo kSubJssProps[] = {
    text<TSubJssOb, &TSubJssOb::Field1>("Field1"),
    text<TSubJssOb, &TSubJssOb::Field2>("Field2"),
};

constexpr PropertyInfo kGrDeJssProps[] = {
    text<TGrDeJssOb, &TGrDeJssOb::Field1>("Field1"),
    text<TGrDeJssOb, &TGrDeJssOb::Field2>("Field2"),
    boolean<TGrDeJssOb, &TGrDeJssOb::HasFun>("HasFun"),
    text<TGrDeJssOb, &TGrDeJssOb::Fun>("Fun"),
};

constexpr PropertyInfo kOneDeProps[] = {
    text<TOneDeOb, &TOneDeOb::DEBH>("DEBH"), text<TOneDeOb, &TOneDeOb::DEMC>("DEMC"),
    text<TOneDeOb, &TOneDeOb::DEDW>("DEDW"), real<TOneDeOb, &TOneDeOb::DEDJ>("DEDJ"),
    real<TOneDeOb, &TOneDeOb::GCL>("GCL"),
};

constexpr PropertyInfo kZqLayerObjectProps[] = {
    text<TZqLayerObject, &TZqLayerObject::MC>("MC"),
    real<TZqLayerObject, &TZqLayerObject::MJ>("MJ"),
    integer<TZqLayerObject, &TZqLayerObject::XTCS>("XTCS"),
};

constexpr PropertyInfo kGrIndexProps[] = {
    text<TGrIndexOb, &TGrIndexOb::Name>("Name"),
    integer<TGrIndexOb, &TGrIndexOb::id>("id"),
};

} // namespace

// The enumeration types the tables refer to, each with its name and its list of value names.
const EnumType TVarType{"TVarType", kVarTypeNames};
const EnumType TDrawingsort{"TDrawingsort", kDrawingsortNames};
const EnumType TPenStyle{"TPenStyle", kPenStyleNames};

// Each class description holds the class name, a factory that makes a new object, and its property
// table.
const ClassInfo TInfoOb::info{"TInfoOb", &createObject<TInfoOb>, kInfoProps};
const ClassInfo TJDOb::info{"TJDOb", &createObject<TJDOb>, kJdProps};
const ClassInfo TLayerOb::info{"TLayerOb", &createObject<TLayerOb>, kLayerProps};
const ClassInfo TGjBhOb::info{"TGjBhOb", &createObject<TGjBhOb>, kGjBhProps};
const ClassInfo TGjOb::info{"TGjOb", &createObject<TGjOb>, kGjProps};
const ClassInfo TGcDeOb::info{"TGcDeOb", &createObject<TGcDeOb>, kGcDeProps};
const ClassInfo TJssOb::info{"TJssOb", &createObject<TJssOb>, kJssProps};
const ClassInfo TGraphOb::info{"TGraphOb", &createObject<TGraphOb>, kGraphProps};
const ClassInfo TDeIndexOb::info{"TDeIndexOb", &createObject<TDeIndexOb>, kDeIndexProps};
const ClassInfo TSubDrawOb::info{"TSubDrawOb", &createObject<TSubDrawOb>, kSubDrawProps};
const ClassInfo TZqDrawOb::info{"TZqDrawOb", &createObject<TZqDrawOb>, kZqDrawProps};
const ClassInfo TSubJssOb::info{"TSubJssOb", &createObject<TSubJssOb>, kSubJssProps};
const ClassInfo TGrDeJssOb::info{"TGrDeJssOb", &createObject<TGrDeJssOb>, kGrDeJssProps};
const ClassInfo TOneDeOb::info{"TOneDeOb", &createObject<TOneDeOb>, kOneDeProps};
const ClassInfo TZqLayerObject::info{"TZqLayerObject", &createObject<TZqLayerObject>, kZqLayerObjectProps};
const ClassInfo TGrIndexOb::info{"TGrIndexOb", &createObject<TGrIndexOb>, kGrIndexProps};

// A linear search in table order that returns the first match, or nullptr when the class has no
// such property.
const PropertyInfo* ClassInfo::findProperty(std::string_view propertyName) const
{
    for (const PropertyInfo& p : properties)
        if (cp936::sameTextAscii(p.name, propertyName))
            return &p;
    return nullptr;
}

const ClassInfo* FindLegacyClass(std::string_view name)
{
    // "TDeOb" is deliberately absent: the 2002 edition never registered it.
    static const std::array<const ClassInfo*, 16> registered = {
        &TSubJssOb::info, &TZqLayerObject::info, &TOneDeOb::info,  &TJssOb::info,     &TGraphOb::info,
        &TGrIndexOb::info, &TGrDeJssOb::info,    &TSubDrawOb::info, &TZqDrawOb::info, &TLayerOb::info,
        &TGjBhOb::info,    &TGjOb::info,         &TGcDeOb::info,    &TDeIndexOb::info, &TInfoOb::info,
        &TJDOb::info};
    // There are 16 entries, one for each class description defined above; the search is linear,
    // and an unknown name gives nullptr.
    for (const ClassInfo* info : registered)
        if (cp936::sameTextAscii(info->name, name))
            return info;
    return nullptr;
}

} // namespace impora
