// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "entities/Player.hpp"

#include <cmath>

namespace trevalon {

namespace {

// Turns held directions into movement, facing and a placed picture. The timed update measures the
// elapsed seconds and hands them to the step, which moves first, lets walls push the centre back,
// and places the picture last, from the settled position. World ticks advance the animation
// separately.
constexpr double SQUARES_PER_SECOND = 5.0;
constexpr int PLAYER_HEALTH = 400;
constexpr int TICKS_PER_FRAME = 5;
constexpr int STANDING_FRAME = 2;
constexpr int FIRST_WALKING_FRAME = 3;
constexpr float PICTURE_SIDE = static_cast<float>(SQUARE_PIXELS);

// Facing in degrees by [moveY + 1][moveX + 1]; 0 is up, then clockwise. Standing keeps the facing.
constexpr float FACING[3][3] = {{315.0f, 0.0f, 45.0f}, {270.0f, 0.0f, 90.0f}, {225.0f, 180.0f, 135.0f}};

int axis(bool negative, bool positive) {
    return (negative ? -1 : 0) + (positive ? 1 : 0);
}

} // namespace

Player::Player(SquareGrid* squareGrid, int frameCount, int squareX, int squareY, const TimeSource& clock)
    : moveTimer(ONE_SECOND_NS, clock) {
    grid = squareGrid;
    animation = Animation(frameCount, true, TICKS_PER_FRAME);
    setPictureSize({PICTURE_SIDE, PICTURE_SIDE});
    x = squareX;
    y = squareY;
    // This first placement marks the picture as sized, so that later ones centre it.
    updatePlacement();
    moveTimer.restart();
    maxHealth = PLAYER_HEALTH;
    health = PLAYER_HEALTH;
}

void Player::placeAt(double squareX, double squareY, float facing) {
    x = squareX;
    y = squareY;
    // Turned before placing, since the picture's corner depends on the facing.
    turnTo(facing);
    updatePlacement();
}

void Player::update(const MoveKeys& keys) {
    const double seconds = moveTimer.progress();
    update(keys, seconds);
    moveTimer.restart();
}

void Player::update(const MoveKeys& keys, double seconds) {
    const float step = static_cast<float>(seconds * SQUARES_PER_SECOND);
    moveX = axis(keys.left, keys.right);
    moveY = axis(keys.up, keys.down);
    x += step * moveX;
    y += step * moveY;
    const double walkedX = x;
    const double walkedY = y;

    const bool moving = moveX != 0 || moveY != 0;
    if (moving) {
        turnTo(FACING[moveY + 1][moveX + 1]);
        // Resuming on every moving frame would reset the tick count and hold the walk at its first
        // frame.
        if (animation.isPaused()) {
            animation.resumeFrom(FIRST_WALKING_FRAME);
        }
    } else {
        animation.pauseOn(STANDING_FRAME);
    }
    resolveCollisions();
    if ((moveX == 0) != (moveY == 0)) {
        // What the wall held back of a straight walk goes along it, when an opening is that close.
        const double heldBack = moveX != 0 ? std::abs(walkedX - x) : std::abs(walkedY - y);
        // Walking right from (10.5, 4.2) by 0.1 into a wall holds back 0.1; with an opening above,
        // y slides to 4.1.
        slideTowardOpening(moveX, moveY, heldBack);
        // The slide may carry the centre into the next square, whose own sides then apply.
        resolveCollisions();
    }
    updatePlacement();
}

void Player::tick() {
    animation.advance();
    updatePlacement();
}

std::string_view Player::pictureKey() const {
    return PICTURE_KEY;
}

} // namespace trevalon
