// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/HudCanvas.hpp"

#include <algorithm>

#include "data/GameData.hpp"
#include "ui/HudText.hpp"

namespace trevalon {

namespace {

constexpr float HUD_SIDE = static_cast<float>(WINDOW_SIDE);

} // namespace

sf::View hudView() {
    return sf::View(sf::FloatRect(0.0f, 0.0f, HUD_SIDE, HUD_SIDE));
}

// Members initialise in the header's order, and pixels reads size, so size must stay declared
// before it.
HudCanvas::HudCanvas(sf::RenderTarget& target)
    : target(&target), size(static_cast<float>(target.getSize().x), static_cast<float>(target.getSize().y)),
      scale(hudScale(target.getSize())), units(hudView()), pixels(sf::FloatRect(0.0f, 0.0f, size.x, size.y)) {
    if (size.x > 0.0f && size.y > 0.0f) {
        unitPixels = std::min(size.x, size.y) / HUD_SIDE; // a minimised window keeps the scale finite
    }
    target.setView(units);
}

// Each axis stretches on its own, unlike unitPixels: in a 1400x700 window (350, 350) lands at
// (700, 350) while unitPixels stays 1.
sf::Vector2f HudCanvas::toPixels(sf::Vector2f point) const {
    return {point.x * size.x / HUD_SIDE, point.y * size.y / HUD_SIDE};
}

// Sets no view itself: it relies on units being current, as the constructor and drawInPixels leave
// it.
void HudCanvas::drawPicture(const sf::Drawable& picture) {
    target->draw(picture);
}

void HudCanvas::drawText(const HudText& text) {
    drawInPixels(text);
    // The box is taken as the text stands now, so position it before this call.
    boxes.push_back(text.getGlobalBounds());
}

void HudCanvas::drawInPixels(const sf::Drawable& shape) {
    target->setView(pixels);
    target->draw(shape);
    target->setView(units);
}

} // namespace trevalon
