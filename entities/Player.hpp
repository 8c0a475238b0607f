// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "data/FrameTimer.hpp"
#include "data/GameData.hpp"
#include "data/InventoryState.hpp"
#include "entities/Entity.hpp"

namespace trevalon {

// The directions the player is steered toward during one frame, as the game's input reads them
// (WalkKeys): the player never reads a device.
struct MoveKeys {
    bool up = false;
    bool left = false;
    bool down = false;
    bool right = false;
};

// The entity the user steers at 5 squares per second of real time, facing where it walks, with a
// walking animation over the frames of its picture and the 39 inventory slots. Its picture is one
// square.
class Player : public Entity {
public:
    // A player whose centre starts on the top-left corner of square (x, y), walking through
    // frameCount frames (the "player" textures). grid is where it looks for walls and is not owned;
    // its steps are timed by clock, which must outlive it.
    Player(SquareGrid* grid, int frameCount, int x, int y, const TimeSource& clock = TimeSource::monotonic());

    // Once per frame: moves toward the held directions by the time since the previous update.
    void update(const MoveKeys& keys);
    // The frame step: moves each axis by seconds * 5 squares toward the held directions (opposite ones
    // cancel), faces the direction, switches between standing (frame 2, paused) and walking (from
    // frame 3), then resolves collisions and places the picture. Does not touch the move timer.
    void update(const MoveKeys& keys, double seconds);
    // Puts the centre at (x, y) in square units, facing as a kept world left it (degrees).
    void placeAt(double squareX, double squareY, float facing = 0.0f);
    // Advances the walking animation by one world tick.
    void tick() override;
    // "player".
    std::string_view pictureKey() const override;
    ~Player() override = default;

    static constexpr const char* PICTURE_KEY = "player";

    // Half the side of the body, in squares: the picture is one square wide. A centre at least this far
    // from the map's edges keeps the whole body on the map, as walking does (the missing squares
    // beyond the edge stop the centre in the middle of the last one).
    static constexpr double HALF_BODY = 0.5;

    // What the player carries: the 39 slots (0..8 the toolbar) and the selected toolbar cell.
    const InventoryState& inventory() const { return carried; }
    // The same to change, for the player's rules (PlayerInventory) and a kept world's restore only.
    InventoryState& changeInventory() { return carried; }

private:
    static constexpr std::uint32_t ONE_SECOND_NS = 1000000000;

    int moveX = 0; // -1 left, 0, +1 right
    int moveY = 0; // -1 up, 0, +1 down
    FrameTimer moveTimer;
    InventoryState carried;
};

} // namespace trevalon
