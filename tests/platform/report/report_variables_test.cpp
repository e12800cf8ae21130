/*
 * expandText replaces each bracketed name with its value from the context: a variable from the
 * variable source, the page, total-page and line counters under their _rm_ names, or a field of
 * the dataset's current row, all matched without regard to letter case. An unknown name vanishes,
 * as "[unknown]x" gives "x", and an unclosed bracket stays as written.
 */
#include "platform/report/report_variables.h"

#include "core/text/cp936.h"
#include "platform/report/report_dataset.h"

#include <gtest/gtest.h>

using namespace report;
using cp936::gbk;

TEST(ReportVariables, NamesAreMatchedWithoutCase)
{
    const VariableSource vars = [](std::string_view name) -> std::optional<std::string> {
        if (sameName(name, "GCMC"))
            return gbk("工程名称:甲");
        return std::nullopt;
    };
    TableDataset data({"XH", "Gg"});
    data.addRow({"7", gbk("砖基础")});
    // first puts the dataset on its only row, which [xh] and [gg] read from.
    data.first();
    ExpandContext ctx;
    ctx.page = 3;
    ctx.totalPages = 9;
    ctx.line = 40;
    ctx.dataset = &data;
    ctx.variables = &vars;
    struct Case {
        const char* text;
        std::string expected;
    };
    const Case cases[] = {
        {"[gcmc]|[Gcmc]|[GCMC]", gbk("工程名称:甲|工程名称:甲|工程名称:甲")},
        {"[_rm_page]/[_RM_TOTALPAGES]/[_Rm_Line]", "3/9/40"},
        {"[xh] [gg] [GG]", gbk("7 砖基础 砖基础")},
        {"[unknown]x", "x"},
        {"[GCMC", "[GCMC"},
        {"no names", "no names"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(expandText(c.text, ctx), c.expected) << c.text;
    // A double-byte character whose second byte is "[" opens no name.
    const std::string trail = "\x81[GCMC]";
    EXPECT_EQ(expandText(trail, ctx), trail);
}
