// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include <SFML/Graphics/RenderTexture.hpp>

#include "app/PlayerActions.hpp"
#include "data/GameData.hpp"
#include "entities/Player.hpp"
#include "entities/Tree.hpp"
#include "map/Block.hpp"
#include "map/Square.hpp"
#include "rules/PlayerCommands.hpp"
#include "support/ManualClock.hpp"
#include "support/RecordStorage.hpp"
#include "support/ScreenLayout.hpp"
#include "ui/Hud.hpp"
#include "view/FollowedView.hpp"
#include "view/MapDisplay.hpp"
#include "view/Resources.hpp"
#include "world/PlayerRecord.hpp"
#include "world/World.hpp"
#include "world/WorldStorage.hpp"

namespace trevalon {

namespace {

constexpr std::int32_t SEED = 1717171717;
// A square well inside the area a new World generates around the window's default view (squares
// 19,999,920 .. 20,000,111 on each axis). The tests build their pieces of map here rather than next to
// the player, so that they do not depend on the square the seed starts the player on.
constexpr std::int32_t AREA_INSIDE = WORLD_ORIGIN + 20;

// The store the toolbar draws with; its fonts may be looked up, so it is not const.
Resources& sharedResources() {
    static Resources* resources = [] {
        testing::internal::CaptureStdout();
        auto* store = new Resources();
        testing::internal::GetCapturedStdout();
        return store;
    }();
    return *resources;
}

// The middle of toolbar cell i in overlay units, which are window pixels in the 700x700 window.
sf::Vector2f toolbarCellCentre(int i) {
    return {static_cast<float>(e2e::cellMiddleX(i)), static_cast<float>(e2e::CELL_MIDDLE_Y)};
}

sf::Vector2f centreOf(const Square& square) {
    return {static_cast<float>(square.x - WORLD_ORIGIN) * SQUARE_PIXELS + SQUARE_PIXELS / 2.0f,
            static_cast<float>(square.y - WORLD_ORIGIN) * SQUARE_PIXELS + SQUARE_PIXELS / 2.0f};
}

// A real window, a seeded world and the toolbar over the player's slots; input is made up by the test.
class PlayerActionsTest : public testing::Test {
protected:
    PlayerActionsTest()
        : world(makeWorld()), hud(sharedResources(), player().inventory(), clock), actions(clock) {}

    Player& player() { return *world->getPlayer(); }
    InventoryState& slots() { return player().changeInventory(); }
    SquareGrid& grid() { return world->getGrid(); }

    // An open strip of `count` squares: top layers emptied and floors set to grass.
    std::vector<Square*> openRow(int count) {
        const int x0 = AREA_INSIDE;
        const int y0 = AREA_INSIDE;
        std::vector<Square*> row;
        for (int i = 0; i < count; ++i) {
            Square* square = grid().findSquare(x0 + i, y0);
            grid().placeBlock(square, BlockType::Empty, true, false, 0, {});
            grid().placeBlock(square, BlockType::Grass, false, false, 0, {});
            row.push_back(square);
        }
        return row;
    }

    // A stone wall whose eight neighbours are stone walls, never looked at: hidden.
    Square* hiddenStone() {
        const int x0 = AREA_INSIDE + 10;
        const int y0 = AREA_INSIDE + 10;
        for (int d = 0; d < Direction::Count; ++d) {
            grid().placeBlock(grid().findSquare(x0 + Direction::offsetX(d), y0 + Direction::offsetY(d)),
                              BlockType::Stone, true, false, 0, {});
        }
        Square* centre = grid().findSquare(x0, y0);
        grid().placeBlock(centre, BlockType::Stone, true, false, 0, {});
        return centre;
    }

    // One pass with the pointer over the overlay where pointOverlayAt put it.
    void pass(ActionInput input) {
        input.overlay = overlayPointer;
        actions.run(input, *world, hud, display.registry());
    }

    ActionInput pointingAt(const Square& square) {
        ActionInput input;
        input.pointer = centreOf(square);
        return input;
    }

    // New presses, each of a key that was up.
    ActionInput keys(std::vector<sf::Keyboard::Key> pressed) {
        ActionInput input;
        input.pointer = {1.0e8f, 1.0e8f}; // far off the map
        input.keys = pressed;
        input.struck = std::move(pressed);
        return input;
    }

    // The repeats of keys held down since an earlier pass: pressed but not struck anew.
    ActionInput repeats(std::vector<sf::Keyboard::Key> held) {
        ActionInput input = keys({});
        input.keys = std::move(held);
        return input;
    }

    // Cobblestone built on an open square and marked as hovered: a rebuild from the seed takes the
    // cobblestone away and forgets the mark.
    Square* builtAndHovered() {
        Square* square = openRow(1)[0];
        grid().placeBlock(square, BlockType::Cobblestone, true, false, 0, {});
        pass(pointingAt(*square));
        return square;
    }

    bool stillBuilt() {
        const Square* square = grid().findSquare(AREA_INSIDE, AREA_INSIDE);
        return square != nullptr && square->top()->getType() == BlockType::Cobblestone;
    }

    void give(int slot, ItemStack stack) {
        slots()[slot] = stack;
        select(slot);
    }

    // The cell chosen as a number key chooses it.
    void select(int cell) {
        ASSERT_NE(PlayerInventory(slots()).select(cell), Outcome::Refused);
        toolbar.showSelection();
    }

    // Opens the inventory fully and puts the pointer over window cell 9.
    void hoverInventoryCell() {
        hud.inventory().toggle();
        clock.advance(1000000000); // the slide is over
        pointOverlayAt({20.0f, 60.0f});
        ASSERT_TRUE(spotNow().overInventory());
    }

    // Puts the pointer at a point of the overlay (overlay units) for the passes that follow; no frame is
    // drawn: the actions find what lies there themselves.
    void pointOverlayAt(sf::Vector2f point) { overlayPointer = point; }
    // What lies under that point now.
    HudSpot spotNow() {
        hud.update();
        return hud.spotAt(overlayPointer, {WINDOW_SIDE, WINDOW_SIDE});
    }

    // Fills every slot with a full stack of pickaxes.
    void fillSlots() {
        for (ItemStack& slot : player().changeInventory().cells()) {
            slot = {ItemId::Pickaxe, 1};
        }
    }

    // A tree and a world pixel on it where it is the first entity other than the player to be struck.
    std::pair<Entity*, sf::Vector2f> strikableTree() {
        for (const auto& [address, entity] : world->getEntities()) {
            if (dynamic_cast<const Tree*>(address) == nullptr) {
                continue;
            }
            const sf::FloatRect bounds = entity->hitBox();
            const sf::Vector2f point(bounds.left + bounds.width / 2, bounds.top + bounds.height / 2);
            for (const auto& [other, unused] : world->getEntities()) {
                if (other != &player() && other->contains(point.x, point.y)) {
                    if (other == address) {
                        return {address, point};
                    }
                    break;
                }
            }
        }
        return {nullptr, {}};
    }

