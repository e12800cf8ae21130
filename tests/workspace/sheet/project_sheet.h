#pragma once
// A sheet over a small project with its files in the test's program folder: parts and items built in
// code, the tree shown, and the saved file and its backups read back.

#include "typing_support.h"

#include "core/globals/global_var.h"
#include "core/model/item_eval.h"
#include "core/model/model.h"
#include "core/text/cp936.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace sheet_test {

using cp936::gbk;

class SheetItems : public TypingFixture {
protected:
    static TGGOb* AddItem(TPartOb* part, const char* name, const std::string& jss, const char* memo = "",
                          double jg = 0, int state = gsNotEvaluated)
    {
        if (!part->GGList)
            part->GGList = std::make_unique<TGGList>();
        auto* item = new TGGOb;
        item->Mc = gbk(name);
        item->Jss = jss;
        item->Memo = gbk(memo);
        item->JG = jg;
        item->State = state;
        part->GGList->AddOb(item);
        return item;
    }

    std::string ProjectFile() const { return (folder / "工程文件" / "测试工程.qx").string(); }
    static std::string ReadAll(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    int BackupCount() const
    {
        const auto dir = folder / "工程文件" / "备份";
        if (!std::filesystem::exists(dir))
            return 0;
        int n = 0;
        for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir))
            ++n;
        return n;
    }
    // A part "土方" with a one-line item, an item of two expression lines with a note, and a third item.
    void TwoParts()
    {
        TPartOb* earth = AddPart("土方");
        AddItem(earth, "挖土方", gbk("２×３"), "", 6, gsEvaluated);
        AddItem(earth, "回填土", std::string(60, '1'), "基础回填", 0, gsFailed);
        AddItem(earth, "运土", "4", "", 4, gsEvaluated);
        AddPart("砌筑")->IsRefer = true;
        tree.OnChange = [this](TMyTreeNode* n) { c->Parts().MyTvChange(n); };
        c->Parts().DispTv();
    }

};

} // namespace sheet_test
