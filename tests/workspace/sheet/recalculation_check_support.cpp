// The project recalculated from nothing, and what the sheet shows or stores held against it.
#include "recalculation_model_support.h"

#include "workspace/sheet/line_text.h"

#include "core/globals/global_var.h"
#include "core/model/hz_build.h"
#include "core/model/hz_rows.h"
#include "core/model/item_eval.h"
#include "core/model/project_delimiters.h"
#include "core/model/variable_settle.h"
#include "core/text/cp936.h"
#include "core/text/res_format.h"
#include "core/view/tree_view.h"
#include "printing/reports/report_fields.h"
#include "tools/logic/total_part.h"

#include <array>
#include <bit>
#include <cstdio>

namespace sheet_test::recalc {
namespace {

// Turns GBK text into UTF-8 for the messages. The conversion is lossy, so bytes that do not
// convert cannot stop a message from being built.
std::string Utf8(const std::string& gbkText) { return cp936::toUtf8Lossy(gbkText); }

std::string Number(double value)
{
    char text[40];
    // Seventeen significant digits are enough to tell any two distinct doubles apart in a message.
    // Two results that differ only in their last bit therefore still print differently.
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

// Gives the word for an item's state in messages. A state outside the three known ones reads "?".
const char* StateName(int state)
{
    switch (state) {
    case gsNotEvaluated: return "not evaluated";
    case gsEvaluated: return "evaluated";
    case gsFailed: return "failed";
    default: return "?";
    }
}

std::string ResultText(const TGGOb& item)
{
    return Number(item.JG) + " " + StateName(item.State);
}

// The state colours an item's expression text; an expression of blanks has no text to colour, so its state
// shows nowhere (the sheet leaves such an item not evaluated where a recalculation finds it failed, and a
// summary head keeps whatever state it had before its expression was emptied). Only its result counts there.
bool SameOutcome(const TGGOb& shown, const TGGOb& fresh)
{
    // Results are compared bit for bit, not with ==. So 0.0 and -0.0 count as different, and a NaN
    // matches only a NaN with the same bits.
    if (std::bit_cast<std::uint64_t>(shown.JG) != std::bit_cast<std::uint64_t>(fresh.JG))
        return false;
    // The state is only compared when the shown item's expression is not blank.
    return shown.State == fresh.State || sheet::IsBlank(shown.Jss);
}

// A totals row as the grid shows it: name, unit and quantity.
using ShownRow = std::array<std::string, 3>;

std::string Text(const ShownRow& row) { return Utf8(row[0]) + " | " + Utf8(row[1]) + " | " + row[2]; }

// Builds each row's texts through HzRowsTexts with the current IsZtde and ResFormat globals. The
// quantity is therefore compared as formatted text, not as a number.
std::vector<ShownRow> RowsOf(const THZList& list)
{
    std::vector<ShownRow> rows;
    for (const THZRowTexts& texts : HzRowsTexts(list, IsZtde, ResFormat))
        rows.push_back({texts[hzcol::Name], texts[hzcol::Unit], texts[hzcol::Quantity]});
    return rows;
}

// Joins the rows as "[name | unit | qty; name | unit | qty]". An empty list gives "[]".
std::string Listed(const std::vector<ShownRow>& rows)
{
    std::string out;
    for (const ShownRow& row : rows)
        out += (out.empty() ? "" : "; ") + Text(row);
    return "[" + out + "]";
}

} // namespace

// Copies every part with CopyObject into a new list, keeping the part order. The reference part is
// found by identity and mapped to its copy. A fresh parser evaluates the copies and then settles
// the variables. The live project is only read.
Recalculated RecalculateFromNothing(const TAppList& project, const TPartOb* reference)
{
    Recalculated fresh;
    fresh.project = std::make_unique<TAppList>();
    for (int i = 0; i < project.Count(); ++i) {
        TPartOb* copy = project.CopyObject(project.GetObject(i));
        fresh.project->AddOb(copy);
        // The "&& reference" test stops a null entry from being taken as the reference when no
        // reference was given. In that case fresh.reference keeps its default.
        if (project.GetObject(i) == reference && reference)
            fresh.reference = copy;
    }
    TZqParser parser;
    // Without an attribute object, the parser keeps its own delimiters.
    if (const TAppAttob* att = project.GetAttOb())
        CopyDelimiters(*att, parser);
    EvaluateProject(parser, fresh.project.get(), fresh.reference);
    SettleVariables(parser, fresh.project.get(), fresh.reference);
    return fresh;
}

// A part without an item list counts as holding zero items, so it matches a part whose list is
// empty. The first item whose outcome differs is reported, by its zero-based index, name,
// expression and both results.
std::optional<Mismatch> CompareItems(const std::string& check, const std::string& what, const TPartOb& shown,
                                     const TPartOb& fresh)
{
    const TGGList* a = shown.GetGgList();
    const TGGList* b = fresh.GetGgList();
    const int count = a ? a->Count() : 0;
    if (count != (b ? b->Count() : 0))
        return Mismatch{check, what + ": the copy has another number of items"};
    for (int i = 0; i < count; ++i) {
        const TGGOb& x = *a->GetObject(i);
        const TGGOb& y = *b->GetObject(i);
        if (!SameOutcome(x, y))
            return Mismatch{check, what + " item " + std::to_string(i) + " \"" + Utf8(x.Mc) + "\" = \"" + Utf8(x.Jss) +
                                       "\": " + ResultText(x) + ", recalculated " + ResultText(y)};
    }
    return std::nullopt;
}

// Pairs the parts of the two projects by position. A part missing on either side is skipped, not
// reported. The first part with a mismatch ends the walk.
std::optional<Mismatch> CompareAllItems(const std::string& check, const TAppList& project, const Recalculated& fresh)
{
    for (int i = 0; i < project.Count(); ++i) {
        const TPartOb* part = project.GetObject(i);
        const TPartOb* copy = fresh.project->GetObject(i);
        if (!part || !copy)
            continue;
        if (auto m = CompareItems(check, "part " + std::to_string(i) + " \"" + Utf8(part->Mc) + "\"", *part, *copy))
            return m;
    }
    return std::nullopt;
}

std::optional<Mismatch> CompareTotalsGrid(const std::string& check, const view::GridModel& grid,
                                          const std::vector<const THZList*>& expected)
{
    // The expected lists are flattened in the order given. The comparison below is
    // order-sensitive, so a row in the wrong place counts as a mismatch.
    std::vector<ShownRow> want;
    for (const THZList* list : expected)
        for (ShownRow& row : RowsOf(*list))
            want.push_back(std::move(row));
    // A grid of no rows keeps one empty row under its header: rows of nothing are no rows.
    std::vector<ShownRow> shown;
    // Row 0 is the header, so reading starts at row 1.
    for (int r = 1; r < grid.rowCount(); ++r) {
        ShownRow row{grid.cell(hzcol::Name, r), grid.cell(hzcol::Unit, r), grid.cell(hzcol::Quantity, r)};
        if (!row[0].empty() || !row[1].empty() || !row[2].empty())
            shown.push_back(std::move(row));
    }
    if (shown == want)
        return std::nullopt;
    return Mismatch{check, "the grid shows " + Listed(shown) + ", recalculated " + Listed(want)};
}

// Only parts that store a totals list are checked. Each list is held against totals built afresh
// from the recalculated copy's items. A copy with no item list is compared against an empty list.
std::optional<Mismatch> CompareStoredTotals(const std::string& check, const TAppList& project,
                                            const Recalculated& fresh)
{
    for (int i = 0; i < project.Count(); ++i) {
        const TPartOb* part = project.GetObject(i);
        const TPartOb* copy = fresh.project->GetObject(i);
        if (!part || !copy || !part->GetHZList())
            continue;
        const TGGList* items = copy->GetGgList();
        const std::unique_ptr<THZList> built = items ? BuildTotals(*items, IsZtde) : std::make_unique<THZList>();
        if (!SameTotals(*part->GetHZList(), *built))
            return Mismatch{check, "part " + std::to_string(i) + " \"" + Utf8(part->Mc) + "\" stores " +
                                       Listed(RowsOf(*part->GetHZList())) + ", its items total " + Listed(RowsOf(*built))};
    }
    return std::nullopt;
}

// With no part given, this is the project page: every part's totals, in project order. With a
// part, only the part at the same position is taken. Merging applies only to a single part.
std::optional<Mismatch> CompareTotalsPage(const view::GridModel& grid, const TAppList& project, const TPartOb* part,
                                          bool merged, const Recalculated& fresh)
{
    // Owns the built lists, so the pointers in expected stay valid until CompareTotalsGrid has
    // read them.
    std::vector<std::unique_ptr<THZList>> built;
    std::vector<const THZList*> expected;
    for (int i = 0; i < fresh.project->Count(); ++i) {
        const TPartOb* copy = fresh.project->GetObject(i);
        if ((part && project.GetObject(i) != part) || !copy || !copy->GetGgList())
            continue;
        built.push_back(BuildTotals(*copy->GetGgList(), IsZtde));
        if (part && merged)
            MergeSameRows(*built.back());
        expected.push_back(built.back().get());
    }
    // For example, a null part is named "project totals page". A part with merged set is named
    // "merged totals page".
    const char* check = !part ? "project totals page" : merged ? "merged totals page" : "totals page";
    return CompareTotalsGrid(check, grid, expected);
}

// Loads the file into a separate list. It then checks, in order, that it loaded, the part count,
// the items, and the stored totals. The first failure is returned.
std::optional<Mismatch> CompareSavedFile(const std::string& file, const Recalculated& fresh)
{
    TAppList saved;
    if (!saved.LoadFromFile(file, false).Loaded)
        return Mismatch{"saved file", "the saved file does not load"};
    if (saved.Count() != fresh.project->Count())
        return Mismatch{"saved file", "the saved file holds another number of parts"};
    if (auto m = CompareAllItems("saved items", saved, fresh))
        return m;
    return CompareStoredTotals("saved totals", saved, fresh);
}

// Rebuilds the totals part from the recalculated project as it stood before the command. It uses a
// tree filled by FillTree, the built part's own name and the same merge choice. Only the name =
// expression pairs are compared as text, not the results. A build that returns nothing reads as
// "[]".
std::optional<Mismatch> CompareTotalsPart(const TPartOb& built, const Recalculated& before, bool merge)
{
    TMyCustomTreeView ticks;
    totalpart::FillTree(ticks, *before.project);
    const std::unique_ptr<TPartOb> want = totalpart::BuildTotalsPart(*before.project, ticks, built.Mc, {merge, false}, nullptr);
    auto listed = [](const TGGList* list) {
        std::string out;
        for (int i = 0; list && i < list->Count(); ++i)
            out += (i ? "; " : "") + Utf8(list->GetObject(i)->Mc) + " = " + Utf8(list->GetObject(i)->Jss);
        return "[" + out + "]";
    };
    const std::string shown = listed(built.GetGgList());
    const std::string wanted = listed(want ? want->GetGgList() : nullptr);
    if (shown != wanted)
        return Mismatch{"totals part", "built " + shown + ", from the recalculated items " + wanted};
    return std::nullopt;
}

std::optional<Mismatch> ComparePrinted(const std::vector<PrintedPart>& printed, const TAppList& project,
                                       const Recalculated& fresh)
{
    using printrows::DatasetKind;
    using printrows::FieldValue;
    // Each printed part is looked up in the recalculated project by its recorded index. An index
    // the project lacks is reported as a mismatch.
    for (const PrintedPart& p : printed) {
        const TPartOb* copy = fresh.project->GetObject(p.part);
        if (!copy)
            return Mismatch{"printed sheet", "a part was printed that the project does not hold"};
        const std::string what = "part " + std::to_string(p.part) + " \"" + Utf8(copy->Mc) + "\"";
        const TGGList* items = copy->GetGgList();
        const int count = items ? items->Count() : 0;
        // Each item begins a row of its own; the rows after it until the next continue its note and expression.
        std::vector<std::size_t> firsts;
        for (std::size_t r = 0; r < p.sheet.size(); ++r)
            if (!p.sheet[r].continuation)
                firsts.push_back(r);
        // The number of non-continuation rows must equal the item count. The loop below indexes
        // firsts by item, so it relies on this check.
        if (static_cast<int>(firsts.size()) != count)
            return Mismatch{"printed sheet", what + " prints " + std::to_string(firsts.size()) + " items, holds " +
                                                 std::to_string(count)};
        for (int i = 0; i < count; ++i) {
            const TGGOb& item = *items->GetObject(i);
            const std::size_t first = firsts[static_cast<std::size_t>(i)];
            const printrows::PrintRow& row = p.sheet[first];
            const std::string want = numtext::FormatResValue(p.fields.resFormat, item.JG);
            const std::string at = what + " item " + std::to_string(i) + " \"" + Utf8(item.Mc) + "\" = \"" +
                                   Utf8(item.Jss) + "\"";
            // A first row whose XH field is non-empty is checked by its SL field alone, which must
            // equal the formatted result exactly.
            if (!FieldValue(DatasetKind::Jss, row, "XH", p.fields).empty()) {
                const std::string shown = FieldValue(DatasetKind::Jss, row, "SL", p.fields);
                if (shown != want)
                    return Mismatch{"printed sheet", at + " prints " + shown + ", recalculated " + want};
                continue;
            }
            // A detail prints its result after its expression.
            std::string expression;
            // An item's rows run up to the first row of the next item, or to the end of the sheet
            // for the last item.
            const std::size_t next = i + 1 < count ? firsts[static_cast<std::size_t>(i) + 1] : p.sheet.size();
            for (std::size_t r = first; r < next; ++r)
                expression += FieldValue(DatasetKind::Jss, p.sheet[r], "JSS", p.fields);
            const std::string tail = cp936::gbk("＝") + want;
            // The size test comes first so the suffix offset cannot wrap around. For example, if
            // want is "12.00", the joined text must end in the full-width "＝" followed by "12.00".
            if (expression.size() < tail.size() || expression.compare(expression.size() - tail.size(), tail.size(), tail) != 0)
                return Mismatch{"printed sheet", at + " prints " + Utf8(expression) + ", recalculated " + want};
        }
        // The totals as printed: the rows of the part's totals list, which totals its recalculated items (a list
        // that still does prints as it stands, merged or not).
        std::vector<ShownRow> shown;
        for (const printrows::PrintRow& row : p.totals)
            shown.push_back({FieldValue(DatasetKind::Hzb, row, "GG", p.fields),
                             FieldValue(DatasetKind::Hzb, row, "DW", p.fields),
                             FieldValue(DatasetKind::Hzb, row, "SL", p.fields)});
        // The stored list is taken from the live project, not the copy, so this shows what
        // printing actually read.
        const TPartOb* part = project.GetObject(p.part);
        const THZList* list = part ? part->GetHZList() : nullptr;
        const std::vector<ShownRow> stored = list ? RowsOf(*list) : std::vector<ShownRow>{};
        if (shown != stored)
            return Mismatch{"printed totals", what + " prints " + Listed(shown) + ", its totals list holds " + Listed(stored)};
        const std::unique_ptr<THZList> built = items ? BuildTotals(*items, IsZtde) : std::make_unique<THZList>();
        // A part with no totals list passes only if its recalculated items total to no rows at
        // all.
        if (!(list ? SameTotals(*list, *built) : built->Count() == 0))
            return Mismatch{"printed totals", what + " prints " + Listed(shown) + ", recalculated " + Listed(RowsOf(*built))};
    }
    return std::nullopt;
}

// Writes one line per part, marking the reference part and the shown part, with each item's
// result. A recalculated result is added only where SameOutcome fails. Parts and items are read
// from fresh by the same positions, so the copy is expected to have the same shape.
std::string Traced(const TAppList& project, const TPartOb* reference, const TPartOb* shown, const Recalculated& fresh)
{
    std::string out;
    for (int p = 0; p < project.Count(); ++p) {
        const TPartOb* part = project.GetObject(p);
        out += "    " + Utf8(part->Mc) + (part == reference ? " (reference)" : "") + (part == shown ? " (shown)" : "") + ":";
        const TGGList* items = part->GetGgList();
        const TGGList* again = fresh.project->GetObject(p)->GetGgList();
        for (int i = 0; items && i < items->Count(); ++i) {
            const TGGOb& item = *items->GetObject(i);
            const TGGOb& other = *again->GetObject(i);
            out += "  " + Utf8(item.Mc) + " = " + Utf8(item.Jss) + " -> " + ResultText(item);
            if (!SameOutcome(item, other))
                out += " (recalculated " + ResultText(other) + ")";
        }
        out += "\n";
    }
    return out;
}

} // namespace sheet_test::recalc
