// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/HudText.hpp"

#include <algorithm>
#include <cmath>

#include <SFML/Graphics/RenderTarget.hpp>

#include "ui/TextOutline.hpp"

namespace trevalon {

namespace {

// Glyphs this large are hinted by less than a percent: their advances and boxes are the font's drawing.
constexpr unsigned DESIGN_SIZE = 200;

// The title font keeps the kerning of some pairs only in its OpenType positioning table, which FreeType
// (and so SFML) does not read: T before A is pulled together by 38 thousandths of an em there, and
// stands apart by as much without it. Pairs of either case, in thousandths of an em.
struct KerningPair {
    char first;
    char second;
    float thousandths;
};
constexpr KerningPair UNREAD_KERNING[] = {{'t', 'a', -38.0f}};

float unreadKerning(sf::Uint32 first, sf::Uint32 second, unsigned size) {
    const auto lower = [](sf::Uint32 c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; };
    for (const KerningPair& pair : UNREAD_KERNING) {
        if (lower(first) == static_cast<sf::Uint32>(pair.first) &&
            lower(second) == static_cast<sf::Uint32>(pair.second)) {
            return pair.thousandths / 1000.0f * static_cast<float>(size);
        }
    }
    return 0.0f;
}

bool isEmpty(const sf::FloatRect& r) {
    return r.width <= 0.0f && r.height <= 0.0f;
}

// The box around both; an empty box (a space) adds nothing.
sf::FloatRect unite(const sf::FloatRect& a, const sf::FloatRect& b) {
    if (isEmpty(b)) {
        return a;
    }
    if (isEmpty(a)) {
        return b;
    }
    const float left = std::min(a.left, b.left);
    const float top = std::min(a.top, b.top);
    const float right = std::max(a.left + a.width, b.left + b.width);
    const float bottom = std::max(a.top + a.height, b.top + b.height);
    return {left, top, right - left, bottom - top};
}

constexpr float COUNT_SHARE = 0.45f; // of the icon's side

} // namespace

unsigned countSize(float unitSize, float pixelsPerUnit, float iconPixels) {
    const auto wanted = std::max(COUNT_MINIMUM, static_cast<unsigned>(std::lround(unitSize * pixelsPerUnit)));
    const auto room = static_cast<unsigned>(std::lround(iconPixels * COUNT_SHARE));
    return std::max(COUNT_FLOOR, std::min(wanted, room));
}

HudText::HudText(const sf::Font& font, float unitSize, unsigned minimumSize, Spacing spacing)
    : font(&font), unitSize(unitSize), minimumSize(minimumSize), spacing(spacing),
      size(std::max(minimumSize, static_cast<unsigned>(std::lround(unitSize)))) {
    layout();
}

void HudText::setString(const sf::String& text) {
    if (text != string) {
        string = text;
        layout();
    }
}

void HudText::fit(float pixelsPerUnit) {
    const unsigned fitted =
        std::max(minimumSize, static_cast<unsigned>(std::lround(unitSize * pixelsPerUnit)));
    if (fitted != size) {
        size = fitted;
        layout();
    }
}

void HudText::setFillColor(sf::Color colour) {
    if (colour != fill) {
        fill = colour;
        for (sf::Text& piece : pieces) {
            style(piece);
        }
    }
}

void HudText::setOutlined(bool withOutline) {
    if (withOutline != outlined) {
        outlined = withOutline;
        layout(); // the outline widens the box
    }
}

void HudText::setCharacterSize(unsigned pixels) {
    if (pixels != size) {
        size = pixels;
        layout();
    }
}

void HudText::setBottomRight(sf::Vector2f pixels) {
    setPosition({pixels.x - (bounds.left + bounds.width), pixels.y - (bounds.top + bounds.height)});
}

void HudText::setPosition(sf::Vector2f pixels) {
    position = {std::round(pixels.x), std::round(pixels.y)};
}

sf::FloatRect HudText::getGlobalBounds() const {
    return {bounds.left + position.x, bounds.top + position.y, bounds.width, bounds.height};
}

void HudText::draw(sf::RenderTarget& target, sf::RenderStates states) const {
    states.transform.translate(position);
    for (const sf::Text& piece : pieces) {
        target.draw(piece, states);
    }
    // Letter by letter, a letter's outline would cover the stroke of the one before it where they
    // stand close (the bowl of the "d" of "Aide" in a small window, which then reads "AICE"): the
    // letters' fills go over every outline, as one sf::Text draws them.
    if (pieces.size() > 1 && outlined) {
        for (sf::Text piece : pieces) {
            piece.setOutlineThickness(0.0f);
            target.draw(piece, states);
        }
    }
}

void HudText::style(sf::Text& piece) const {
    piece.setFillColor(fill);
    if (outlined) {
        outlineText(piece, fill.a);
    } else {
        piece.setOutlineThickness(0.0f);
    }
}

void HudText::layout() {
    pieces.clear();
    bounds = {};
    if (spacing == Spacing::Natural) {
        layoutNaturally();
        return;
    }
    pieces.emplace_back(string, *font, size);
    style(pieces.back());
    bounds = pieces.back().getGlobalBounds();
}

void HudText::layoutNaturally() {
    const float scale = static_cast<float>(size) / static_cast<float>(DESIGN_SIZE);
    float pen = 0.0f;
    sf::Uint32 previous = 0;
    for (const sf::Uint32 letter : string) {
        pen +=
            (font->getKerning(previous, letter, DESIGN_SIZE) * scale) + unreadKerning(previous, letter, size);
        const sf::Glyph& drawn = font->getGlyph(letter, DESIGN_SIZE, false);
        const sf::Glyph& hinted = font->getGlyph(letter, size, false);
        // The hinted glyph is centred where the drawn one is, on a whole pixel.
        const float drawnCentre = (drawn.bounds.left + drawn.bounds.width / 2.0f) * scale;
        const float hintedCentre = hinted.bounds.left + hinted.bounds.width / 2.0f;
        sf::Text& piece = pieces.emplace_back(sf::String(letter), *font, size);
        style(piece);
        piece.setPosition(std::round(pen + drawnCentre - hintedCentre), 0.0f);
        bounds = unite(bounds, piece.getGlobalBounds());
        pen += drawn.advance * scale;
        previous = letter;
    }
}

} // namespace trevalon
