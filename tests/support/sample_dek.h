#pragma once
// Quota libraries made in code for tests and the screenshot tool: chapters numbered in order, each with its quotas.

#include "core/model/section_list.h"
#include "core/text/cp936.h"

#include <memory>
#include <string>
#include <vector>

namespace testing_support {

struct SampleQuota {
    std::string debh;
    std::string demc; // UTF-8
    std::string dw;   // UTF-8
};

// Appends a chapter named nameUtf8, numbered after the chapters already there, holding the quotas in order.
inline TSectionOb* AddSampleChapter(TSectionList& library, const std::string& nameUtf8,
                                    const std::vector<SampleQuota>& quotas)
{
    auto* chapter = new TSectionOb();
    chapter->SectionMC = cp936::gbk(nameUtf8);
    chapter->SectionBH = std::to_string(library.Count() + 1);
    chapter->DeList = std::make_unique<TDEList>();
    for (const SampleQuota& q : quotas) {
        auto* quota = new TDEOb();
        quota->DEBH = q.debh;
        quota->DEMC = cp936::gbk(q.demc);
        quota->DW = cp936::gbk(q.dw);
        chapter->DeList->AddOb(quota);
    }
    library.AddOb(chapter);
    return chapter;
}

} // namespace testing_support