    ManualClock clock;
    // The window's default view: centred on (350, 350).
    sf::View view{sf::FloatRect(0, 0, WINDOW_SIDE, WINDOW_SIDE)};
    FollowedView focus{view};
    std::unique_ptr<World> world;
    MapDisplay display{*world};
    Hud hud;
    Toolbar& toolbar = hud.toolbar();
    PlayerActions actions;
    sf::Vector2f overlayPointer{-1.0f, -1.0f}; // off the overlay

private:
    std::unique_ptr<World> makeWorld() {
        sharedResources();
        testing::internal::CaptureStdout();
        auto made = std::make_unique<World>(sharedResources(), focus, SEED);
        testing::internal::GetCapturedStdout();
        return made;
    }
};

} // namespace

TEST_F(PlayerActionsTest, WheelWrapsAroundTheToolbar) {
    ActionInput up = keys({});
    up.wheelUp = true;
    pass(up);
    EXPECT_EQ(toolbar.selectedSlot(), 8);

    ActionInput down = keys({});
    down.wheelDown = true;
    pass(down);
    EXPECT_EQ(toolbar.selectedSlot(), 0);
    pass(down);
    EXPECT_EQ(toolbar.selectedSlot(), 1);
}

// The number row and the numpad select alike; the first slot in slot order wins.
TEST_F(PlayerActionsTest, NumberKeysAndNumpadDigitsSelectTheirSlots) {
    using sf::Keyboard;
    const struct {
        std::vector<Keyboard::Key> keys;
        int slot;
    } cases[] = {
        {{Keyboard::Num7, Keyboard::Num3}, 2},
        {{Keyboard::Numpad1}, 0},
        {{Keyboard::Numpad5}, 4},
        {{Keyboard::Numpad9}, 8},
        {{Keyboard::Numpad8, Keyboard::Num6}, 5},
        {{Keyboard::Numpad0}, 5}, // no slot: unchanged
    };
    for (const auto& c : cases) {
        pass(keys(c.keys));
        EXPECT_EQ(toolbar.selectedSlot(), c.slot) << "first key " << c.keys.front();
    }
}

// A number key chooses the cell in the player's slots, which a kept world saves; the held icon pops
// again when the key of the cell already selected is pressed once more.
TEST_F(PlayerActionsTest, ANumberKeyChoosesTheCellInTheSlotsAndPopsAgain) {
    slots()[3] = {ItemId::Rock, 2};
    pass(keys({sf::Keyboard::Num4}));
    EXPECT_EQ(player().inventory().selected(), 3);
    EXPECT_EQ(toolbar.selectedItem(), ItemId::Rock);
    ASSERT_TRUE(toolbar.selectTimer().isStarted());
    clock.advance(200000000);
    ASSERT_GT(toolbar.selectTimer().progress(), 0.5);
    pass(keys({sf::Keyboard::Num4}));
    EXPECT_EQ(player().inventory().selected(), 3);
    EXPECT_EQ(toolbar.selectTimer().progress(), 0.0) << "the pop starts over";
}

TEST_F(PlayerActionsTest, EKeyTogglesTheInventory) {
    pass(keys({sf::Keyboard::E}));
    EXPECT_TRUE(hud.inventory().isOpen());
    pass(keys({sf::Keyboard::E}));
    EXPECT_FALSE(hud.inventory().isOpen());
}

TEST_F(PlayerActionsTest, FAndGTogetherTurnBackwardsOnly) {
    Square* square = openRow(2)[0];
    grid().placeBlock(square, BlockType::Cobblestone, true, true, 0, {});
    ActionInput input = pointingAt(*square);
    input.keys = {sf::Keyboard::G, sf::Keyboard::F};
    pass(input);
    EXPECT_EQ(square->top()->getType(), BlockType::Cobblestone);
    EXPECT_EQ(square->top()->getRotation(), 3);
}

TEST_F(PlayerActionsTest, OnlyTheLeftPressIsHandledWhenBothArrive) {
    const auto totalHealth = [this] {
        int total = 0;
        for (const auto& entry : world->getEntities()) {
            total += entry.first->getHealth();
        }
        return total;
    };
    const Entity* tree = nullptr;
    for (const auto& entry : world->getEntities()) {
        if (dynamic_cast<const Tree*>(entry.first) != nullptr) {
            tree = entry.first;
            break;
        }
    }
    ASSERT_NE(tree, nullptr) << "the seeded area has trees";
    const sf::FloatRect bounds = tree->hitBox();
    ActionInput input = keys({});
    input.pointer = {bounds.left + bounds.width / 2, bounds.top + bounds.height / 2};
    input.leftClicked = input.rightClicked = true;
    const int before = totalHealth();
    pass(input);
    EXPECT_EQ(totalHealth(), before - PlayerCommands::STRIKE_DAMAGE); // one strike, not two
}

TEST_F(PlayerActionsTest, SweepingPlacesOneBlockPerSquareWhileTheStackLasts) {
    const std::vector<Square*> row = openRow(6);
    give(0, {ItemId::Cobblestone, 5});
    for (Square* square : row) {
        ActionInput input = pointingAt(*square);
        input.rightHeld = true;
        pass(input);
    }
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(row[i]->top()->getType(), BlockType::Cobblestone) << i;
    }
    EXPECT_EQ(row[5]->top()->getType(), BlockType::Empty) << "the stack ran out";
    EXPECT_EQ(slots()[0], (ItemStack{0, 0}));
}

TEST_F(PlayerActionsTest, HoldingStillPlacesOnceUntilTheRepeatGateOpens) {
    Square* square = openRow(2)[0];
    give(0, {ItemId::Stick, 10});
    ActionInput input = pointingAt(*square);
    input.rightHeld = true;
    pass(input);
    EXPECT_EQ(square->top()->getType(), BlockType::SticksOnGround);
    EXPECT_EQ(slots()[0].count, 9);

    // Broken by hand in between: held still within 0.2 s nothing is placed again.
    grid().placeBlock(square, BlockType::Empty, true, true, 0, {});
    pass(input);
    EXPECT_EQ(square->top()->getType(), BlockType::Empty);

    // Released, then pressed again after the gate: placed again.
    ActionInput released = pointingAt(*square);
    pass(released);
    clock.advance(PlayerActions::PLACE_REPEAT_NS);
    pass(input);
    EXPECT_EQ(square->top()->getType(), BlockType::SticksOnGround);
    EXPECT_EQ(slots()[0].count, 8);
}

TEST_F(PlayerActionsTest, PlacingTheSameTypeKeepsTheStack) {
    Square* square = openRow(2)[0];
    grid().placeBlock(square, BlockType::Cobblestone, true, true, 0, {});
    give(0, {ItemId::Cobblestone, 3});
    ActionInput input = pointingAt(*square);
    input.rightHeld = true;
    pass(input);
    EXPECT_EQ(slots()[0], (ItemStack{ItemId::Cobblestone, 3}));
}

