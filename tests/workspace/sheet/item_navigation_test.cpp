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
    c->Expression().JssKey(vk::Return, 0, "");
    EXPECT_EQ(c->Edited().Item(), Second());
    EXPECT_TRUE(c->Cells().Editors().JssEdt.visible);
    EXPECT_EQ(c->Edited().Row(), 4);
    c->Expression().JssKey(vk::Return, 0, "");
    EXPECT_TRUE(c->Cells().Editors().GgEdt.visible);
    EXPECT_EQ(c->Edited().Row(), 6);
}

} // namespace
} // namespace sheet_test
