#pragma once
// What the model's tests share: a fixture with the model's classes registered and the display globals set
// as the sheet sets them, item builders, and a builder of the store's token bytes.

#include "core/calc/zq_parser.h"
#include "core/model/model.h"
#include "core/text/cp936.h"
#include "support/store_tokens.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include <gtest/gtest.h>

namespace modeltest {

using cp936::gbk;

// Registers the classes; globals at their start values with a result format, a line width of 20 bytes,
// row heights 21/18 and distinct colours.
class ModelTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};

struct ItemSpec {
    std::string mc, part, jss;
    double jg = 0;
    std::string memo = {};
};

// A new item (texts are UTF-8 literals, converted to code page 936).
TGGOb* MakeItem(const ItemSpec& spec);
// A list holding the items in order.
void Fill(TGGList& list, std::initializer_list<ItemSpec> specs);

// A project of parts made of items, and the evaluator the sheet would own.
class ProjectTest : public ModelTest {
protected:
    TZqParser parser;
    TAppList project;

    TPartOb* AddPart(std::initializer_list<ItemSpec> items)
    {
        auto* part = new TPartOb;
        part->GGList = std::make_unique<TGGList>();
        Fill(*part->GGList, items);
        project.AddOb(part);
        return part;
    }
    static TGGOb& At(TPartOb* part, int i) { return *part->GGList->GetObject(i); }
};

using testing_support::Tokens;

} // namespace modeltest