TEST_F(PlayerActionsTest, BuildingOverABlockCollectsItsDrop) {
    Square* square = openRow(2)[0];
    grid().placeBlock(square, BlockType::Cobblestone, true, true, 0, {});
    give(4, {ItemId::Logs, 1});
    ActionInput input = pointingAt(*square);
    input.rightHeld = true;
    pass(input);
    EXPECT_EQ(square->top()->getType(), BlockType::Logs);
    EXPECT_EQ(slots()[4], (ItemStack{0, 0})) << "the last item empties the slot";
    EXPECT_EQ(slots()[0], (ItemStack{ItemId::Cobblestone, 1}));
}

TEST_F(PlayerActionsTest, HiddenSquareConsumesNothing) {
    Square* hidden = hiddenStone();
    give(0, {ItemId::Cobblestone, 3});
    ActionInput input = pointingAt(*hidden);
    input.rightHeld = true;
    pass(input);
    EXPECT_EQ(hidden->top()->getType(), BlockType::Stone);
    EXPECT_EQ(slots()[0], (ItemStack{ItemId::Cobblestone, 3}));

    ActionInput breaking = pointingAt(*hidden);
    breaking.leftHeld = true;
    pass(breaking);
    EXPECT_EQ(hidden->top()->getType(), BlockType::Stone);
}

TEST_F(PlayerActionsTest, TheMarkShowsWhereTheButtonWouldDoNothing) {
    enum class Place { GrassFloor, StoneFloor, Cobblestone, Hidden, CornerOnly };
    struct Row {
        const char* what;
        Place place;
        int item; // in the selected cell
        bool left;
        bool right;
        MarkKind expected;
    };
    const Row rows[] = {
        {"open grass, nothing to place", Place::GrassFloor, ItemId::None, false, false, MarkKind::Idle},
        {"stone floor, nothing to place", Place::StoneFloor, ItemId::None, false, false, MarkKind::Idle},
        {"stone floor, breaking", Place::StoneFloor, ItemId::Cobblestone, true, false, MarkKind::Idle},
        {"stone floor, a block to place", Place::StoneFloor, ItemId::Cobblestone, false, false,
         MarkKind::Acts},
        {"stone floor, placing", Place::StoneFloor, ItemId::Cobblestone, false, true, MarkKind::Acts},
        {"stone floor, placing a pickaxe", Place::StoneFloor, ItemId::Pickaxe, false, true, MarkKind::Idle},
        {"a wall in reach, breaking", Place::Cobblestone, ItemId::None, true, false, MarkKind::Acts},
        {"a wall in reach, nothing held", Place::Cobblestone, ItemId::None, false, false, MarkKind::Acts},
        {"a wall, the same block placed", Place::Cobblestone, ItemId::Cobblestone, false, true,
         MarkKind::Idle},
        {"a wall, another block placed", Place::Cobblestone, ItemId::Logs, false, true, MarkKind::Acts},
        {"hidden, nothing held", Place::Hidden, ItemId::Cobblestone, false, false, MarkKind::Idle},
        {"hidden, breaking", Place::Hidden, ItemId::None, true, false, MarkKind::Idle},
        {"hidden, placing", Place::Hidden, ItemId::Logs, false, true, MarkKind::Idle},
        {"one corner open, breaking", Place::CornerOnly, ItemId::None, true, false, MarkKind::Idle},
        {"one corner open, placing", Place::CornerOnly, ItemId::Logs, false, true, MarkKind::Idle},
    };
    const auto build = [this](Place place) {
        if (place == Place::Hidden) {
            return hiddenStone();
        }
        if (place == Place::CornerOnly) {
            Square* walled = hiddenStone();
            grid().placeBlock(walled, BlockType::Cobblestone, true, false, 0, {});
            grid().placeBlock(grid().findSquare(walled->x + 1, walled->y - 1), BlockType::Empty, true, false,
                              0, {});
            return walled;
        }
        Square* square = openRow(3)[1];
        if (place == Place::StoneFloor) {
            grid().placeBlock(square, BlockType::Stone, false, false, 0, {});
        } else if (place == Place::Cobblestone) {
            grid().placeBlock(square, BlockType::Cobblestone, true, false, 0, {});
        }
        return square;
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        pass(keys({})); // the pointer off the map: the next pass marks the square anew
        Square* square = build(row.place);
        const sf::Vector2f centre = centreOf(*square);
        ASSERT_EQ(world->entityAt(centre.x, centre.y), nullptr) << "no tree to strike there";
        give(0, row.item == ItemId::None ? ItemStack{} : ItemStack{row.item, 5});
        ActionInput input = pointingAt(*square);
        input.leftHeld = row.left;
        input.rightHeld = row.right;
        pass(input);
        ASSERT_TRUE(display.registry().isHovered(*square));
        EXPECT_EQ(display.registry().markKind(), row.expected);
    }
}

TEST_F(PlayerActionsTest, OverATreeTheMarkShowsThatAPressStrikes) {
    const auto [tree, point] = strikableTree();
    ASSERT_NE(tree, nullptr);
    give(0, {});
    // Under a tree there is nothing to break: only the strike makes a press act there.
    ASSERT_FALSE(PlayerCommands(*world).breakActs(world->squareAt(point.x, point.y)));
    ActionInput input;
    input.pointer = point;
    pass(input);
    EXPECT_EQ(display.registry().markKind(), MarkKind::Acts);
}

TEST_F(PlayerActionsTest, BreakingCollectsTheDropOnEveryPass) {
    const std::vector<Square*> row = openRow(2);
    grid().placeBlock(row[1], BlockType::Stone, true, true, 0, {});
    ActionInput input = pointingAt(*row[1]);
    input.leftHeld = true;
    pass(input);
    pass(input);
    EXPECT_EQ(row[1]->top()->getType(), BlockType::Empty);
    EXPECT_EQ(slots()[0], (ItemStack{ItemId::Rock, 5}));
}

TEST_F(PlayerActionsTest, PointerOffTheMapKeepsTheLastSquare) {
    Square* square = openRow(2)[0];
    pass(pointingAt(*square));
    ASSERT_EQ(actions.hoveredSquare(), square);
    EXPECT_TRUE(display.registry().isHovered(*square));

    give(0, {ItemId::Cobblestone, 2});
    ActionInput offMap = keys({});
    offMap.rightHeld = true;
    pass(offMap);
    EXPECT_EQ(actions.hoveredSquare(), square);
    EXPECT_TRUE(display.registry().isHovered(*square));
    EXPECT_EQ(square->top()->getType(), BlockType::Cobblestone);
}

