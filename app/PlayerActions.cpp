// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/PlayerActions.hpp"

#include <algorithm>

#include <SFML/Window/Mouse.hpp>

#include <iostream>

#include "app/GameWindow.hpp"
#include "app/RebuildQuestion.hpp"
#include "data/GameData.hpp"
#include "entities/Player.hpp"
#include "map/Square.hpp"
#include "rules/PlayerCommands.hpp"
#include "rules/PlayerInventory.hpp"
#include "ui/Hud.hpp"
#include "view/ChunkRegistry.hpp"
#include "world/PlayerRecord.hpp"
#include "world/World.hpp"
#include "world/WorldStorage.hpp"

namespace trevalon {

namespace {

// Number keys in slot order, the number row's and the numpad's: the first slot pressed wins.
constexpr sf::Keyboard::Key SLOT_KEYS[TOOLBAR_SLOTS] = {
    sf::Keyboard::Num1, sf::Keyboard::Num2, sf::Keyboard::Num3, sf::Keyboard::Num4, sf::Keyboard::Num5,
    sf::Keyboard::Num6, sf::Keyboard::Num7, sf::Keyboard::Num8, sf::Keyboard::Num9};
constexpr sf::Keyboard::Key NUMPAD_SLOT_KEYS[TOOLBAR_SLOTS] = {
    sf::Keyboard::Numpad1, sf::Keyboard::Numpad2, sf::Keyboard::Numpad3,
    sf::Keyboard::Numpad4, sf::Keyboard::Numpad5, sf::Keyboard::Numpad6,
    sf::Keyboard::Numpad7, sf::Keyboard::Numpad8, sf::Keyboard::Numpad9};

const char* const REBUILD_HINT = "Appuyez encore sur R pour reconstruire la carte";
const char* const WELCOME_HINT = "H : aide";

} // namespace

bool ActionInput::pressed(sf::Keyboard::Key key) const {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

int ActionInput::strikes(sf::Keyboard::Key key) const {
    return static_cast<int>(std::count(struck.begin(), struck.end(), key));
}

ActionInput ActionInput::read(const GameWindow& window) {
    ActionInput input;
    input.pointer = window.mouseWorldPosition();
    input.overlay = window.mouseHudPosition();
    input.windowSize = window.size();
    input.pointerOver = window.pointerOver();
    input.leftClicked = window.input().leftClicked();
    input.rightClicked = window.input().rightClicked();
    input.leftHeld = window.buttonHeld(sf::Mouse::Left);
    input.rightHeld = window.buttonHeld(sf::Mouse::Right);
    input.slots = window.slotKeys();
    input.wheelUp = window.input().wheelMoved(true);
    input.wheelDown = window.input().wheelMoved(false);
    input.keys = window.input().keysPressed();
    input.struck = window.input().keysStruck();
    return input;
}

void PlayerActions::run(const ActionInput& input, World& world, Hud& hud, ChunkRegistry& chunks) {
    if (hovered != nullptr) {
        // A square left far behind may have been kept compact and built again since the last pass.
        hovered = world.getGrid().findSquare(hoveredAt.x, hoveredAt.y);
    }
    if (hud.dialog().isOpen()) {
        // Nothing reaches the map while a question waits; a button pressed meanwhile acts once released.
        leftSpent = leftSpent || input.leftHeld || input.leftClicked;
        rightSpent = rightSpent || input.rightHeld || input.rightClicked;
        hovered = RebuildQuestion::answer(input, world, hud, std::cerr) ? nullptr : hovered;
        return;
    }
    // What lies under the pointer now, whatever the last frame drawn showed.
    hud.update();
    const HudSpot spot = hud.spotAt(input.overlay, input.windowSize);
    const bool overMap = input.pointerOver && !spot.onHud();
    markHovered(input, world.squareAt(input.pointer.x, input.pointer.y), overMap, world, chunks);
    // A press spent on the overlay or on a tree is over once its button is up.
    leftSpent = leftSpent && input.leftHeld;
    rightSpent = rightSpent && input.rightHeld;
    if (input.pointerOver) { // away from the window it points at nothing of the game
        handlePresses(input, spot, world, hud);
    }
    if (hovered != nullptr && overMap) {
        actOnHovered(input, world, hud);
    }
    selectByKey(input, world, hud);
    toggleWindows(input, hud);
    selectByWheel(input, world, hud);
    regenerate(input, world, hud);
}

bool PlayerActions::isFirstStart(WorldStorage* storage) {
    return storage == nullptr || !PlayerRecord::decode(storage->keptPlayer());
}

void PlayerActions::welcome(Hud& hud) {
    hud.hints().show(WELCOME_HINT, WELCOME_HINT_NS);
}

void PlayerActions::toggleWindows(const ActionInput& input, Hud& hud) {
    // Each new press of H opens or closes the help, even two in one slow pass; the repeats of a held
    // H are not presses, or the help would flicker.
    for (int press = input.strikes(sf::Keyboard::H); press > 0; --press) {
        hud.help().toggle();
        if (hud.help().isOpen()) {
            hud.hints().hide(WELCOME_HINT); // found
        }
    }
    if (input.pressed(sf::Keyboard::E)) {
        hud.inventory().toggle();
    }
    // Esc only ever closes, the help first since it covers the window.
    if (input.pressed(sf::Keyboard::Escape)) {
        if (hud.help().isOpen()) {
            hud.help().close();
        } else if (hud.inventory().isOpen()) {
            hud.inventory().toggle();
        }
    }
}

void PlayerActions::markHovered(const ActionInput& input, Square* square, bool overMap, World& world,
                                ChunkRegistry& chunks) {
    if (!overMap) {
        // The mark disappears while the pointer is over the overlay or away from the window; the
        // square stays the target.
        if (hovered != nullptr) {
            world.lookAt(hovered);
            chunks.showHover(std::nullopt);
        }
        return;
    }
    if (square == nullptr || square == hovered) {
        // Off the map the last square stays marked. The mark is handed over on every pass, so that
        // pictures made again show it, and it comes back once the pointer leaves the overlay.
        if (hovered != nullptr) {
            chunks.showHover(hoveredAt, markKind(input, world));
        }
        return;
    }
    if (hovered != nullptr) {
        world.lookAt(hovered);
    }
    hovered = square;
    hoveredAt = GridPoint{square->x, square->y};
    world.lookAt(square); // which reveals a wall the rules would reveal before the mark asks them
    chunks.showHover(hoveredAt, markKind(input, world));
    placeTimer.stop(); // a new square is placed on at once
}

MarkKind PlayerActions::markKind(const ActionInput& input, World& world) const {
    const PlayerCommands commands(world);
    if (commands.strikeActs(input.pointer.x, input.pointer.y)) {
        return MarkKind::Acts; // a press strikes what stands there
    }
    const bool breaks = commands.breakActs(hovered);
    const bool places = commands.placeActs(hovered, commands.selected());
    bool acts = breaks || places; // no button held yet: would either of them do something
    if (input.rightHeld) {
        acts = places;
    } else if (input.leftHeld) {
        acts = breaks;
    }
    return acts ? MarkKind::Acts : MarkKind::Idle;
}

void PlayerActions::handlePresses(const ActionInput& input, const HudSpot& spot, World& world, Hud& hud) {
    if (!input.leftClicked && !input.rightClicked) {
        return;
    }
    const bool right = !input.leftClicked; // a left press wins when both arrived
    // One press, one action: a press taken by the overlay or by a tree neither breaks nor places
    // while its button stays down, or a click on a tree would also build under its canopy.
    bool& spent = right ? rightSpent : leftSpent;
    spent = true;
    PlayerInventory slots(world.getPlayer()->changeInventory());
    const Outcome press = hud.inventory().handleClick(spot, right, slots);
    if (press == Outcome::NoRoom) {
        hud.hints().showFull(); // as every other refusal for want of room says
    }
    if (press != Outcome::Missed) {
        return;
    }
    if (spot.cell() != -1) {
        select(spot.cell(), world, hud); // as its number key would
        return;
    }
    if (spot.onHud()) {
        return; // a dimmed panel or the help: nothing is struck through it
    }
    const Outcome strike = PlayerCommands(world).strike(input.pointer.x, input.pointer.y);
    if (strike == Outcome::NoRoom) {
        hud.hints().showFull();
    }
    spent = strike != Outcome::Missed;
}

void PlayerActions::actOnHovered(const ActionInput& input, World& world, Hud& hud) {
    // A right click counts only when it is the press of the pass: a left one that came with it wins,
    // as it does on the overlay and on trees.
    const bool placing = input.rightHeld || (input.rightClicked && !input.leftClicked);
    const bool breaking = input.leftHeld || input.leftClicked;
    if (placing) {
        const int type = PlayerCommands(world).selectedBlockType();
        if ((!placeTimer.isStarted() || placeTimer.expired()) && type != BlockType::None && !rightSpent) {
            placeSelected(world, hud);
            world.lookAt(hovered); // also after a refusal
        }
        placeTimer.restart();
    } else if (breaking && !leftSpent) {
        breakTop(world, hud);
        world.lookAt(hovered);
    }
    rotate(input, world);
    if (input.pressed(sf::Keyboard::F) || input.pressed(sf::Keyboard::G)) {
        world.lookAt(hovered);
    }
}

void PlayerActions::placeSelected(World& world, Hud& hud) {
    PlayerCommands commands(world);
    if (commands.place(hovered, commands.selected()) == Outcome::NoRoom) {
        hud.hints().showFull();
    }
}

void PlayerActions::breakTop(World& world, Hud& hud) {
    if (PlayerCommands(world).breakTop(hovered) == Outcome::NoRoom) {
        hud.hints().showFull(); // the block stays where it is
    }
}

void PlayerActions::rotate(const ActionInput& input, World& world) {
    if (input.pressed(sf::Keyboard::F)) {
        PlayerCommands(world).turn(hovered, false);
    } else if (input.pressed(sf::Keyboard::G)) {
        PlayerCommands(world).turn(hovered, true);
    }
}

void PlayerActions::selectByKey(const ActionInput& input, World& world, Hud& hud) {
    for (int slot = 0; slot < TOOLBAR_SLOTS; ++slot) {
        const bool byPlace = std::find(input.slots.begin(), input.slots.end(), slot) != input.slots.end();
        if (byPlace || input.pressed(SLOT_KEYS[slot]) || input.pressed(NUMPAD_SLOT_KEYS[slot])) {
            select(slot, world, hud);
            return;
        }
    }
}

void PlayerActions::selectByWheel(const ActionInput& input, World& world, Hud& hud) {
    const int selected = world.getPlayer()->inventory().selected();
    if (input.wheelUp) {
        select((selected + TOOLBAR_SLOTS - 1) % TOOLBAR_SLOTS, world, hud);
    } else if (input.wheelDown) {
        select((selected + 1) % TOOLBAR_SLOTS, world, hud);
    }
}

void PlayerActions::select(int cell, World& world, Hud& hud) {
    if (PlayerCommands(world).select(cell) != Outcome::Refused) {
        hud.toolbar().showSelection();
    }
}

void PlayerActions::regenerate(const ActionInput& input, World& world, Hud& hud) {
    // R sits next to E, F and G: a stray press only asks. Repeats of a held R are not a second press,
    // or holding it down would rebuild all the same.
    for (int press = input.strikes(sf::Keyboard::R); press > 0; --press) {
        if (rebuildTimer.isStarted() && !rebuildTimer.expired()) {
            rebuildTimer.stop(); // a third press asks again
            hud.hints().hide(REBUILD_HINT);
            if (world.storage() != nullptr) {
                RebuildQuestion::ask(hud); // a kept world would lose every change, on disk too
                return;
            }
            world.regenerate();
            hovered = nullptr; // its square no longer exists
        } else {
            rebuildTimer.restart();
            hud.hints().show(REBUILD_HINT, REBUILD_CONFIRM_NS);
        }
    }
}

} // namespace trevalon
