/*
 * Produces the display texts of totals rows without changing the rows. HzShownCode does to a copy
 * of DEBH what DisplayHZL does to the stored one. HzRowsTexts numbers the rows from 1.
 */
#include "core/model/hz_rows.h"

#include "core/model/hz_list.h"
#include "core/model/lib_codes.h"
#include "core/text/res_format.h"
#include "core/text/text_helpers.h"

#include <cmath>

std::string HzLibCode(const THZOb& row)
{
    std::string code = LibCodeOfType(row.DELB);
    // Compares against the row's own Mc; a row whose Mc already starts with the code gets no code.
    if (!code.empty() && row.Mc.compare(0, 2, code) == 0)
        code.clear();
    return code;
}

std::string HzShownCode(const THZOb& row)
{
    const std::string code = HzLibCode(row);
    std::string number = row.DEBH;
    if (!code.empty()) {
        const std::size_t at = FindSubText(number, code);
        if (at != std::string::npos)
            number.erase(at, code.size());
    }
    // For example, number "1-2" gets the code in front, while "12" is shown as it is.
    std::string shown = number.find('-') != std::string::npos ? code : std::string();
    shown.append(number);
    return shown;
}

// A quantity counts as failed when a merge marked it or when SL is NaN or infinite.
bool HzQuantityFailed(const THZOb& row) { return row.SumFailed || !std::isfinite(row.SL); }

THZRowTexts HzRowTexts(const THZOb& row, int number, bool quotaDirect, std::string_view resFormat)
{
    THZRowTexts texts;
    texts[hzcol::Number] = std::to_string(number);
    texts[hzcol::LibType] = row.DELB;
    if (quotaDirect) {
        texts[hzcol::Code] = HzShownCode(row);
        texts[hzcol::Name] = row.DEMC;
    } else {
        texts[hzcol::Name] = row.GG;
    }
    // A failed quantity is shown as 0.
    texts[hzcol::Quantity] = numtext::FormatResValue(resFormat, HzQuantityFailed(row) ? 0 : row.SL);
    texts[hzcol::Unit] = row.DW;
    texts[hzcol::Location] = row.BW;
    return texts;
}

std::vector<THZRowTexts> HzRowsTexts(const THZList& list, bool quotaDirect, std::string_view resFormat)
{
    std::vector<THZRowTexts> rows;
    rows.reserve(static_cast<std::size_t>(list.Count()));
    for (int k = 0; k < list.Count(); ++k) {
        const THZOb* row = list.GetObject(k);
        if (row) {
            rows.push_back(HzRowTexts(*row, k + 1, quotaDirect, resFormat));
        } else {
            // A missing row still takes its number, so the numbering stays in step with the list
            // index.
            THZRowTexts empty;
            empty[hzcol::Number] = std::to_string(k + 1);
            rows.push_back(std::move(empty));
        }
    }
    return rows;
}
