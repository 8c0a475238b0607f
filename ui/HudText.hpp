// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <vector>

#include <SFML/Graphics/Drawable.hpp>
#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/Text.hpp>

namespace trevalon {

// How the letters of a text stand side by side.
enum class Spacing {
    // As the font's hinted glyphs step: fine for the monospaced font, whose every glyph steps alike.
    Hinted,
    // As the font was drawn, letter by letter. SFML 2.5 steps each glyph by its auto-hinted advance,
    // rounded to whole pixels on its own; in the narrow title font that rounding widens some letters by
    // up to two pixels (the "t" of "Inventaire" at 20 pixels steps 9 instead of 7.2), enough to split a
    // word in two.
    Natural,
};

// Character size of a cell's count over an icon this many pixels wide: unitSize overlay units as the
// window calls for, at least COUNT_MINIMUM pixels, but in a cell too small for that no more than a
// little under half the icon (never below COUNT_FLOOR), so that the count keeps to the icon's corner.
unsigned countSize(float unitSize, float pixelsPerUnit, float iconPixels);
constexpr unsigned COUNT_MINIMUM = 12; // pixels: digits 9 pixels tall
constexpr unsigned COUNT_FLOOR = 9;    // pixels: digits 7 pixels tall, in the smallest windows only

// A text of the overlay, drawn in the window's own pixels: its character size is chosen for the size it
// is seen at (its size in overlay units times the window pixels per overlay unit, never below a size
// that stays readable) and it stands on whole pixels, so its glyphs are as crisp as the font draws them
// at that size instead of being stretched or shrunk. White with the dark outline unless told otherwise.
class HudText : public sf::Drawable {
public:
    // A text of unitSize overlay units, drawn at least minimumSize pixels large.
    HudText(const sf::Font& font, float unitSize, unsigned minimumSize, Spacing spacing = Spacing::Hinted);

    void setString(const sf::String& text);
    const sf::String& getString() const { return string; }
    // Chooses the character size for a window of this many pixels per overlay unit.
    void fit(float pixelsPerUnit);
    unsigned characterSize() const { return size; }
    // The fill colour; the outline, when there is one, is as opaque as the fill.
    void setFillColor(sf::Color colour);
    void setOutlined(bool outlined);
    // Draws it this many pixels large from now on, whatever fit chose.
    void setCharacterSize(unsigned pixels);
    // Places the text's origin (where an sf::Text's position is) at the nearest whole pixel.
    void setPosition(sf::Vector2f pixels);
    // Places it so that the box of its glyphs ends at this point, right and bottom, on whole pixels.
    void setBottomRight(sf::Vector2f pixels);
    sf::Vector2f getPosition() const { return position; }
    // The box of the glyphs and their outline, from the origin and in window pixels.
    sf::FloatRect getLocalBounds() const { return bounds; }
    sf::FloatRect getGlobalBounds() const;

private:
    void draw(sf::RenderTarget& target, sf::RenderStates states) const override;
    void layout();
    void layoutNaturally();
    void style(sf::Text& piece) const;

    const sf::Font* font = nullptr;
    float unitSize = 0.0f;
    unsigned minimumSize = 0;
    Spacing spacing = Spacing::Hinted;
    sf::String string;
    unsigned size = 0;
    sf::Color fill = sf::Color::White;
    bool outlined = true;
    sf::Vector2f position;
    // The whole string for hinted spacing, one letter each for natural spacing, placed from the origin.
    std::vector<sf::Text> pieces;
    sf::FloatRect bounds;
};

} // namespace trevalon
