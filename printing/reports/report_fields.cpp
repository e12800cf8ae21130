/*
 * Gives report templates the value of a named field of a calculation-sheet, totals or item-list
 * row. Calculation-sheet fields are worked out name by name: the quota name is split, the quantity
 * is formatted again and TotalPage comes from the context. Totals and item-list fields are looked
 * up by their position in DatasetFieldNames, which matches the rows' field order, and the quota
 * number is blanked when hidden.
 */
#include "printing/reports/report_fields.h"

#include "core/text/cp936.h"
#include "core/text/res_format.h"
#include "printing/reports/jss_rows.h"
#include "printing/reports/qd_rows.h"
#include "printing/reports/quota_key.h"

#include <charconv>

namespace printrows {

namespace {

// Fields of a totals row, counted from 1: the totals grid's seven columns.
enum HzbField : int { kHzbXh = 1, kHzbDelb, kHzbDebh, kHzbGg, kHzbSl, kHzbDw, kHzbBw };

// A quantity as its text gives it, formatted again; a text that is no number stays as it is.
std::string reformat(const std::string& text, const std::string& format)
{
    // from_chars skips no blanks and the whole text must parse, so blanks are trimmed first;
    // "12.5" is formatted again, while "12.5m" stops at "m" and comes back unchanged, blanks
    // included.
    const std::string trimmed = TrimBlanks(text);
    double value = 0;
    const char* end = trimmed.data() + trimmed.size();
    const auto [ptr, ec] = std::from_chars(trimmed.data(), end, value);
    if (ec != std::errc() || ptr != end)
        return text;
    return numtext::FormatResValue(format, value);
}

std::string jssValue(const PrintRow& row, std::string_view name, const FieldContext& c)
{
    const auto is = [&](const char* n) { return cp936::sameTextAscii(name, n); };
    if (is("XH"))
        return row.field(kJssXh);
    if (is("BH")) {
        if (!c.quotaDirect || c.hideQuotaNumber || row.continuation || row.separators() < kJssGg)
            return {};
        const QuotaName q = SplitQuotaName(row.field(kJssGg));
        // In quota-direct mode "1-23|挖土方" gives BH "1-23", while GG below gives "挖土方".
        return q.hasBar ? q.code : "0";
    }
    if (is("GG")) {
        std::string gg = TrimBlanks(row.field(kJssGg));
        if (c.quotaDirect) {
            // The text is trimmed before and after the split, so " 1-23| 挖土方 " gives "挖土方";
            // without a bar the trimmed whole name stays.
            if (const QuotaName q = SplitQuotaName(gg); q.hasBar)
                gg = TrimBlanks(q.name);
        }
        return gg;
    }
    if (is("SM"))
        return row.field(kJssSm);
    if (is("JSS"))
        return row.field(kJssJss);
    if (is("DW"))
        return row.field(kJssDw);
    if (is("SL"))
        return row.field(kJssSl).empty() ? std::string() : reformat(row.field(kJssSl), c.resFormat);
    if (is("TotalPage"))
        return std::to_string(c.recordCount);
    if (is("BW"))
        return row.field(kJssBw);
    return {};
}

// Positions count from 1 so they line up with the field enums; 0 means the name is no field of
// that dataset.
int fieldIndex(DatasetKind kind, std::string_view name)
{
    const auto& names = DatasetFieldNames(kind);
    for (std::size_t i = 0; i < names.size(); ++i)
        if (cp936::sameTextAscii(names[i], name))
            return static_cast<int>(i) + 1;
    return 0;
}

} // namespace

const std::vector<std::string>& DatasetFieldNames(DatasetKind kind)
{
    // Function-local statics, so the returned references stay valid for the program's life; None
    // has no names, so HasDatasetField is false for every name under it.
    static const std::vector<std::string> none;
    static const std::vector<std::string> jss{"XH", "BH", "GG", "SM", "JSS", "DW", "SL", "TotalPage", "BW"};
    static const std::vector<std::string> hzb{"XH", "DELB", "DEBH", "GG", "SL", "DW", "BW"};
    static const std::vector<std::string> qd{"BW", "DEBH", "GG", "SL", "DW", "XH"};
    switch (kind) {
    case DatasetKind::Jss:
        return jss;
    case DatasetKind::Hzb:
        return hzb;
    case DatasetKind::Qd:
        return qd;
    case DatasetKind::None:
        break;
    }
    return none;
}

bool HasDatasetField(DatasetKind kind, std::string_view name) { return fieldIndex(kind, name) > 0; }

std::string FieldValue(DatasetKind kind, const PrintRow& row, std::string_view name, const FieldContext& c)
{
    switch (kind) {
    case DatasetKind::Jss:
        return jssValue(row, name, c);
    case DatasetKind::Hzb: {
        const int n = fieldIndex(kind, name); // the names follow the row's field order
        // hideQuotaNumber blanks only DEBH, which is field 3 of a totals row and field 2 of an
        // item-list row.
        return c.hideQuotaNumber && n == kHzbDebh ? std::string() : row.field(n);
    }
    case DatasetKind::Qd: {
        const int n = fieldIndex(kind, name);
        return c.hideQuotaNumber && n == kQdDebh ? std::string() : row.field(n);
    }
    case DatasetKind::None:
        break;
    }
    return {};
}

} // namespace printrows
