// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <cstdint>

#include "UiTestResources.hpp"
#include "rules/PlayerInventory.hpp"
#include "support/ScreenLayout.hpp"
#include "ui/Hud.hpp"

namespace trevalon {

using namespace uitest;
using e2e::CELL_MIDDLE_Y;
using e2e::cellLeft;
using e2e::STRIP_LEFT;
using e2e::STRIP_RIGHT;
using e2e::STRIP_TOP;

namespace {

// Draws the overlay into an off-screen picture and checks the toolbar strip, the icon held at the
// pointer and the hint line, through both the objects' own state and the pixels. The slots are the
// shared state: a test changes them directly or through the inventory rules, and the next drawing
// pass brings the held item and its pop into line with the selected cell. Time comes from a clock
// that moves only when a test advances it, so pops and hints end at exact nanoseconds. A few tests
// need no fixture and check the scaling and pop formulas alone.
class ToolbarTest : public PlainResourcesTest {
protected:
    void SetUp() override { target.create(WINDOW_SIDE, WINDOW_SIDE); }

    // Runs one overlay pass with the pointer away from the strip and the held icon at a world
    // position. Drawing places that icon by the view it finds and leaves the overlay's view set,
    // so the default view is put back first; with it, world units equal pixels.
    void drawAtWorld(sf::Vector2f world) {
        target.clear();
        target.setView(target.getDefaultView());
        hud.draw(target, AWAY, {world.x, world.y}, 0, 0);
    }

    // The player's choice of cell as the game's input makes it: through the slots' rules, then shown.
    bool select(int cell) {
        // A refused choice returns before the toolbar is told, so the cell and item shown stay as
        // they were.
        if (rules.select(cell) == Outcome::Refused) {
            return false;
        }
        // Brings the toolbar up to date at once; without it the held item and its pop would change
        // only at the next drawing.
        toolbar.showSelection();
        return true;
    }

