#pragma once
// What the model's tests share: a fixture with the model's classes registered and the display globals set
// as the sheet sets them, item builders, and a builder of the store's token bytes.

#include "core/model/model.h"
#include "core/text/cp936.h"

#include <cstdint>
#include <initializer_list>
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

// Token bytes as the store writes them.
class Tokens {
public:
    Tokens& Slot(std::string_view text);
    Tokens& Int32(std::int32_t v);
    Tokens& Header(std::int32_t recordCount);
    Tokens& Fields(std::initializer_list<std::pair<const char*, std::int32_t>> fields);
    const std::string& Bytes() const { return bytes_; }

private:
    std::string bytes_;
};

} // namespace modeltest
