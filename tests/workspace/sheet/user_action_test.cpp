/*
 * Checks that UserActions calls its callback once, when the outermost Scope ends and not when
 * nested ones end. It also checks that this still happens when the scope is left through an
 * exception, and that nothing happens when the scope reports ChangedNothing.
 */
#include "workspace/sheet/user_action.h"

#include <gtest/gtest.h>

#include <stdexcept>

using sheet::UserActions;

TEST(UserActions, TheOutermostEndShowsTheStateOnceEvenWhenAHandlerThrows)
{
    int shown = 0;
    UserActions actions([&] { ++shown; });
    {
        const UserActions::Scope outer(actions);
        {
            const UserActions::Scope nested(actions); // a grid event the handler causes
            EXPECT_TRUE(actions.Running());
        }
        EXPECT_EQ(shown, 0);
    }
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(actions.Running());

    EXPECT_THROW(
        {
            const UserActions::Scope failing(actions);
            throw std::runtime_error("handler failed");
        },
        std::runtime_error);
    EXPECT_EQ(shown, 2);
    EXPECT_FALSE(actions.Running());

    {
        UserActions::Scope untaken(actions);
        untaken.ChangedNothing();
    }
    EXPECT_EQ(shown, 2);
}
