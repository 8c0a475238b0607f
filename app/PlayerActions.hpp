// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <vector>

#include <SFML/System/Vector2.hpp>
#include <SFML/Window/Keyboard.hpp>

#include "data/FrameTimer.hpp"
#include "data/GameData.hpp"
#include "data/GridPoint.hpp"
#include "ui/HudLayout.hpp"
#include "view/MarkKind.hpp"

namespace trevalon {

class ChunkRegistry;
class GameWindow;
class Hud;
class Square;
class World;
class WorldStorage;

// What one pass of the player actions reads: the presses the window collected during the last frame,
// the pointer where that frame found it and the mouse buttons as held now, all as the window takes
// them: nothing while it lacks the focus.
struct ActionInput {
    sf::Vector2f pointer;                              // world pixels
    sf::Vector2f overlay{-1.0f, -1.0f};                // the same pointer in overlay units: off the overlay
    sf::Vector2u windowSize{WINDOW_SIDE, WINDOW_SIDE}; // pixels
    bool pointerOver = true; // the pointer is over the window; away from it, it points at nothing
    // A press of the button came during the last frame, whether or not it is still down: a click
    // shorter than a frame is down and up again before any pass finds it held.
    bool leftClicked = false;
    bool rightClicked = false;
    // The button is down, with the pointer over the window since it went down.
    bool leftHeld = false;
    bool rightHeld = false;
    bool wheelUp = false;
    bool wheelDown = false;
    std::vector<sf::Keyboard::Key> keys;   // KeyPressed codes of the last frame, repeats included
    std::vector<sf::Keyboard::Key> struck; // the same without the repeats of keys held down
    std::vector<int> slots; // slots (0-8) whose number-row or numpad key was pressed, by the key's place

    bool pressed(sf::Keyboard::Key key) const;
    // How many times key was pressed anew (not repeated) in the last frame.
    int strikes(sf::Keyboard::Key key) const;
    // The window's edge events of its last frame plus the devices' live state.
    static ActionInput read(const GameWindow& window);
};

// Turns the player's input into actions, once per pass of the main loop: marks the square under the
// pointer, hands presses to the inventory window or the toolbar strip or strikes the entity under the
// pointer, places and breaks blocks with the held buttons (nothing reaches the map through the overlay;
// what would find no room in the slots is refused with a hint), turns blocks (F/G), selects toolbar slots
// (1-9, wheel), opens and closes the inventory (E) and the help (H), Esc closing the help first, else the
// inventory, and rebuilds the map (R, twice: the first press only asks for the second, since a rebuild
// undoes everything built and mined nearby; in a kept world the second press opens a dialog first, since
// the rebuild loses every change everywhere, RebuildQuestion). While a dialog shows, nothing reaches
// the map. While the help shows, no press reaches the map. What lies
// under the pointer is asked of the overlay at each pass, whatever frame was drawn last.
class PlayerActions {
public:
    // The placement gate and the rebuild's confirmation read clock, which must outlive the actions.
    explicit PlayerActions(const TimeSource& clock = TimeSource::monotonic())
        : placeTimer(PLACE_REPEAT_NS, clock), rebuildTimer(REBUILD_CONFIRM_NS, clock) {}

    // One pass of every action step, in order. The pointer's mark goes to the square under it in chunks,
    // the pictures; what the steps change, the World publishes for them.
    void run(const ActionInput& input, World& world, Hud& hud, ChunkRegistry& chunks);

    // Whether the game starts a world for the first time: it is not kept (storage null), or its file
    // keeps no player yet. Reads the storage's kept player.
    static bool isFirstStart(WorldStorage* storage);
    // Says above the toolbar, for WELCOME_HINT_NS, that H shows the help: at a world's first start
    // nothing else tells a new player about the controls or the recipes.
    static void welcome(Hud& hud);

    // The square last marked as under the pointer; null at start and after a rebuild.
    Square* hoveredSquare() const { return hovered; }
    // Gates repeated placement on one square: 0.2 s.
    FrameTimer& placeRepeat() { return placeTimer; }

    // A first press of R waits this long for the second one that rebuilds: 2 s.
    FrameTimer& rebuildConfirm() { return rebuildTimer; }

    static constexpr std::uint32_t PLACE_REPEAT_NS = 200000000;
    static constexpr std::uint32_t REBUILD_CONFIRM_NS = 2000000000;
    static constexpr std::uint32_t WELCOME_HINT_NS = 4000000000;

private:
    // Marks the square under the pointer with the look markKind gives; over the overlay or away from
    // the window no square is marked.
    void markHovered(const ActionInput& input, Square* square, bool overMap, World& world,
                     ChunkRegistry& chunks);
    // The look of the mark on the hovered square: Idle where the held button (with none held, either
    // button) and a strike would all do nothing there, as the rules answer.
    MarkKind markKind(const ActionInput& input, World& world) const;
    // Hands a press to what lies at the spot: the inventory window, the strip, else the map's entity.
    void handlePresses(const ActionInput& input, const HudSpot& spot, World& world, Hud& hud);
    // After each, the World looks at the square (which may reveal its wall, and shows it again). A
    // button acts while held and also in the pass its press came, so that a click shorter than a pass
    // acts once, as a held press does in its first pass.
    void actOnHovered(const ActionInput& input, World& world, Hud& hud);
    // The player's rules on the hovered square: the selected slot's block placed, the top broken;
    // a refusal for want of room says so with a hint.
    void placeSelected(World& world, Hud& hud);
    void breakTop(World& world, Hud& hud);
    void rotate(const ActionInput& input, World& world);
    static void selectByKey(const ActionInput& input, World& world, Hud& hud);
    static void selectByWheel(const ActionInput& input, World& world, Hud& hud);
    // The player's choice of toolbar cell, shown by the strip's held icon, which pops again for the
    // cell already selected.
    static void select(int cell, World& world, Hud& hud);
    // H opens and closes the help, E the inventory; Esc closes the help, or else the inventory.
    static void toggleWindows(const ActionInput& input, Hud& hud);
    // A new press of R asks for confirmation with a hint, or rebuilds when it is that confirmation.
    void regenerate(const ActionInput& input, World& world, Hud& hud);

    FrameTimer placeTimer;
    FrameTimer rebuildTimer; // started by a press of R that waits for its second
    bool leftSpent = false;  // the left button's press went to the overlay or a tree: held, it does nothing
    bool rightSpent = false; // the same for the right button
    Square* hovered = nullptr;
    GridPoint hoveredAt; // where hovered lies: found again by it at each pass
};

} // namespace trevalon
