#pragma once
// What the totals and export tests share: a project of parts built in code, a small quota library, and the
// totals grid's model.

#include "core/globals/global_var.h"
#include "core/model/model.h"
#include "core/model/register_model_classes.h"
#include "core/text/cp936.h"
#include "core/view/grid_model.h"

#include <initializer_list>
#include <memory>
#include <string>

#include <gtest/gtest.h>

namespace totals_test {

using cp936::gbk;

struct ItemSpec {
    const char* mc;
    const char* part = "";
    const char* jss = "";
    double jg = 0;
    const char* dw = "";
    const char* delb = "";
};

struct QuotaSpec {
    const char* debh;
    const char* demc;
    const char* sx = "";
};

class TotalsFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterModelClasses();
        ResetGlobals();
        ResFormat = "%0.2f";
    }
    void TearDown() override { ResetGlobals(); }

    // A part with the items (texts UTF-8), their stored types refreshed as the sheet refreshes them.
    TPartOb* AddPart(const char* name, std::initializer_list<ItemSpec> items)
    {
        auto* part = new TPartOb();
        part->Mc = gbk(name);
        if (items.size() != 0) {
            part->GGList = std::make_unique<TGGList>();
            for (const ItemSpec& s : items) {
                auto* item = new TGGOb();
                item->Mc = gbk(s.mc);
                item->Part = gbk(s.part);
                item->Jss = gbk(s.jss);
                item->JG = s.jg;
                item->DW = gbk(s.dw);
                item->DeLb = gbk(s.delb);
                part->GGList->AddOb(item);
            }
            part->GGList->DoRefGGType();
        }
        project.AddOb(part);
        return part;
    }

    // A library of one chapter holding the quotas.
    static std::unique_ptr<TSectionList> Library(std::initializer_list<QuotaSpec> quotas)
    {
        auto lib = std::make_unique<TSectionList>();
        auto* section = new TSectionOb();
        section->DeList = std::make_unique<TDEList>();
        for (const QuotaSpec& q : quotas) {
            auto* de = new TDEOb();
            de->DEBH = gbk(q.debh);
            de->DEMC = gbk(q.demc);
            de->Sx = gbk(q.sx);
            section->DeList->AddOb(de);
        }
        lib->AddOb(section);
        return lib;
    }

    static THZOb* TotalsRow(const char* gg, const char* dw, double sl, const char* debh = "", const char* demc = "")
    {
        auto* row = new THZOb();
        row->GG = gbk(gg);
        row->DW = gbk(dw);
        row->SL = sl;
        row->DEBH = gbk(debh);
        row->DEMC = gbk(demc);
        return row;
    }

    TAppList project;
    view::GridModel totals{7, 2, 1, 1};
};

} // namespace totals_test
