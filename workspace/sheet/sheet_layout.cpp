/*
 * Supplies the sheet's layout values: column headers, the row heights for each grid font choice,
 * the column width limit, editor offsets read from an ini file, the auto-save interval and the
 * quick help text. All of them are plain functions.
 */
#include "workspace/sheet/sheet_layout.h"

#include "core/text/cp936.h"
#include "core/text/ini_file.h"
#include "core/text/number_format.h"

#include <cmath>
#include <cstdlib>

using cp936::gbk;

namespace sheet {

std::string ColumnHeader(int col)
{
    static const char* const headers[kGridCols] = {"序号", "部位", "定额编号/定额名称", "单位", "数量", "计算式"};
    // Returns empty outside columns 0 to kGridCols-1.
    return col >= 0 && col < kGridCols ? gbk(headers[col]) : std::string();
}

std::string ItemListNameHeader() { return gbk("项目名称"); }

std::optional<GridFontChoice> GridFontFor(const std::string& name, const std::function<int(int size)>& fontPixelHeight)
{
    // An empty name or one of the four named sizes gives a fixed size and its two row heights.
    // Anything else must be an integer size from 1 to 1000, measured through fontPixelHeight.
    if (name.empty() || name == gbk("默认"))
        return GridFontChoice{9, 21, 18};
    if (name == gbk("大"))
        return GridFontChoice{18, 35, 28};
    if (name == gbk("中"))
        return GridFontChoice{11, 24, 21};
    if (name == gbk("小"))
        return GridFontChoice{8, 18, 15};
    const std::optional<int> size = numtext::TryStrToInt(name);
    if (!size || *size < 1 || *size > 1000 || !fontPixelHeight)
        return std::nullopt;
    // Halves round away from zero, as the row heights always have.
    const double pixels = std::fabs(static_cast<double>(fontPixelHeight(*size)));
    // Very large pixel heights are rejected so the rounded heights cannot overflow int.
    if (pixels > 100000.0)
        return std::nullopt;
    // For example, a pixel height of 12 gives lround(18)+3 = 21 for the expression row and
    // lround(21*6/7) = 18 for the memo row. That is the same pair as the default size.
    const int jss = static_cast<int>(std::lround(pixels * 1.5)) + 3;
    const int memo = static_cast<int>(std::lround(jss * 0.8571428571428571));
    return GridFontChoice{*size, jss, memo};
}

int ColumnWidthLimit(int searchPanelWidth, int numColWidth, bool treeVisible, int treeWidth)
{
    // Computed in long long so the subtraction cannot overflow. The tree width is subtracted only
    // when the tree is hidden. For example, a panel of 800 with a number column of 40 and the tree
    // shown gives 740. The result is clamped to the range 0 to 1000000.
    const long long limit = static_cast<long long>(searchPanelWidth) - numColWidth - 20 - (treeVisible ? 0 : treeWidth);
    if (limit < 0)
        return 0;
    return limit > 1000000 ? 1000000 : static_cast<int>(limit);
}

EditorOffsets ReadEditorOffsets(const std::string& appPath, int fontSize)
{
    // The section is named by the font size. A missing key, or a value outside plus or minus
    // kMaxEditorOffset, keeps the default from EditorOffsets.
    TIniFile ini(appPath + "调整.ini");
    const std::string section = std::to_string(fontSize);
    EditorOffsets o;
    const auto read = [&](const char* key, int& offset) {
        const int value = ini.ReadInteger(section, key, offset);
        if (value >= -kMaxEditorOffset && value <= kMaxEditorOffset)
            offset = value;
    };
    read("JTop", o.JTop);
    read("MTop", o.MTop);
    read("JLeft", o.JLeft);
    read("MLeft", o.MLeft);
    return o;
}

std::optional<int> AutoSaveIntervalMs(int minutes)
{
    // Checked before the multiplication: a huge value from the settings must not overflow.
    if (minutes < 1 || minutes > 120)
        return std::nullopt;
    // At most 120 minutes, that is 7,200,000 ms, which fits in an int.
    return minutes * 60000;
}

const std::vector<std::string>& QuickHelpLines()
{
    static const std::vector<std::string> lines{
        "一、新的汇总打印说明",
        "在定额直套方式下",
        "1、子规格：名称中不含定额编号，部位列为空的规格",
        "2、汇总规格：部位列不为空，计算为空时的规格，其计算式为后面子规格之和",
        "3、其它情况视为一个单独规格",
        "打印计算式时选择",
        "    统计方式：汇总子规格到汇总规格",
        "    列表方式：不汇总子规格，视子规格为单独规格(原打印方式)",
        "二、备份说明",
        "新版新加入了智能备份功能：",
        "1、工程自动保存上一次保存时的工程备份 (保存在工程文件下的\"工程名.~qx\")；",
        "   从工程台帐中打开导入备份就可以轻松还原备份",
        "2、可以设定工程自动保存时间 (0为不关闭自动保存功能)",
        "三、双击定额项目插入一个规格",
        "四、定额条件检索",
        "可输入定额编号，名称或拼音的一部分",
        "可以分级输入条件：A，B，C",
        "这时会先按条件A检索，然后再检索的结果中检索条件B，.......",
        "五、计算方式：",
        "开列项目：",
        "先按施工工序开列计算项目=>在规格列输入计算项目=>在计算列输入相应计算式=>汇总时套用定额=>打印 ",
        "直套定额：",
        "直接按定额项来列计算项目=>在规格列输入计算项目的定额编号=>在计算列输入相应计算式=>重新汇总=>打印",
    };
    return lines;
}

} // namespace sheet
