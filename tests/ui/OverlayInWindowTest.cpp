#include <gtest/gtest.h>

#include "UiTestResources.hpp"
#include "app/GameWindow.hpp"
#include "ui/Toolbar.hpp"

using namespace uitest;

namespace {

class OverlayInWindowTest : public PlainResourcesTest {
protected:
    GameWindow window;
    Toolbar toolbar{resources(), slots};
};

} // namespace

TEST_F(OverlayInWindowTest, EachFrameRunsTheOverlayAndRestoresTheWorldView) {
    window.centreOn(20000312.5, 19999981.25); // world pixel (5000, -300)
    window.setHud(&toolbar);
    slots[0] = {ItemId::Stick, 4}; // the overlay pass notices the new item in the selected cell
    EXPECT_TRUE(window.frame());
    EXPECT_EQ(toolbar.selectedItem(), ItemId::Stick);
    EXPECT_EQ(window.getView().getCenter(), sf::Vector2f(5000.0f, -300.0f));
    EXPECT_EQ(window.getView().getSize(), window.camera().view().getSize());
}

TEST_F(OverlayInWindowTest, WithoutAToolbarNothingIsDrawnOver) {
    slots[0] = {ItemId::Stick, 4};
    EXPECT_TRUE(window.frame());
    EXPECT_EQ(toolbar.selectedItem(), 0);
}
