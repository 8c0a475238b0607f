// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <SFML/Graphics/RenderTexture.hpp>

#include "app/PlayerActions.hpp"
#include "app/RebuildQuestion.hpp"
#include "data/GameData.hpp"
#include "entities/Player.hpp"
#include "map/Block.hpp"
#include "map/Square.hpp"
#include "support/ManualClock.hpp"
#include "support/PlayerChanges.hpp"
#include "support/TempDir.hpp"
#include "ui/Hud.hpp"
#include "view/FollowedView.hpp"
#include "view/MapDisplay.hpp"
#include "view/Resources.hpp"
#include "world/FilePlace.hpp"
#include "world/KeptWorld.hpp"
#include "world/World.hpp"
#include "world/WorldBackup.hpp"
#include "world/WorldFile.hpp"

namespace trevalon {

namespace {

constexpr std::int32_t SEED = 1;

Resources& sharedResources() {
    static Resources* resources = [] {
        testing::internal::CaptureStdout();
        auto* store = new Resources();
        testing::internal::GetCapturedStdout();
        return store;
    }();
    return *resources;
}

std::string joined(const std::vector<sf::String>& texts) {
    std::string all;
    for (const sf::String& text : texts) {
        const std::basic_string<sf::Uint8> bytes = text.toUtf8();
        all += std::string(bytes.begin(), bytes.end()) + "\n";
    }
    return all;
}

std::vector<GridPoint> keptChunksIn(const std::string& path) {
    WorldFile::Opening opening = WorldFile::open(path, std::nullopt, 0);
    EXPECT_NE(opening.file, nullptr) << opening.problem;
    return opening.file != nullptr ? opening.file->chunkCoordinates() : std::vector<GridPoint>{};
}

// A world kept in a file of a temporary folder, with a chunk the player changed, the overlay over the
// player's slots and the actions, fed with input the test makes up.
class RebuildDialog : public testing::Test {
protected:
    RebuildDialog()
        : world(makeWorld()), hud(sharedResources(), world->getPlayer()->inventory(), clock), actions(clock) {
        for (const auto& chunk : world->chunks().chunks()) {
            if (PlayerChanges::offersEveryChange(*world, chunk->cx, chunk->cy)) {
                changed = {chunk->cx, chunk->cy};
                break;
            }
        }
        EXPECT_TRUE(PlayerChanges::change(*world, changed.x, changed.y).has_value());
    }

    bool stillChanged() const { return world->changedChunks().count(changed) == 1; }
    bool backedUp() const { return FilePlace::exists(backup); }

    void pass(ActionInput input) { actions.run(input, *world, hud, display.registry()); }

    ActionInput keys(std::vector<sf::Keyboard::Key> pressed) {
        ActionInput input;
        input.pointer = {1.0e8f, 1.0e8f}; // far off the map
        input.keys = pressed;
        input.struck = std::move(pressed);
        return input;
    }

    // A left click at a point of the overlay (units), over the map square at the world pixel.
    ActionInput clickAt(sf::Vector2f overlay, sf::Vector2f pointer) {
        ActionInput input = keys({});
        input.overlay = overlay;
        input.pointer = pointer;
        input.leftClicked = true;
        input.leftHeld = true;
        return input;
    }

    // A point of the overlay (units) on the dialog's button, found as the actions find it.
    sf::Vector2f pointOn(ConfirmDialog::Answer answer) {
        for (float y = 0.0f; y < WINDOW_SIDE; y += 2.0f) {
            for (float x = 0.0f; x < WINDOW_SIDE; x += 2.0f) {
                if (hud.dialog().buttonAt({x, y}, {WINDOW_SIDE, WINDOW_SIDE}) == answer) {
                    return {x, y};
                }
            }
        }
        ADD_FAILURE() << "no such button";
        return {-1.0f, -1.0f};
    }

    void askTwice() {
        pass(keys({sf::Keyboard::R}));
        pass(keys({sf::Keyboard::R}));
    }

    // The world saved and closed as the game does at its end.
    void closeWorld() {
        world->save();
        EXPECT_TRUE(world->finishSaving());
        hovered = nullptr;
    }