TEST_F(PlayerActionsTest, OverTheInventoryNothingIsBuiltButKeysWork) {
    Square* square = openRow(2)[0];
    pass(pointingAt(*square));
    give(0, {ItemId::Cobblestone, 2});
    hoverInventoryCell();

    ActionInput input = pointingAt(*square);
    input.rightHeld = true;
    input.keys = {sf::Keyboard::Num4};
    pass(input);
    EXPECT_EQ(square->top()->getType(), BlockType::Empty);
    EXPECT_FALSE(display.registry().isHovered(*square)) << "the mark disappears over the inventory";
    EXPECT_EQ(actions.hoveredSquare(), square);
    EXPECT_EQ(toolbar.selectedSlot(), 3);
}

TEST_F(PlayerActionsTest, TheMarkComesBackWhenThePointerLeavesTheOverlay) {
    Square* square = openRow(2)[0];
    pass(pointingAt(*square));
    hoverInventoryCell();
    pass(pointingAt(*square));
    ASSERT_FALSE(display.registry().isHovered(*square));
    pointOverlayAt({-1.0f, -1.0f}); // back on the map, on the same square
    pass(pointingAt(*square));
    EXPECT_TRUE(display.registry().isHovered(*square));
}

TEST_F(PlayerActionsTest, AfterRegenerationNothingIsHovered) {
    pass(pointingAt(*openRow(2)[0]));
    ASSERT_NE(actions.hoveredSquare(), nullptr);
    pass(keys({sf::Keyboard::R}));
    pass(keys({sf::Keyboard::R}));
    EXPECT_EQ(actions.hoveredSquare(), nullptr);
}

// A world that no file keeps loses only the map around the player: the second press rebuilds at once,
// with no dialog and no backup.
TEST_F(PlayerActionsTest, AWorldThatNoFileKeepsRebuildsWithoutADialog) {
    builtAndHovered();
    pass(keys({sf::Keyboard::R}));
    pass(keys({sf::Keyboard::R}));
    EXPECT_FALSE(hud.dialog().isOpen());
    EXPECT_FALSE(stillBuilt());
}

// R sits next to E, F and G: one press only asks, with a hint above the toolbar, and touches nothing.
TEST_F(PlayerActionsTest, OnePressOfROnlyShowsTheHint) {
    Square* square = builtAndHovered();
    ASSERT_TRUE(stillBuilt());
    give(2, {ItemId::Rock, 4});
    const sf::Vector2<double> position = player().getPosition();
    const auto slotsBefore = player().inventory().cells();
    const std::size_t squares = grid().size();
    const std::size_t entities = world->getEntities().size();

    pass(keys({sf::Keyboard::R}));
    EXPECT_EQ(grid().findSquare(AREA_INSIDE, AREA_INSIDE), square) << "the same square";
    EXPECT_TRUE(stillBuilt()) << "the same blocks";
    EXPECT_EQ(actions.hoveredSquare(), square);
    EXPECT_TRUE(display.registry().isHovered(*square));
    EXPECT_EQ(grid().size(), squares);
    EXPECT_EQ(world->getEntities().size(), entities);
    EXPECT_EQ(player().getPosition(), position);
    EXPECT_EQ(player().inventory().cells(), slotsBefore);
    EXPECT_TRUE(hud.hints().shown());
    EXPECT_EQ(hud.hints().text(), sf::String("Appuyez encore sur R pour reconstruire la carte"));
    EXPECT_FALSE(hud.hints().fullShown());

    clock.advance(PlayerActions::REBUILD_CONFIRM_NS - 1);
    EXPECT_TRUE(hud.hints().shown()) << "for two seconds";
    clock.advance(1);
    EXPECT_FALSE(hud.hints().shown());
}

// Only a second new press of R within 2 s of the first rebuilds; the repeats of a held R are no
// second press, and a press too late asks again.
TEST_F(PlayerActionsTest, OnlyASecondNewPressWithinTwoSecondsRebuilds) {
    using sf::Keyboard;
    const std::int64_t justInTime = PlayerActions::REBUILD_CONFIRM_NS - 1;
    const struct Step {
        std::int64_t afterNs; // since the step before
        ActionInput input;
    } r{0, keys({Keyboard::R})};
    const auto later = [](std::int64_t ns, ActionInput input) { return Step{ns, std::move(input)}; };
    std::vector<Step> heldForASecond{r};
    for (int tick = 0; tick < 10; ++tick) {
        heldForASecond.push_back(later(100000000, repeats({Keyboard::R})));
    }
    std::vector<Step> heldThenPressed = heldForASecond;
    heldThenPressed.push_back(later(100000000, keys({Keyboard::R})));
    const struct {
        const char* name;
        std::vector<Step> steps;
        bool rebuilt;
        bool hint; // shown after the last step
    } cases[] = {
        {"one press", {r}, false, true},
        {"a second press at once", {r, later(0, keys({Keyboard::R}))}, true, false},
        {"two presses in one frame", {later(0, keys({Keyboard::R, Keyboard::R}))}, true, false},
        {"a second press just within 2 s", {r, later(justInTime, keys({Keyboard::R}))}, true, false},
        {"a second press after 2 s", {r, later(justInTime + 1, keys({Keyboard::R}))}, false, true},
        {"late, then in time",
         {r, later(3000000000, keys({Keyboard::R})), later(1000000000, keys({Keyboard::R}))},
         true,
         false},
        {"held with repeats", heldForASecond, false, true},
        {"repeats in one frame",
         {later(0,
                [&] {
                    ActionInput input = keys({Keyboard::R});
                    input.keys = {Keyboard::R, Keyboard::R, Keyboard::R};
                    return input;
                }())},
         false,
         true},
        {"held, released and pressed again", heldThenPressed, true, false},
        {"E, F and G in between", {r, later(0, keys({Keyboard::E, Keyboard::F, Keyboard::G}))}, false, true},
    };
    give(2, {ItemId::Rock, 4});
    const sf::Vector2<double> position = player().getPosition();
    for (const auto& c : cases) {
        actions.rebuildConfirm().stop();
        hud.hints().timer().stop();
        if (hud.inventory().isOpen()) {
            hud.inventory().toggle();
        }
        if (!stillBuilt()) {
            builtAndHovered();
        }
        pass(pointingAt(*grid().findSquare(AREA_INSIDE, AREA_INSIDE)));
        const auto slotsBefore = player().inventory().cells();
        for (const Step& step : c.steps) {
            clock.advance(step.afterNs);
            pass(step.input);
        }
        EXPECT_EQ(!stillBuilt(), c.rebuilt) << c.name;
        EXPECT_EQ(actions.hoveredSquare() == nullptr, c.rebuilt) << c.name;
        EXPECT_EQ(hud.hints().shown(), c.hint) << c.name;
        EXPECT_EQ(player().getPosition(), position) << c.name;
        EXPECT_EQ(player().inventory().cells(), slotsBefore) << c.name;
    }
}

