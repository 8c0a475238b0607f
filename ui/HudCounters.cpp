// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/HudCounters.hpp"

#include <algorithm>
#include <string>

#include "view/Resources.hpp"

namespace trevalon {

namespace {

constexpr float TEXT_SIZE = 15.0f;       // overlay units
constexpr unsigned TEXT_MINIMUM = 11;    // pixels: the smallest size the texts stay readable at
constexpr float COUNTERS_GAP = 12.0f;    // overlay units between the two counters
const char* const FPS_ROOM = "0000 FPS"; // the frame counter's widest usual text

} // namespace

HudCounters::HudCounters(Resources& resources)
    : fpsText(resources.font("default"), TEXT_SIZE, TEXT_MINIMUM),
      chunksText(resources.font("default"), TEXT_SIZE, TEXT_MINIMUM),
      widest(resources.font("default"), TEXT_SIZE, TEXT_MINIMUM) {
    widest.setString(FPS_ROOM);
}

void HudCounters::draw(HudCanvas& canvas, int fps, int chunksLoading) {
    // Side by side at the top left: one line leaves the window's title room above the grid. The chunks
    // counter keeps its place while the frame rate gains or loses digits, up to four of them.
    const float k = canvas.pixelsPerUnit();
    widest.fit(k);
    fpsText.fit(k);
    fpsText.setString(std::to_string(fps) + " FPS");
    fpsText.setPosition({-fpsText.getLocalBounds().left, 0.0f}); // its outline inside the window too
    chunksText.fit(k);
    chunksText.setString(std::to_string(chunksLoading) + " chunks loading");
    const sf::FloatRect fpsBox = fpsText.getGlobalBounds();
    const float room = std::max(fpsBox.width, widest.getLocalBounds().width);
    chunksText.setPosition({fpsBox.left + room + COUNTERS_GAP * k, 0.0f});
    canvas.drawText(fpsText);
    canvas.drawText(chunksText);
}

float HudCounters::bottom() const {
    const sf::FloatRect a = fpsText.getGlobalBounds();
    const sf::FloatRect b = chunksText.getGlobalBounds();
    return std::max(a.top + a.height, b.top + b.height);
}

} // namespace trevalon