    const TempDir dir;
    const std::string path = FilePlace::resolved(dir.prefix()) + "/kept.world";
    const std::string backup = WorldBackup::nameFor(path);
    ManualClock clock;
    sf::View view{sf::FloatRect(0, 0, WINDOW_SIDE, WINDOW_SIDE)};
    FollowedView focus{view};
    std::unique_ptr<World> world;
    MapDisplay display{*world};
    Hud hud;
    PlayerActions actions;
    GridPoint changed;
    Square* hovered = nullptr;

private:
    std::unique_ptr<World> makeWorld() {
        sharedResources();
        WorldFile::Opening opening = WorldFile::open(path, SEED, 0);
        EXPECT_NE(opening.file, nullptr) << opening.problem;
        testing::internal::CaptureStdout();
        auto made = std::make_unique<World>(sharedResources(), focus,
                                            std::make_unique<KeptWorld>(std::move(opening.file)), clock);
        testing::internal::GetCapturedStdout();
        return made;
    }
};

} // namespace

// In a kept world the second press of R asks in a dialog that says what is lost, and nothing is
// rebuilt or copied until the player says yes; while it shows, no input reaches the map or the rest
// of the overlay, and R pressed again does not say yes.
TEST_F(RebuildDialog, TwoPressesOfRAskFirstAndChangeNothing) {
    askTwice();
    ASSERT_TRUE(hud.dialog().isOpen());
    const std::string texts = joined(hud.dialog().texts());
    EXPECT_NE(texts.find("Reconstruire la carte ?"), std::string::npos) << texts;
    EXPECT_NE(texts.find("Toutes les modifications"), std::string::npos) << texts;
    EXPECT_NE(texts.find("partout"), std::string::npos) << texts;
    EXPECT_NE(texts.find(u8"Entrée"), std::string::npos) << texts;
    EXPECT_NE(texts.find(u8"Échap"), std::string::npos) << texts;
    EXPECT_TRUE(stillChanged());
    EXPECT_FALSE(backedUp());
    EXPECT_FALSE(hud.hints().shown()) << "the dialog says it all";

    const int selected = world->getPlayer()->inventory().selected();
    for (int round = 0; round < 3; ++round) {
        pass(keys({sf::Keyboard::R}));
        clock.advance(PlayerActions::REBUILD_CONFIRM_NS / 4);
    }
    pass(keys({sf::Keyboard::E, sf::Keyboard::H, sf::Keyboard::Num5, sf::Keyboard::F}));
    EXPECT_TRUE(hud.dialog().isOpen());
    EXPECT_TRUE(stillChanged());
    EXPECT_FALSE(backedUp());
    EXPECT_FALSE(hud.inventory().isOpen());
    EXPECT_FALSE(hud.help().isOpen());
    EXPECT_EQ(world->getPlayer()->inventory().selected(), selected);
}

// Esc, or the refusing button, closes the dialog and changes nothing; the click that answered
// breaks nothing once the dialog is gone, and a rebuild asks from the start again.
TEST_F(RebuildDialog, EscOrTheRefusingButtonChangeNothing) {
    for (const bool byButton : {false, true}) {
        SCOPED_TRACE(byButton ? "the button" : "Esc");
        askTwice();
        ASSERT_TRUE(hud.dialog().isOpen());
        const sf::Vector2f onButton = pointOn(ConfirmDialog::Answer::Refuse);
        const std::size_t squares = world->getGrid().size();
        pass(byButton ? clickAt(onButton, {0.0f, 0.0f}) : keys({sf::Keyboard::Escape}));
        EXPECT_FALSE(hud.dialog().isOpen());
        EXPECT_TRUE(stillChanged());
        EXPECT_FALSE(backedUp());
        ActionInput held = keys({});
        held.pointer = {0.0f, 0.0f};
        held.leftHeld = true;
        const Square* under = world->squareAt(0.0f, 0.0f);
        ASSERT_NE(under, nullptr);
        const int top = under->top()->getType();
        pass(held);
        EXPECT_EQ(under->top()->getType(), top) << "the press was the dialog's";
        EXPECT_EQ(world->getGrid().size(), squares);
        pass(keys({sf::Keyboard::R}));
        EXPECT_FALSE(hud.dialog().isOpen()) << "one press asks for the second again";
        EXPECT_TRUE(hud.hints().shown());
        clock.advance(PlayerActions::REBUILD_CONFIRM_NS);
    }
}

// Enter, or the confirming button, copies the world file to its backup first, then rebuilds: the
// backup holds the change that the world file forgets.
TEST_F(RebuildDialog, ConfirmingBacksUpThenRebuilds) {
    for (const bool byButton : {false, true}) {
        SCOPED_TRACE(byButton ? "the button" : "Enter");
        if (!stillChanged()) {
            ASSERT_TRUE(PlayerChanges::change(*world, changed.x, changed.y).has_value());
        }
        ::unlink(backup.c_str());
        askTwice();
        ASSERT_TRUE(hud.dialog().isOpen());
        pass(byButton ? clickAt(pointOn(ConfirmDialog::Answer::Confirm), {0.0f, 0.0f})
                      : keys({sf::Keyboard::Enter}));
        EXPECT_FALSE(hud.dialog().isOpen());
        EXPECT_FALSE(stillChanged()) << "rebuilt";
        EXPECT_EQ(actions.hoveredSquare(), nullptr);
        ASSERT_TRUE(backedUp());
        const std::vector<GridPoint> kept = keptChunksIn(backup);
        EXPECT_NE(std::find(kept.begin(), kept.end(), changed), kept.end()) << "the change is in the backup";
        EXPECT_TRUE(hud.hints().shown());
        EXPECT_NE(joined({hud.hints().text()}).find("kept.world.backup"), std::string::npos);
    }
    closeWorld();
    world.reset();
    EXPECT_TRUE(keptChunksIn(path).empty()) << "the world file forgets every change";
}

// A backup that cannot be written refuses the rebuild: one line on screen and on standard error, and
// the world, in memory and in its file, keeps every change.
TEST_F(RebuildDialog, ABackupThatCannotBeWrittenRefusesTheRebuild) {
    closeWorld(); // the change is in the file
    std::filesystem::create_directory(backup);
    std::ofstream(backup + "/mine") << "kept";
    askTwice();
    testing::internal::CaptureStderr();
    pass(keys({sf::Keyboard::Enter}));
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(hud.dialog().isOpen());
    EXPECT_TRUE(stillChanged());
    EXPECT_NE(said.find(backup), std::string::npos) << said;
    EXPECT_NE(said.find("the map was not rebuilt"), std::string::npos) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_TRUE(hud.hints().shown());
    EXPECT_EQ(hud.hints().text(), sf::String::fromUtf8(RebuildQuestion::BACKUP_FAILED_HINT,
                                                       RebuildQuestion::BACKUP_FAILED_HINT +
                                                           std::strlen(RebuildQuestion::BACKUP_FAILED_HINT)));
    closeWorld();
    world.reset();
    const std::vector<GridPoint> kept = keptChunksIn(path);
    EXPECT_NE(std::find(kept.begin(), kept.end(), changed), kept.end());
}

// The dialog's texts stand apart and inside the window at every size, from the smallest window to
// the largest and at odd shapes, and its buttons lie under the texts they show.
TEST_F(RebuildDialog, ReadsAtEverySize) {
    RebuildQuestion::ask(hud);
    const sf::Vector2u sizes[] = {{700, 700},  {300, 300},   {1900, 220},
                                  {220, 1900}, {3840, 2160}, {1000, 400}};
    for (const sf::Vector2u size : sizes) {
        SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
        sf::RenderTexture target;
        ASSERT_TRUE(target.create(size.x, size.y));
        hud.draw(target, {-100.0f, -100.0f}, {-1000.0f, -1000.0f}, 60, 0);
        // TREVALON_HUD_SHOTS=folder keeps the pictures for a look.
        if (const char* folder = std::getenv("TREVALON_HUD_SHOTS")) {
            target.getTexture().copyToImage().saveToFile(std::string(folder) + "/dialog_" +
                                                         std::to_string(size.x) + "x" +
                                                         std::to_string(size.y) + ".png");
        }
        const std::size_t count = hud.dialog().texts().size();
        const std::vector<sf::FloatRect>& all = hud.textBoxes();
        ASSERT_GE(all.size(), count);
        const std::vector<sf::FloatRect> boxes(all.end() - static_cast<std::ptrdiff_t>(count), all.end());
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            const sf::FloatRect& b = boxes[i];
            EXPECT_TRUE(b.left >= 0.0f && b.top >= 0.0f && b.left + b.width <= static_cast<float>(size.x) &&
                        b.top + b.height <= static_cast<float>(size.y))
                << "text " << i;
            for (std::size_t j = i + 1; j < boxes.size(); ++j) {
                EXPECT_FALSE(b.intersects(boxes[j])) << "texts " << i << " and " << j;
            }
        }
        const auto unitsOf = [&](const sf::FloatRect& b) {
            return sf::Vector2f((b.left + b.width / 2.0f) * WINDOW_SIDE / static_cast<float>(size.x),
                                (b.top + b.height / 2.0f) * WINDOW_SIDE / static_cast<float>(size.y));
        };
        EXPECT_EQ(hud.dialog().buttonAt(unitsOf(boxes[count - 2]), size), ConfirmDialog::Answer::Confirm);
        EXPECT_EQ(hud.dialog().buttonAt(unitsOf(boxes[count - 1]), size), ConfirmDialog::Answer::Refuse);
        EXPECT_EQ(hud.dialog().buttonAt(unitsOf(boxes[0]), size), ConfirmDialog::Answer::None);
    }
}

} // namespace trevalon