// The press that rebuilds is used up: a third press asks again.
TEST_F(PlayerActionsTest, APressAfterARebuildAsksAgain) {
    builtAndHovered();
    pass(keys({sf::Keyboard::R}));
    pass(keys({sf::Keyboard::R}));
    ASSERT_FALSE(stillBuilt());
    EXPECT_FALSE(hud.hints().shown()) << "the hint goes with the rebuild";

    builtAndHovered();
    pass(keys({sf::Keyboard::R}));
    EXPECT_TRUE(stillBuilt());
    EXPECT_TRUE(hud.hints().shown());
    clock.advance(PlayerActions::REBUILD_CONFIRM_NS / 2);
    pass(keys({sf::Keyboard::R}));
    EXPECT_FALSE(stillBuilt());
}

// "Inventaire plein" takes the place of the rebuild's hint, but the second press still rebuilds
// within the 2 s of the first.
TEST_F(PlayerActionsTest, TheFullHintReplacesTheRebuildHintWithoutCancellingIt) {
    builtAndHovered();
    pass(keys({sf::Keyboard::R}));
    clock.advance(PlayerActions::REBUILD_CONFIRM_NS / 2);
    hud.hints().showFull();
    EXPECT_TRUE(hud.hints().fullShown());
    clock.advance(HintLine::FULL_NS / 2);
    pass(keys({sf::Keyboard::R}));
    EXPECT_FALSE(stillBuilt());
    EXPECT_TRUE(hud.hints().fullShown()) << "a rebuild takes down only its own hint";
}

// A press acts on what lies under the pointer when it is pressed, even when the last frame drawn had the
// pointer elsewhere and none was drawn since it moved: over each part of the overlay the press does what
// that part does and reaches no map, and over the map it breaks the wall there.
TEST_F(PlayerActionsTest, APressActsWhereThePointerIsWithNoFrameDrawnSinceItMoved) {
    const sf::Vector2f overMap(350.0f, 300.0f);
    const sf::Vector2f firstCell(40.0f, 78.5f);   // window cell 9
    const sf::Vector2f firstPanel(565.0f, 75.0f); // the column's top panel: recipe 0, rocks to cobblestone
    const sf::Vector2f lastPanel(565.0f, 237.5f); // the column's last panel: recipe 3, dimmed
    Square* const wall = openRow(2)[1];
    const auto cobblestones = [this] {
        int count = 0;
        for (const ItemStack& slot : player().inventory().cells()) {
            count += slot.item == ItemId::Cobblestone ? slot.count : 0;
        }
        return count;
    };
    const struct {
        const char* name;
        bool help;
        sf::Vector2f drawnAt;   // the pointer of the last frame drawn
        sf::Vector2f pressedAt; // where it is when pressed
        int selected;           // the toolbar cell selected after the press
        ItemStack cell9;        // window cell 9 after the press (a broken wall's rocks go there)
        int cobblestones;       // crafted
        bool wallStands;
    } cases[] = {
        {"a window cell swaps", false, overMap, firstCell, 0, {ItemId::Stick, 3}, 0, true},
        {"a panel crafts", false, overMap, firstPanel, 0, {}, 1, true},
        {"a dimmed panel does nothing", false, overMap, lastPanel, 0, {ItemId::Rock, 8}, 0, true},
        {"a toolbar cell is selected", false, overMap, toolbarCellCentre(4), 4, {ItemId::Rock, 8}, 0, true},
        {"the help lets nothing through", true, toolbarCellCentre(4), overMap, 0, {ItemId::Rock, 8}, 0, true},
        {"the map, from the strip", false, toolbarCellCentre(4), overMap, 0, {ItemId::Rock, 13}, 0, false},
        {"the map, from a window cell", false, firstCell, overMap, 0, {ItemId::Rock, 13}, 0, false},
        {"the map, from a panel", false, firstPanel, overMap, 0, {ItemId::Rock, 13}, 0, false},
    };
    sf::RenderTexture target;
    ASSERT_TRUE(target.create(WINDOW_SIDE, WINDOW_SIDE));
    for (const auto& c : cases) {
        player().changeInventory().cells().fill({});
        slots()[9] = {ItemId::Rock, 8};
        slots()[10] = {ItemId::Pickaxe, 1}; // takes the pickaxe apart: recipe 3
        give(0, {ItemId::Stick, 3});        // with the rocks, a pickaxe: recipe 2
        grid().placeBlock(wall, BlockType::Stone, true, true, 0, {});
        if (!hud.inventory().isOpen()) {
            hud.inventory().toggle();
            clock.advance(1000000000); // the slide is over
        }
        if (hud.help().isOpen() != c.help) {
            hud.help().toggle();
        }
        pointOverlayAt(c.drawnAt);
        hud.draw(target, c.drawnAt, {0.0f, 0.0f}, 0, 0);
        ASSERT_EQ(hud.inventory().panelList().size(), 4u) << c.name;
        slots()[10] = {};        // the last panel is dimmed from now on
        pass(pointingAt(*wall)); // the buttons up, the pointer where the last frame drawn had it
        ASSERT_TRUE(hud.inventory().panelList()[3]->dimmed()) << c.name;

        pointOverlayAt(c.pressedAt); // moved: no frame is drawn until the press is handled
        ActionInput press = pointingAt(*wall);
        press.leftClicked = true;
        press.leftHeld = true;
        pass(press);
        EXPECT_EQ(toolbar.selectedSlot(), c.selected) << c.name;
        EXPECT_EQ(slots()[9], c.cell9) << c.name;
        EXPECT_EQ(cobblestones(), c.cobblestones) << c.name;
        EXPECT_EQ(wall->top()->getType() == BlockType::Stone, c.wallStands) << c.name;
        pass(pointingAt(*wall)); // released
        pointOverlayAt({-1.0f, -1.0f});
        select(0);
    }
}

TEST_F(PlayerActionsTest, APressOnAToolbarCellSelectsItAndReachesNoMap) {
    const std::vector<Square*> row = openRow(2);
    grid().placeBlock(row[1], BlockType::Stone, true, true, 0, {});
    give(5, {ItemId::Cobblestone, 3});
    give(0, {ItemId::Logs, 2});
    const auto slotsBefore = player().inventory().cells();
    pointOverlayAt(toolbarCellCentre(5));
    ASSERT_EQ(spotNow().cell(), 5);
    ASSERT_TRUE(spotNow().onHud());

    ActionInput right = pointingAt(*row[0]); // the map under the strip
    right.rightClicked = true;
    right.rightHeld = true;
    pass(right);
    EXPECT_EQ(toolbar.selectedSlot(), 5);
    EXPECT_EQ(row[0]->top()->getType(), BlockType::Empty) << "nothing is placed under the strip";
    EXPECT_FALSE(display.registry().isHovered(*row[0])) << "no hover mark under the strip";

    pointOverlayAt(toolbarCellCentre(2));
    ActionInput left = pointingAt(*row[1]);
    left.leftClicked = true;
    left.leftHeld = true;
    pass(left);
    EXPECT_EQ(toolbar.selectedSlot(), 2);
    EXPECT_EQ(row[1]->top()->getType(), BlockType::Stone) << "nothing is broken under the strip";
    EXPECT_EQ(player().inventory().cells(), slotsBefore);

    // Away from the strip the map is reached again.
    pointOverlayAt({350.0f, 300.0f});
    EXPECT_EQ(spotNow().cell(), -1);
    pass(left);
    EXPECT_EQ(row[1]->top()->getType(), BlockType::Empty);
}

