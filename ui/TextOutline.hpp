// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <SFML/Graphics/Color.hpp>

namespace sf {
class Text;
}

namespace trevalon {

// Overlay texts are white and stand over icons and ground of every brightness; a thin dark outline
// keeps them readable over light pictures too (a white "1" on a cobblestone icon). Its thickness is in
// the text's own units: one window pixel, as overlay texts are drawn at the window's pixel scale;
// position and character size do not change.
constexpr float TEXT_OUTLINE_THICKNESS = 1.0f;
const sf::Color TEXT_OUTLINE_COLOUR(16, 14, 12);

// Gives the text the dark outline, as opaque as alpha (a fading text fades its outline too).
void outlineText(sf::Text& text, sf::Uint8 alpha = 255);

} // namespace trevalon
