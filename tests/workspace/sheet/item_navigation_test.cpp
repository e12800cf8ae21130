// Moving to the next item with Enter, and past the last item to a new name.
#include "typing_support.h"

#include "core/globals/global_var.h"
#include "core/model/model.h"
#include "core/text/cp936.h"
#include "core/view/virtual_keys.h"

using cp936::gbk;

namespace sheet_test {
namespace {

TEST_F(Typing, EnterGoesToTheNextItemAndPastTheLastToANewName)
{
    TwoItems();
    Type("1");
    c->JssEdtKeyDown(vk::Return, 0);
    EXPECT_EQ(c->State().CurItem, Second());
    EXPECT_TRUE(c->State().JssEdt.visible);
    EXPECT_EQ(c->State().EditRow, 4);
    c->JssEdtKeyDown(vk::Return, 0);
    EXPECT_TRUE(c->State().GgEdt.visible);
    EXPECT_EQ(c->State().EditRow, 6);
}

} // namespace
} // namespace sheet_test