// A crafting whose products find no room changes nothing and says so, as every refusal for want of
// room does; one that is carried out says nothing.
TEST_F(PlayerActionsTest, ACraftingWithoutRoomShowsTheFullHint) {
    const sf::Vector2f pickaxePanel(565.0f, 183.5f); // the crafting column's third panel, overlay units
    const struct {
        const char* name;
        bool roomLeft;
    } cases[] = {{"no room for the pickaxe", false}, {"room left", true}};
    for (const auto& c : cases) {
        hud.hints().timer().stop();
        player().changeInventory().cells().fill({ItemId::Logs, 20});
        slots()[5] = {ItemId::Stick, 5};
        slots()[30] = {ItemId::Rock, c.roomLeft ? 3 : 4}; // three rocks free their slot
        const auto before = player().inventory().cells();
        if (!hud.inventory().isOpen()) {
            hud.inventory().toggle();
            clock.advance(1000000000); // the slide is over
        }
        pointOverlayAt(pickaxePanel);
        ASSERT_EQ(spotNow(), (HudSpot{HudSpot::Part::Panel, 2, false})) << c.name;
        ActionInput press = pointingAt(*grid().findSquare(AREA_INSIDE, AREA_INSIDE));
        press.leftClicked = true;
        pass(press);
        EXPECT_EQ(player().inventory().cells() == before, !c.roomLeft) << c.name;
        EXPECT_EQ(hud.hints().fullShown(), !c.roomLeft) << c.name;
    }
}

// E opens and closes the inventory; Esc only closes it, and does nothing else.
TEST_F(PlayerActionsTest, EscClosesTheInventoryAndNothingElse) {
    using sf::Keyboard;
    const struct {
        const char* name;
        bool openBefore;
        std::vector<Keyboard::Key> keys;
        bool openAfter;
    } cases[] = {
        {"E opens", false, {Keyboard::E}, true},
        {"E closes", true, {Keyboard::E}, false},
        {"Esc closes", true, {Keyboard::Escape}, false},
        {"Esc leaves a closed window closed", false, {Keyboard::Escape}, false},
    };
    give(3, {ItemId::Rock, 4});
    const sf::Vector2<double> position = player().getPosition();
    for (const auto& c : cases) {
        if (hud.inventory().isOpen() != c.openBefore) {
            hud.inventory().toggle();
        }
        const auto slotsBefore = player().inventory().cells();
        pass(keys(c.keys));
        EXPECT_EQ(hud.inventory().isOpen(), c.openAfter) << c.name;
        EXPECT_EQ(player().inventory().cells(), slotsBefore) << c.name;
        EXPECT_EQ(toolbar.selectedSlot(), 3) << c.name;
        EXPECT_EQ(player().getPosition(), position) << c.name;
        EXPECT_FALSE(hud.hints().shown()) << c.name;
    }
}

// H opens and closes the help; Esc closes it, before the inventory when both are open, and does
// nothing else.
TEST_F(PlayerActionsTest, HAndEscOpenAndCloseTheHelp) {
    using sf::Keyboard;
    const struct {
        const char* name;
        bool helpBefore;
        bool inventoryBefore;
        std::vector<Keyboard::Key> keys;
        bool helpAfter;
        bool inventoryAfter;
    } cases[] = {
        {"H opens", false, false, {Keyboard::H}, true, false},
        {"H closes", true, false, {Keyboard::H}, false, false},
        {"H opens over the inventory", false, true, {Keyboard::H}, true, true},
        {"H twice in one pass opens and closes", false, false, {Keyboard::H, Keyboard::H}, false, false},
        {"H three times in one pass opens",
         false,
         false,
         {Keyboard::H, Keyboard::H, Keyboard::H},
         true,
         false},
        {"Esc closes", true, false, {Keyboard::Escape}, false, false},
        {"Esc closes the help first", true, true, {Keyboard::Escape}, false, true},
        {"then Esc closes the inventory", false, true, {Keyboard::Escape}, false, false},
    };
    give(3, {ItemId::Rock, 4});
    const sf::Vector2<double> position = player().getPosition();
    for (const auto& c : cases) {
        if (hud.help().isOpen() != c.helpBefore) {
            hud.help().toggle();
        }
        if (hud.inventory().isOpen() != c.inventoryBefore) {
            hud.inventory().toggle();
        }
        const auto slotsBefore = player().inventory().cells();
        pass(keys(c.keys));
        EXPECT_EQ(hud.help().isOpen(), c.helpAfter) << c.name;
        EXPECT_EQ(hud.inventory().isOpen(), c.inventoryAfter) << c.name;
        EXPECT_EQ(player().inventory().cells(), slotsBefore) << c.name;
        EXPECT_EQ(toolbar.selectedSlot(), 3) << c.name;
        EXPECT_EQ(player().getPosition(), position) << c.name;
    }
}

// Holding H down opens the help once: its repeats are not presses.
TEST_F(PlayerActionsTest, AHeldHOpensTheHelpOnce) {
    pass(keys({sf::Keyboard::H}));
    for (int repeat = 0; repeat < 3; ++repeat) {
        pass(repeats({sf::Keyboard::H}));
        EXPECT_TRUE(hud.help().isOpen()) << "after repeat " << repeat + 1;
    }
}

// The help covers the map: while it shows, no press strikes a tree, breaks or places, wherever the
// pointer is; once it is closed the same presses act.
TEST_F(PlayerActionsTest, WhileTheHelpShowsNoPressReachesTheMap) {
    const auto [tree, point] = strikableTree();
    ASSERT_NE(tree, nullptr);
    const std::vector<Square*> row = openRow(2);
    grid().placeBlock(row[0], BlockType::Cobblestone, true, false, 0, {});
    give(0, {ItemId::Cobblestone, 5});
    ActionInput strike = keys({});
    strike.pointer = point;
    strike.leftClicked = true;
    ActionInput breaking = pointingAt(*row[0]);
    breaking.leftClicked = true;
    breaking.leftHeld = true;
    ActionInput placing = pointingAt(*row[1]);
    placing.rightClicked = true;
    placing.rightHeld = true;

    for (const bool helpOpen : {true, false}) {
        if (hud.help().isOpen() != helpOpen) {
            hud.help().toggle();
        }
        pointOverlayAt({350.0f, 300.0f}); // over the middle of the map, and of the help
        pass(strike);
        pass(keys({})); // the button is up again
        pass(breaking);
        pass(keys({}));
        pass(placing);
        pass(keys({}));
        const char* state = helpOpen ? "help open" : "help closed";
        EXPECT_EQ(tree->getHealth() == tree->getMaxHealth(), helpOpen) << state;
        EXPECT_EQ(row[0]->top()->getType() == BlockType::Cobblestone, helpOpen) << state;
        EXPECT_EQ(row[1]->top()->getType() == BlockType::Cobblestone, !helpOpen) << state;
    }
}

