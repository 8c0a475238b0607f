// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/TextOutline.hpp"

#include <SFML/Graphics/Text.hpp>

namespace trevalon {

void outlineText(sf::Text& text, sf::Uint8 alpha) {
    sf::Color colour = TEXT_OUTLINE_COLOUR;
    colour.a = alpha;
    text.setOutlineColor(colour);
    text.setOutlineThickness(TEXT_OUTLINE_THICKNESS);
}

} // namespace trevalon
