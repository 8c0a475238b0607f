// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ui/HudCanvas.hpp"
#include "ui/HudText.hpp"

namespace trevalon {

class Resources;

// The two counters at the top left, side by side: frames per second and chunks still loading. One
// part of the overlay (Hud).
class HudCounters {
public:
    explicit HudCounters(Resources& resources);

    void draw(HudCanvas& canvas, int fps, int chunksLoading);
    // The lowest pixel row the last draw's texts reach, in window pixels.
    float bottom() const;

private:
    HudText fpsText;
    HudText chunksText;
    HudText widest; // the frame counter's widest usual text, measured for the room it keeps
};

} // namespace trevalon