// "H : aide" greets the first start of a world, never the return to a kept one, and goes once the help
// is opened.
TEST_F(PlayerActionsTest, TheHelpHintGreetsOnlyAWorldsFirstStart) {
    RecordStorage newFile(SEED, {}, {});
    RecordStorage keptFile(SEED, {}, PlayerRecord{}.encode());
    RecordStorage damaged(SEED, {}, {1, 2, 3});
    EXPECT_TRUE(PlayerActions::isFirstStart(nullptr)) << "a world not kept";
    EXPECT_TRUE(PlayerActions::isFirstStart(&newFile)) << "a new world file";
    EXPECT_FALSE(PlayerActions::isFirstStart(&keptFile)) << "a kept player";
    EXPECT_TRUE(PlayerActions::isFirstStart(&damaged)) << "no sound player record";

    PlayerActions::welcome(hud);
    EXPECT_TRUE(hud.hints().shown());
    EXPECT_EQ(hud.hints().text(), sf::String("H : aide"));
    clock.advance(PlayerActions::WELCOME_HINT_NS - 1);
    EXPECT_TRUE(hud.hints().shown()) << "a few seconds";
    pass(keys({sf::Keyboard::H}));
    EXPECT_FALSE(hud.hints().shown()) << "found";
}

TEST_F(PlayerActionsTest, NoStrikeReachesATreeUnderTheStrip) {
    const auto [tree, point] = strikableTree();
    ASSERT_NE(tree, nullptr);
    pointOverlayAt(toolbarCellCentre(7));
    ActionInput press = keys({});
    press.pointer = point;
    press.leftClicked = true;
    pass(press);
    EXPECT_EQ(tree->getHealth(), tree->getMaxHealth());
    EXPECT_EQ(toolbar.selectedSlot(), 7);

    pointOverlayAt({350.0f, 300.0f});
    pass(press);
    EXPECT_EQ(tree->getHealth(), tree->getMaxHealth() - PlayerCommands::STRIKE_DAMAGE);
}

// One press, one action: a press that strikes a tree neither breaks nor builds under its canopy while
// its button stays down, and one taken by the strip does nothing on the map when dragged onto it. Once
// released, the next press acts again.
TEST_F(PlayerActionsTest, APressOnATreeOrTheStripDoesNothingElseUntilReleased) {
    const auto [tree, point] = strikableTree();
    ASSERT_NE(tree, nullptr);
    Square* const under = world->squareAt(point.x, point.y);
    ASSERT_NE(under, nullptr);
    const struct {
        const char* name;
        bool right;
        int blockBefore; // on the square under the canopy
    } cases[] = {{"left: breaks nothing", false, BlockType::Stone},
                 {"right: builds nothing", true, BlockType::Empty}};
    for (const auto& c : cases) {
        grid().placeBlock(under, c.blockBefore, true, true, 0, {});
        give(0, {ItemId::Cobblestone, 5});
        const int health = tree->getHealth();
        ActionInput held = keys({});
        held.pointer = point;
        (c.right ? held.rightHeld : held.leftHeld) = true;
        ActionInput press = held;
        (c.right ? press.rightClicked : press.leftClicked) = true;
        pass(press);
        for (int frame = 0; frame < 3; ++frame) {
            clock.advance(PlayerActions::PLACE_REPEAT_NS + 1);
            pass(held);
        }
        EXPECT_EQ(tree->getHealth(), health - PlayerCommands::STRIKE_DAMAGE) << c.name << ": struck once";
        EXPECT_EQ(under->top()->getType(), c.blockBefore) << c.name;
        EXPECT_EQ(slots()[0], (ItemStack{ItemId::Cobblestone, 5})) << c.name;
    }

    const std::vector<Square*> row = openRow(2);
    grid().placeBlock(row[1], BlockType::Stone, true, true, 0, {});
    pointOverlayAt(toolbarCellCentre(4));
    ActionInput onMap = pointingAt(*row[1]);
    onMap.leftHeld = true;
    ActionInput press = onMap;
    press.leftClicked = true;
    pass(press);
    ASSERT_EQ(toolbar.selectedSlot(), 4);
    pointOverlayAt({350.0f, 300.0f}); // dragged off the strip onto the map
    pass(onMap);
    EXPECT_EQ(row[1]->top()->getType(), BlockType::Stone) << "a press taken by the strip breaks nothing";
    pass(pointingAt(*row[1])); // released
    pass(press);
    EXPECT_EQ(row[1]->top()->getType(), BlockType::Empty) << "a new press on the map breaks";
}

// A click shorter than a pass brings its press with the button already up again: it breaks, places or
// strikes once, as the first pass of a held press does. A left and a right click in one pass act as
// the left one alone, as presses do on the overlay and on trees.
TEST_F(PlayerActionsTest, AClickShorterThanAPassActsOnceAsAHeldPressDoes) {
    const struct {
        const char* name;
        bool left;
        bool right;
        int blockBefore;
        int blockAfter;
        ItemStack firstSlotAfter; // a stack of five cobblestones before
    } cases[] = {
        {"a left click breaks the wall",
         true,
         false,
         BlockType::Stone,
         BlockType::Empty,
         {ItemId::Cobblestone, 5}},
        {"a right click builds",
         false,
         true,
         BlockType::Empty,
         BlockType::Cobblestone,
         {ItemId::Cobblestone, 4}},
        {"both in one pass: the left one breaks",
         true,
         true,
         BlockType::Stone,
         BlockType::Empty,
         {ItemId::Cobblestone, 5}},
    };
    for (const auto& c : cases) {
        const std::vector<Square*> row = openRow(2);
        Square* square = row[1];
        grid().placeBlock(square, c.blockBefore, true, false, 0, {});
        slots()[1] = {};
        give(0, {ItemId::Cobblestone, 5});
        pass(pointingAt(*row[0])); // the click's square is a new one
        ActionInput click = pointingAt(*square);
        click.leftClicked = c.left;
        click.rightClicked = c.right;
        pass(click);
        pass(pointingAt(*square)); // nothing more comes
        EXPECT_EQ(square->top()->getType(), c.blockAfter) << c.name;
        EXPECT_EQ(slots()[0], c.firstSlotAfter) << c.name;
        const ItemStack rocks = c.blockBefore == BlockType::Stone ? ItemStack{ItemId::Rock, 5} : ItemStack{};
        EXPECT_EQ(slots()[1], rocks) << c.name;
    }
}

