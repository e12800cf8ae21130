/*
 * Converts a loaded 2002 tree into records. The information object at index 0 holds the sections,
 * and the layer names come from each section's layers in the index tree. The content is read from
 * the section's ".dat" file, loaded as a TLayerClass whose layer k takes name k. Each component
 * there becomes one ConvertedPart, and each quota in it a head row plus possible detail rows. A
 * missing or wrongly typed item throws DamagedTree, which only ConvertLegacyTree catches, so parts
 * converted before the damage stay in the result.
 */
#include "plugin/legacy/legacy_convert.h"

#include "core/text/number_format.h"
#include "plugin/legacy/jss_text.h"
#include "plugin/legacy/legacy_model.h"
#include "plugin/legacy/legacy_zip.h"

#include "core/text/cp936.h"

#include <optional>

namespace impora {

namespace {

// A tree that lacks what the conversion must take from it; the parts converted before stay.
struct DamagedTree {};

template <class T>
T& itemOf(const TZqBase* list, std::size_t index)
{
    // A null list and an item of another class both count as damage.
    T* item = list ? list->ItemAs<T>(index) : nullptr;
    if (!item)
        throw DamagedTree{};
    return *item;
}

std::size_t countOf(const TZqBase* list)
{
    // Unlike itemOf, a missing list simply counts as empty.
    return list ? list->Count() : 0;
}

// The name of a layer: the first component of its first component group.
std::string layerName(const TLayerOb& layer)
{
    // Throws DamagedTree when the layer has no group or the group has no component.
    const TGjBhOb& group = itemOf<TGjBhOb>(layer.SubHead.get(), 0);
    return itemOf<TGjOb>(group.Subhead.get(), 0).DrawName;
}

ConvertedRow headRow(const TGcDeOb& quota, const std::string& sectionKind)
{
    ConvertedRow row;
    row.Part = cp936::gbk("汇总");
    // Example: number "1-1" and name "挖土" give "1-1|挖土".
    row.Mc = quota.DEBH + "|" + quota.DEMC;
    row.DW = quota.DEDW;
    row.JG = quota.GCL;
    row.DeLb = GetDeLbByBh(quota.DEBH);
    // The section's library kind is used when the quota number tells none.
    if (row.DeLb.empty())
        row.DeLb = sectionKind;
    return row;
}

// Lines are gathered until one holds a result mark; with a single result the head row carries the
// expression, with several each result becomes a detail row and the head row sums them.
void convertQuota(const TGcDeOb& quota, const std::string& sectionKind, ConvertedPart& part)
{
    part.Rows.push_back(headRow(quota, sectionKind));
    // An index rather than a reference, because later push_backs may reallocate Rows.
    const std::size_t head = part.Rows.size() - 1;
    const TZqBase* lines = quota.JssHead.get();
    // This counts lines that hold a mark themselves, while the loop below tests the joined text.
    const bool oneResult = GetJssResultCount(lines) == 1;
    bool anyDetail = false;
    std::string expr, desc;
    for (std::size_t i = 0; i < countOf(lines); ++i) {
        const TJssOb& line = itemOf<TJssOb>(lines, i);
        expr += line.JSS;
        desc += line.JSSSM;
        // A line without a mark is joined with the next ones: "a+" followed by "b=3" gives
        // "a+b=3".
        if (!HasResultMark(expr))
            continue;
        // Here expr and desc are not cleared, so each later line appends to them and rewrites the
        // head row's Memo; Jss stays cut at the first mark.
        if (oneResult) {
            part.Rows[head].Memo = GetJssMemo(expr, desc);
            part.Rows[head].Jss = SplitJssName(expr).Expression;
            continue;
        }
        // A detail row keeps Part, DW and DeLb empty and JG at 0.
        ConvertedRow detail;
        JssParts split = SplitJssName(expr);
        detail.Mc = std::move(split.Name);
        detail.Jss = std::move(split.Expression);
        detail.Memo = GetJssMemo(expr, desc);
        part.Rows.push_back(std::move(detail));
        anyDetail = true;
        // Cleared so the next result starts from its own lines.
        expr.clear();
        desc.clear();
    }
    if (oneResult)
        part.Rows[head].Part.clear();
    // Without any expression the 2002 quantity would be lost at the next recomputation: keep it as text.
    if (!anyDetail && part.Rows[head].Jss.empty()) {
        part.Rows[head].Part.clear();
        part.Rows[head].Jss = numtext::FloatToStr(quota.GCL);
    }
}

void convertComponent(const TGjOb& component, const std::string& name, const std::string& sectionKind,
                      std::vector<ConvertedPart>& parts)
{
    // Every component gives a part, even one without quotas.
    parts.push_back(ConvertedPart{name, {}});
    const TZqBase* quotas = component.SubDehead.get();
    for (std::size_t i = 0; i < countOf(quotas); ++i)
        convertQuota(itemOf<TGcDeOb>(quotas, i), sectionKind, parts.back());
}

std::optional<std::string> sectionFile(const std::string& folder, const std::string& gdName)
{
    // The section name is code page 936; a name that cannot be turned into UTF-8 gives no file,
    // and the section is skipped.
    const auto utf8 = cp936::toUtf8(gdName);
    if (!utf8)
        return std::nullopt;
    return FindFileNoCase(folder, *utf8 + ".dat");
}

void convertSection(const TJDOb& section, const std::string& folder, std::vector<ConvertedPart>& parts)
{
    const std::string kind = GetDeLbByDek(section.DEK);
    const TZqBase* layers = section.SubHead.get();
    // A section without a layer list is skipped and is not damage.
    if (!layers)
        return;
    std::vector<std::string> names;
    // Names are read from the index tree before the ".dat" is loaded, so a damaged layer there
    // throws before any file is read.
    for (std::size_t k = 0; k < layers->Count(); ++k)
        names.push_back(layerName(itemOf<TLayerOb>(layers, k)));

    const auto path = sectionFile(folder, section.GdName);
    TLayerClass loaded;
    // A missing file, a failed load or an empty one skips the section without a status change.
    if (!path || !loaded.LoadFromFile(*path) || loaded.Count() == 0)
        return;
    for (std::size_t k = 0; k < names.size(); ++k) {
        // Layer k of the ".dat" is paired with name k of the index; if the file holds fewer layers
        // than the names, itemOf throws DamagedTree.
        const TLayerOb& layer = itemOf<TLayerOb>(&loaded, k);
        for (std::size_t g = 0; g < countOf(layer.SubHead.get()); ++g) {
            const TGjBhOb& group = itemOf<TGjBhOb>(layer.SubHead.get(), g);
            for (std::size_t c = 0; c < countOf(group.Subhead.get()); ++c)
                convertComponent(itemOf<TGjOb>(group.Subhead.get(), c), names[k], kind, parts);
        }
    }
}

} // namespace

ConvertResult ConvertLegacyTree(const TZqBase& tree, const std::string& folder)
{
    ConvertResult result;
    // An empty tree gives NothingToConvert with HasInfo false.
    if (tree.Count() == 0)
        return result;
    const auto* info = tree.ItemAs<TInfoOb>(0);
    // A first item of another class is damage before any information is taken, so HasInfo stays
    // false.
    if (!info) {
        result.Status = ConvertStatus::Damaged;
        return result;
    }
    // Without a section list there is nothing to convert and the attributes are not taken.
    if (!info->SubHead)
        return result;
    ConvertedProject& project = result.Project;
    // Set before the sections are walked, so a Damaged result still carries the attributes and the
    // earlier parts; an empty section list gives Converted with no parts.
    project.HasInfo = true;
    project.ProjectName = info->GCMC;
    project.Attributes.BZDW = info->BZDW;
    project.Attributes.BZR = info->BZR;
    project.Attributes.JSDW = info->JSDW;
    project.Attributes.DYRQ = info->DYRQ;
    project.Attributes.BZLB = info->BZLB;
    result.Status = ConvertStatus::Converted;
    try {
        for (std::size_t s = 0; s < info->SubHead->Count(); ++s)
            convertSection(itemOf<TJDOb>(info->SubHead.get(), s), folder, project.Parts);
    } catch (const DamagedTree&) {
        result.Status = ConvertStatus::Damaged;
    }
    return result;
}

} // namespace impora
