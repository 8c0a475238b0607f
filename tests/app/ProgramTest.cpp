#include <gtest/gtest.h>

#include "support/GameProcess.hpp"

// The built game, started as a player starts it, left through a window-manager close request.
TEST(Program, OpensItsWindowReportsAndLeavesOnCloseRequest) {
    GameProcess game;
    ASSERT_TRUE(game.waitForWindow());
    ASSERT_TRUE(game.waitForOutput("- 'border' : 256\n"));
    EXPECT_NE(game.output().find("Loaded data :\n\n"), std::string::npos);

    const sf::Image picture = game.screenshot();
    EXPECT_EQ(picture.getSize(), sf::Vector2u(700, 700));

    ASSERT_TRUE(game.requestClose());
    EXPECT_EQ(game.waitForExit(), 0);
}