    // Shares the slots and clock of the base fixture, which are built before this member and
    // outlive it.
    Hud hud{resources(), slots, clock};
    // Refers into hud, so it must be declared after it.
    Toolbar& toolbar = hud.toolbar();
    // Works on the same slots as hud, so a choice made here is seen by the toolbar without any
    // copying.
    PlayerInventory rules{slots};
    sf::RenderTexture target;
};

} // namespace

// Each factor is the shorter window side divided by the side on that axis: 1400 by 700 gives
// 700/1400 = 0.5 across and 700/700 = 1 down. A window with a zero side gets 1 on both axes.
TEST(HudScale, KeepsPicturesInProportion) {
    struct Case {
        unsigned w;
        unsigned h;
        float sx;
        float sy;
    };
    const Case cases[] = {
        {700, 700, 1.0f, 1.0f},  {1400, 700, 0.5f, 1.0f}, {700, 1400, 1.0f, 0.5f},
        {1000, 500, 0.5f, 1.0f}, {350, 350, 1.0f, 1.0f},  {0, 700, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        const sf::Vector2f scale = hudScale({c.w, c.h});
        EXPECT_FLOAT_EQ(scale.x, c.sx) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(scale.y, c.sy) << c.w << "x" << c.h;
    }
}

TEST_F(ToolbarTest, StartsWithCellZeroAndNothingHeld) {
    EXPECT_EQ(toolbar.selectedSlot(), 0);
    EXPECT_EQ(toolbar.selectedItem(), 0);
    EXPECT_FALSE(toolbar.selectTimer().isStarted());
    EXPECT_EQ(rules.selectedBlockType(), 0);
    EXPECT_FALSE(hud.spotAt(AWAY, {WINDOW_SIDE, WINDOW_SIDE}).overInventory());
    EXPECT_FALSE(hud.inventory().isOpen());
}

// Choosing a filled cell starts the pop; choosing an empty one afterwards must also stop the pop
// still running from the rock.
TEST_F(ToolbarTest, SelectingStartsThePopOnlyForAnItem) {
    slots[4] = {ItemId::Rock, 3};
    EXPECT_TRUE(select(4));
    EXPECT_EQ(toolbar.selectedSlot(), 4);
    EXPECT_EQ(toolbar.selectedItem(), ItemId::Rock);
    EXPECT_TRUE(toolbar.selectTimer().isStarted());
    EXPECT_TRUE(select(5));
    EXPECT_EQ(toolbar.selectedItem(), 0);
    EXPECT_FALSE(toolbar.selectTimer().isStarted());
    // Only cells 0 to 8 can be selected. 9 and 38 are real slots, but they belong to the inventory
    // window, so they are refused just like -1, and cell 5 stays selected.
    for (int bad : {-1, 9, 38}) {
        EXPECT_FALSE(select(bad));
        EXPECT_EQ(toolbar.selectedSlot(), 5);
    }
}

// The strip shows the cell the slots have selected, whoever chose it: the next drawing holds its item
// with a pop, and the marker stands on it.
TEST_F(ToolbarTest, ShowsTheCellTheSlotsSelected) {
    slots[6] = {ItemId::Logs, 2};
    // Goes to the rules directly, not through the fixture's select, so the toolbar gets no
    // showSelection call. The selected cell is right at once, while the held item waits for the
    // drawing below.
    ASSERT_EQ(rules.select(6), Outcome::Done);
    EXPECT_EQ(toolbar.selectedSlot(), 6);
    drawAtWorld({0.0f, 0.0f});
    EXPECT_EQ(toolbar.selectedItem(), ItemId::Logs);
    EXPECT_TRUE(toolbar.selectTimer().isStarted());
    const Box marker = boxOf(snapshot(target), {0, STRIP_TOP - 10, WINDOW_SIDE, 80},
                             [](sf::Color c) { return c == MARKER_COLOUR; });
    ASSERT_FALSE(marker.empty());
    // The marker picture is wider than a cell, 24 picture pixels against 20, so it may begin left
    // of cell 6 and reach slightly into cell 7.
    EXPECT_LE(marker.left, cellLeft(6));
    EXPECT_GT(marker.right, cellLeft(6));
    EXPECT_LT(marker.right, cellLeft(7) + 10);
}

// The type depends on the item in the selected cell, not on its count. An item with no block to
// place gives 0, as do an empty cell and the item number 99.
TEST_F(ToolbarTest, SelectedBlockTypeFollowsTheItemTable) {
    const std::pair<ItemStack, int> cases[] = {
        {{}, 0},
        {{ItemId::Cobblestone, 3}, BlockType::Cobblestone},
        {{ItemId::Logs, 1}, BlockType::Logs},
        {{ItemId::Stick, 9}, BlockType::SticksOnGround},
        {{ItemId::Rock, 9}, 0},
        {{ItemId::Pickaxe, 1}, 0},
        {{ItemId::Log, 2}, 0},
        {{99, 1}, 0},
    };
    for (const auto& [stack, blockType] : cases) {
        // Every row reuses cell 7, so the result must follow the new contents even though the
        // selected cell does not change.
        slots[7] = stack;
        select(7);
        EXPECT_EQ(rules.selectedBlockType(), blockType) << stack.item;
    }
}

TEST(HeldIconPop, AlphaAndScaleOverThePop) {
    struct Case {
        double progress;
        int alpha;
        float scale;
    };
    const Case cases[] = {
        {0.0, 255, 1.5f}, {0.5, 205, 1.25f}, {0.999, 155, 1.0005f},
        {1.0, 155, 1.0f}, {1.25, 130, 1.0f}, {3.0, 211, 1.0f}, // 155 - 200 wraps round as an 8-bit value
    };
    for (const Case& c : cases) {
        // Alpha is 255 less 100 times the progress during the pop, so 0.5 gives 205. From progress
        // 1 it goes on falling from 155 at the same rate: 1.25 gives 130, and 3.0 gives 155 - 200
        // = -45, stored as 256 - 45 = 211.
        EXPECT_EQ(popAlpha(c.progress), c.alpha) << c.progress;
        // Scale falls evenly from 1.5 to 1 and then stays there: 1.5 - 0.5 * 0.5 = 1.25 halfway
        // through.
        EXPECT_NEAR(popScale(static_cast<float>(c.progress)), c.scale, 1e-4f) << c.progress;
    }
}

TEST_F(ToolbarTest, TheHeldIconPopsAtTheMouseAndRests) {
    drawAtWorld({0.0f, 0.0f});
    EXPECT_FALSE(toolbar.selectTimer().isStarted());
    slots[0] = {ItemId::Stick, 1}; // picked up while the selected cell was empty
    // No cell is chosen here: the drawing itself finds that the selected cell has gained an item
    // and starts the pop.
    drawAtWorld({100.0f, 200.0f});
    EXPECT_EQ(toolbar.selectedItem(), ItemId::Stick);
    EXPECT_TRUE(toolbar.selectTimer().isStarted());
    // Kept as a reference, so the checks after later drawings read the sprite's current state.
    const sf::Sprite& icon = toolbar.heldIconSprite();
    // The clock has not moved since the pop began, so the scale is still near its 1.5 start.
    EXPECT_GT(icon.getScale().x, 1.25f);
    const sf::FloatRect bounds = icon.getGlobalBounds();
    // The icon grows about its centre, so the pointer stays in the middle at any scale.
    EXPECT_NEAR(bounds.left + bounds.width / 2.0f, 100.0f, 0.01f);
    EXPECT_NEAR(bounds.top + bounds.height / 2.0f, 200.0f, 0.01f);

    clock.advance(POP_NS); // the first frame after the pop ends stops it
    drawAtWorld({-50.0f, 30.0f});
    EXPECT_FALSE(toolbar.selectTimer().isStarted());
    EXPECT_FLOAT_EQ(icon.getScale().x, 1.0f);
    const sf::Uint8 restingAlpha = icon.getColor().a;
    EXPECT_LE(restingAlpha, 155);
    // At rest the 16-unit icon is centred on the pointer: -50 - 8 = -58 and 30 - 8 = 22.
    EXPECT_EQ(icon.getGlobalBounds(), sf::FloatRect(-58.0f, 22.0f, 16.0f, 16.0f));

    drawAtWorld({-50.0f, 30.0f}); // a resting icon keeps its look
    EXPECT_FLOAT_EQ(icon.getScale().x, 1.0f);
    EXPECT_EQ(icon.getColor().a, restingAlpha);
}

TEST_F(ToolbarTest, TheHeldIconIsDrawnInTheWorldView) {
    slots[0] = {ItemId::Rock, 2};
    select(0);
    toolbar.selectTimer().stop(); // no pop: drawn at its size, opaque
    target.clear();
    target.setView(sf::View(sf::Vector2f(1000.0f, 1000.0f), sf::Vector2f(700.0f, 700.0f)));
    hud.draw(target, AWAY, {1000.0f, 900.0f}, 0, 0);
    const sf::Image image = snapshot(target);
    // World (1000, 900) is pixel (350, 250) in this view; the 16-pixel icon is centred on it.
    const Box icon = boxOf(image, {0, 0, 700, 600}, [](sf::Color c) { return c == ICON_COLOUR; });
    // The search stops at y 600, above the strip, because the icon in toolbar cell 0 has the same
    // colour and would stretch the box.
    EXPECT_EQ(icon.left, 342);
    EXPECT_EQ(icon.right, 358);
    EXPECT_EQ(icon.top, 242);
    EXPECT_EQ(icon.bottom, 258);
}

TEST_F(ToolbarTest, TheHeldIconNeverHidesThePlayer) {
    slots[0] = {ItemId::Rock, 2};
    select(0);
    toolbar.selectTimer().stop(); // no pop: opaque away from the player
    const sf::Color under(0, 200, 40);
    const sf::FloatRect playerBox(342.0f, 342.0f, 16.0f, 16.0f); // the default view: world = pixels
    // Expected colour of one channel when the icon is blended over the ground at the reduced
    // alpha. The checks allow a difference of 2 for rounding.
    const auto seenThrough = [&](sf::Uint8 icon, sf::Uint8 ground) {
        return (icon * Toolbar::HELD_OVER_PLAYER_ALPHA + ground * (255 - Toolbar::HELD_OVER_PLAYER_ALPHA)) /
               255;
    };
    struct Row {
        sf::Vector2f pointer;
        bool overPlayer;
    };
    // On the player, half on it, and just beside it (the icon spans 372..388).
    const Row rows[] = {{{350.0f, 350.0f}, true}, {{356.0f, 344.0f}, true}, {{380.0f, 350.0f}, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pointer.x);
        target.clear(under);
        target.setView(target.getDefaultView());
        // The box is in world units and is handed over before the drawing that must respect it.
        hud.keepInSight(playerBox);
        hud.draw(target, AWAY, row.pointer, 0, 0);
        // The pointer is the icon's centre, so this pixel shows the icon in every row, whether or
        // not the player is under it.
        const sf::Color seen = snapshot(target).getPixel(static_cast<unsigned>(row.pointer.x),
                                                         static_cast<unsigned>(row.pointer.y));
        if (!row.overPlayer) {
            EXPECT_EQ(seen, ICON_COLOUR);
            continue;
        }
        EXPECT_NEAR(seen.r, seenThrough(ICON_COLOUR.r, under.r), 2);
        EXPECT_NEAR(seen.g, seenThrough(ICON_COLOUR.g, under.g), 2);
        EXPECT_NEAR(seen.b, seenThrough(ICON_COLOUR.b, under.b), 2);
    }
}

TEST_F(ToolbarTest, AnEmptiedCellHidesTheIcon) {
    slots[0] = {ItemId::Cobblestone, 1};
    drawAtWorld({0.0f, 0.0f});
    EXPECT_EQ(toolbar.selectedItem(), ItemId::Cobblestone);
    // Takes the only item, so the next drawing must drop the held item and stop the pop that the
    // first drawing started.
    takeOne(slots[0]);
    drawAtWorld({0.0f, 0.0f});
    EXPECT_EQ(toolbar.selectedItem(), 0);
    EXPECT_FALSE(toolbar.selectTimer().isStarted());
    const sf::Image image = snapshot(target);
    for (unsigned y = 0; y < 16; ++y) {
        for (unsigned x = 0; x < 16; ++x) {
            EXPECT_NE(image.getPixel(342 + x, 342 + y), ICON_COLOUR); // nothing at the mouse
        }
    }
}

TEST_F(ToolbarTest, TheOverlayViewIsLeftSet) {
    sf::RenderTexture wide;
    wide.create(1400, 700);
    // A view far from the expected one, so the values checked below can only have been set by the
    // drawing.
    wide.setView(sf::View(sf::Vector2f(5.0f, 5.0f), sf::Vector2f(10.0f, 10.0f)));
    hud.draw(wide, {0.0f, 0.0f}, {0.0f, 0.0f}, 60, 3);
    // The overlay measures 700 by 700 units even in this 1400 by 700 window; hudScale's 0.5 across
    // makes up for the stretch.
    EXPECT_EQ(wide.getView().getCenter(), sf::Vector2f(350.0f, 350.0f));
    EXPECT_EQ(wide.getView().getSize(), sf::Vector2f(700.0f, 700.0f));
}

TEST_F(ToolbarTest, TheCellUnderTheMouseIsFoundOnTheStrip) {
    // The strip covers x STRIP_LEFT..STRIP_RIGHT and y STRIP_TOP..700 in a square window: a picture
    // pixel of edge, then nine cells of 60 units; the edges belong to the first and the last cell.
    const struct {
        float x, y;
        // -1 means no cell. Left and top edges belong to the strip and the right edge does not, so
        // STRIP_RIGHT itself is already outside.
        int cell;
    } cases[] = {
        {STRIP_LEFT, CELL_MIDDLE_Y, 0},
        {cellLeft(0), STRIP_TOP, 0},
        {cellLeft(1) - 1, 699.0f, 0},
        {cellLeft(1), CELL_MIDDLE_Y, 1},
        {350.0f, CELL_MIDDLE_Y, 4},
        {cellLeft(8), CELL_MIDDLE_Y, 8},
        {STRIP_RIGHT - 0.1f, CELL_MIDDLE_Y, 8},
        {STRIP_RIGHT, CELL_MIDDLE_Y, -1},
        {STRIP_LEFT - 0.1f, CELL_MIDDLE_Y, -1},
        {350.0f, STRIP_TOP - 0.1f, -1},
        {350.0f, 300.0f, -1},
    };
    for (const auto& c : cases) {
        const HudSpot spot = hud.spotAt({c.x, c.y}, {WINDOW_SIDE, WINDOW_SIDE});
        EXPECT_EQ(spot.cell(), c.cell) << c.x << ", " << c.y;
        // The inventory window is closed here, so the strip is the only part of the overlay that
        // can be hit.
        EXPECT_EQ(spot.onHud(), c.cell != -1) << c.x << ", " << c.y;
    }
}

TEST_F(ToolbarTest, TheFullHintShowsAboveTheStripForASecond) {
    const sf::IntRect above(0, 560, 700, 74); // between the map's middle and the strip
    // Draws a fresh frame at the current clock time and boxes the near-white pixels. The black
    // background and the limit of 200 leave the glyphs and keep out their dark outline.
    const auto hintBox = [&] {
        target.clear(sf::Color::Black);
        hud.draw(target, AWAY, {-1000.0f, -1000.0f}, 0, 0);
        return boxOf(snapshot(target), above,
                     [](sf::Color c) { return c.r > 200 && c.g > 200 && c.b > 200; });
    };
    EXPECT_FALSE(hud.hints().fullShown());
    EXPECT_TRUE(hintBox().empty());

    hud.hints().showFull();
    EXPECT_TRUE(hud.hints().fullShown());
    const Box box = hintBox();
    ASSERT_FALSE(box.empty());
    EXPECT_NEAR((box.left + box.right) / 2.0, 350.0, 2.0) << "centred";
    EXPECT_GT(box.bottom, 620) << "just above the strip";
    EXPECT_LE(box.bottom, STRIP_TOP);

    clock.advance(900000000);
    EXPECT_FALSE(hintBox().empty()) << "still shown after 0.9 s";
    // Reaches exactly one second in total; the end is exclusive, so the hint is already gone at
    // that instant.
    clock.advance(100000000);
    EXPECT_FALSE(hud.hints().fullShown());
    EXPECT_TRUE(hintBox().empty()) << "gone after a second";
}

namespace {

const char* const REBUILD_TEXT = "Appuyez encore sur R pour reconstruire la carte";

} // namespace

// A hint is the text it was given, centred just above the strip, for the time it was given: the
// rebuild's, a longer line, for two seconds.
TEST_F(ToolbarTest, AHintShowsItsTextAboveTheStripForItsTime) {
    const sf::IntRect above(0, 560, 700, 74); // between the map's middle and the strip
    const auto hintBox = [&] {
        target.clear(sf::Color::Black);
        hud.draw(target, AWAY, {-1000.0f, -1000.0f}, 0, 0);
        return boxOf(snapshot(target), above,
                     [](sf::Color c) { return c.r > 200 && c.g > 200 && c.b > 200; });
    };
    const struct {
        const char* text;
        std::int64_t durationNs;
    } cases[] = {
        {"Inventaire plein", HintLine::FULL_NS},
        {REBUILD_TEXT, 2000000000},
    };
    for (const auto& c : cases) {
        // The table keeps 64-bit times for the clock, while the hint takes 32 unsigned bits; two
        // billion nanoseconds fit, the limit being 4,294,967,295.
        hud.hints().show(c.text, static_cast<std::uint32_t>(c.durationNs));
        EXPECT_TRUE(hud.hints().shown()) << c.text;
        EXPECT_EQ(hud.hints().text(), sf::String(c.text));
        const Box box = hintBox();
        ASSERT_FALSE(box.empty()) << c.text;
        EXPECT_NEAR((box.left + box.right) / 2.0, 350.0, 2.0) << c.text << ": centred";
        EXPECT_GT(box.bottom, 620) << c.text << ": just above the strip";
        EXPECT_LE(box.bottom, STRIP_TOP) << c.text;
        // The white glyphs span the text's own width, less its outline.
        sf::Text alone(c.text, resources().font("default"), 15);
        EXPECT_NEAR(box.right - box.left, alone.getLocalBounds().width, 4.0) << c.text;

        // Stops one nanosecond short, then steps over the end, which fixes the exact moment of
        // disappearance. It also leaves no hint standing when the next row starts.
        clock.advance(c.durationNs - 1);
        EXPECT_FALSE(hintBox().empty()) << c.text << ": still shown at the end of its time";
        clock.advance(1);
        EXPECT_FALSE(hud.hints().shown()) << c.text;
        EXPECT_TRUE(hintBox().empty()) << c.text << ": gone after its time";
    }
}

// One hint at a time: the latest takes the place of the one shown, with its own text and time.
TEST_F(ToolbarTest, TheLatestHintReplacesTheOneShown) {
    hud.hints().show(REBUILD_TEXT, 2000000000);
    clock.advance(500000000);
    hud.hints().showFull();
    EXPECT_TRUE(hud.hints().fullShown());
    EXPECT_EQ(hud.hints().text(), sf::String("Inventaire plein"));
    // The clock now stands at 1.5 s, before the 2 s at which the rebuild hint would have ended, so
    // a leftover time would show here.
    clock.advance(HintLine::FULL_NS);
    EXPECT_FALSE(hud.hints().shown()) << "the rebuild hint's time left does not carry over";

    hud.hints().showFull();
    clock.advance(500000000);
    hud.hints().show(REBUILD_TEXT, 2000000000);
    EXPECT_FALSE(hud.hints().fullShown());
    // Counted from the replacement, one nanosecond is left. The full hint's own time ran out long
    // before, so it must not cut this one short.
    clock.advance(1999999999);
    EXPECT_TRUE(hud.hints().shown());
    EXPECT_EQ(hud.hints().text(), sf::String(REBUILD_TEXT));

    // Taking a hint down by its text leaves another one standing.
    hud.hints().hide("Inventaire plein");
    EXPECT_TRUE(hud.hints().shown());
    // The clock has not moved since the last check, so it is this call, not the passing of time,
    // that takes the hint down.
    hud.hints().hide(REBUILD_TEXT);
    EXPECT_FALSE(hud.hints().shown());
    target.clear(sf::Color::Black);
    hud.draw(target, AWAY, {-1000.0f, -1000.0f}, 0, 0);
    EXPECT_TRUE(boxOf(snapshot(target), sf::IntRect(0, 560, 700, 74), [](sf::Color c) {
                    return c.r > 200 && c.g > 200 && c.b > 200;
                }).empty());
}

} // namespace trevalon