// A quick right click holds the repeat gate as a held pass does: on the same square, a click or a held
// press within 0.2 s of it builds nothing; after that, a click builds again.
TEST_F(PlayerActionsTest, AQuickRightClickHoldsTheRepeatGate) {
    Square* square = openRow(2)[0];
    give(0, {ItemId::Stick, 10});
    ActionInput click = pointingAt(*square);
    click.rightClicked = true;
    ActionInput held = pointingAt(*square);
    held.rightHeld = true;
    pass(click);
    ASSERT_EQ(square->top()->getType(), BlockType::SticksOnGround);
    for (const ActionInput& soon : {click, held}) {
        grid().placeBlock(square, BlockType::Empty, true, true, 0, {}); // broken by hand in between
        pass(soon);
        EXPECT_EQ(square->top()->getType(), BlockType::Empty);
    }
    clock.advance(PlayerActions::PLACE_REPEAT_NS);
    pass(click);
    EXPECT_EQ(square->top()->getType(), BlockType::SticksOnGround);
    EXPECT_EQ(slots()[0].count, 8);
}

// A quick click on a tree strikes it once, with either button, and neither breaks nor builds under it.
TEST_F(PlayerActionsTest, AQuickClickOnATreeStrikesItAndNothingUnder) {
    const auto [tree, point] = strikableTree();
    ASSERT_NE(tree, nullptr);
    Square* const under = world->squareAt(point.x, point.y);
    ASSERT_NE(under, nullptr);
    grid().placeBlock(under, BlockType::Stone, true, true, 0, {});
    give(0, {ItemId::Cobblestone, 5});
    int health = tree->getHealth();
    for (const bool right : {false, true}) {
        ActionInput click = keys({});
        click.pointer = point;
        (right ? click.rightClicked : click.leftClicked) = true;
        pass(click);
        ActionInput released = keys({});
        released.pointer = point;
        pass(released);
        health -= PlayerCommands::STRIKE_DAMAGE;
        EXPECT_EQ(tree->getHealth(), health) << (right ? "right" : "left");
        EXPECT_EQ(under->top()->getType(), BlockType::Stone) << (right ? "right" : "left");
        EXPECT_EQ(slots()[0], (ItemStack{ItemId::Cobblestone, 5})) << (right ? "right" : "left");
    }
}

// Away from the window the pointer points at nothing: no square is marked, held buttons and clicks do
// nothing on the map, the keys still work; back over the window, the mark comes back.
TEST_F(PlayerActionsTest, AwayFromTheWindowNothingIsMarkedOrActedOn) {
    const std::vector<Square*> row = openRow(2);
    grid().placeBlock(row[1], BlockType::Stone, true, true, 0, {});
    const auto [tree, point] = strikableTree();
    ASSERT_NE(tree, nullptr);
    give(0, {ItemId::Cobblestone, 5});
    pass(pointingAt(*row[0]));
    ASSERT_TRUE(display.registry().isHovered(*row[0]));

    ActionInput building = pointingAt(*row[0]); // the edge square the system's pointer is clamped to
    building.pointerOver = false;
    building.rightHeld = building.rightClicked = true;
    building.keys = {sf::Keyboard::Num4};
    pass(building);
    EXPECT_FALSE(display.registry().isHovered(*row[0]));
    EXPECT_EQ(row[0]->top()->getType(), BlockType::Empty);
    EXPECT_EQ(toolbar.selectedSlot(), 3) << "the keys still work";
    select(0);

    ActionInput breaking = pointingAt(*row[1]);
    breaking.pointerOver = false;
    breaking.leftHeld = breaking.leftClicked = true;
    pass(breaking);
    EXPECT_EQ(row[1]->top()->getType(), BlockType::Stone);
    EXPECT_FALSE(display.registry().isHovered(*row[1]));

    ActionInput striking = keys({});
    striking.pointer = point;
    striking.pointerOver = false;
    striking.leftClicked = true;
    pass(striking);
    EXPECT_EQ(tree->getHealth(), tree->getMaxHealth());
    EXPECT_EQ(slots()[0], (ItemStack{ItemId::Cobblestone, 5}));

    pass(pointingAt(*row[1]));
    EXPECT_TRUE(display.registry().isHovered(*row[1])) << "back over the window";
}

TEST_F(PlayerActionsTest, WithoutRoomNothingIsTakenAndTheHintShows) {
    const std::vector<Square*> row = openRow(3);
    grid().placeBlock(row[1], BlockType::Stone, true, true, 0, {});
    grid().placeBlock(row[2], BlockType::Cobblestone, true, true, 0, {});
    const auto [tree, point] = strikableTree();
    ASSERT_NE(tree, nullptr);
    for (int strike = 0; strike < 4; ++strike) {
        ASSERT_EQ(PlayerCommands(*world).strike(point.x, point.y), Outcome::Done);
    }
    ASSERT_EQ(tree->getHealth(), PlayerCommands::STRIKE_DAMAGE);

    fillSlots();
    give(0, {ItemId::Logs, 2}); // taking one leaves the slot full: no room for a cobblestone
    const auto slotsBefore = player().inventory().cells();
    const struct {
        const char* name;
        std::function<ActionInput()> input;
        std::function<bool()> unchanged;
    } cases[] = {
        {"breaking a wall",
         [&] {
             ActionInput input = pointingAt(*row[1]);
             input.leftHeld = true;
             return input;
         },
         [&] { return row[1]->top()->getType() == BlockType::Stone; }},
        {"building over cobblestone",
         [&] {
             ActionInput input = pointingAt(*row[2]);
             input.rightHeld = true;
             return input;
         },
         [&] { return row[2]->top()->getType() == BlockType::Cobblestone; }},
        {"felling a tree",
         [&] {
             ActionInput input = keys({});
             input.pointer = point;
             input.leftClicked = true;
             return input;
         },
         [&] { return tree->getHealth() == PlayerCommands::STRIKE_DAMAGE && !tree->isDead(); }},
    };
    for (const auto& c : cases) {
        hud.hints().timer().stop();
        pass(c.input());
        EXPECT_TRUE(c.unchanged()) << c.name;
        EXPECT_EQ(player().inventory().cells(), slotsBefore) << c.name;
        EXPECT_TRUE(hud.hints().fullShown()) << c.name;
    }

    // With the last log placed, its slot takes the cobblestone: the building goes ahead.
    give(0, {ItemId::Logs, 1});
    hud.hints().timer().stop();
    ActionInput build = pointingAt(*row[2]);
    build.rightHeld = true;
    actions.placeRepeat().stop();
    pass(build);
    EXPECT_EQ(row[2]->top()->getType(), BlockType::Logs);
    EXPECT_EQ(player().inventory()[0], (ItemStack{ItemId::Cobblestone, 1}));
    EXPECT_FALSE(hud.hints().fullShown());
}

} // namespace trevalon
