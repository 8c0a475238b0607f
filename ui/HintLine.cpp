// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/HintLine.hpp"

#include <cmath>

#include "data/Signature.hpp"
#include "ui/TextOutline.hpp"
#include "view/Resources.hpp"

namespace trevalon {

namespace {

constexpr float TEXT_SIZE = 15.0f;    // overlay units
constexpr unsigned TEXT_MINIMUM = 11; // pixels: the smallest size the texts stay readable at
constexpr float GAP = 2.0f;           // overlay units between the hint's glyphs and the strip
constexpr float MARGIN = 4.0f;        // overlay units kept free at the window's sides
constexpr float LINE_GAP = 3.0f;      // overlay units between the two lines of a split hint
const char* const FULL_TEXT = "Inventaire plein";

} // namespace

HintLine::HintLine(Resources& resources, const TimeSource& clock)
    : font(&resources.font("default")), shownText(FULL_TEXT), clock(FULL_NS, clock) {}

void HintLine::show(const sf::String& text, std::uint32_t durationNs) {
    shownText = text;
    clock.restart(durationNs);
}

void HintLine::hide(const sf::String& text) {
    if (shownText == text) {
        clock.stop();
    }
}

void HintLine::showFull() {
    show(FULL_TEXT, FULL_NS);
}

bool HintLine::shown() const {
    return clock.isStarted() && !clock.expired();
}

bool HintLine::fullShown() const {
    return shown() && shownText == FULL_TEXT;
}

void HintLine::draw(HudCanvas& canvas, const HudLayout& layout) {
    const float stripTop = canvas.toPixels({0.0f, layout.strip().top}).y;
    drawnTop = stripTop;
    if (!shown()) {
        clock.stop();
        return;
    }
    // Centred just above the strip: its glyphs stand GAP above it, their outline a pixel closer. Beside
    // the open window's grid, whose last row reaches down over the strip, it keeps to the room between
    // the grid and its mirror on the right, in as many lines as that takes.
    const float k = canvas.pixelsPerUnit();
    const float width = canvas.pixelSize().x;
    float side = std::round(MARGIN * k);
    if (layout.windowShown()) {
        const sf::FloatRect grid = layout.gridBox();
        side = std::max(side, canvas.toPixels({grid.left + grid.width, 0.0f}).x + std::round(MARGIN * k));
    }
    split(width - 2.0f * side, k);
    const float gap = std::round(GAP * k) - TEXT_OUTLINE_THICKNESS;
    float bottom = stripTop - gap;
    for (auto piece = lines.rbegin(); piece != lines.rend(); ++piece) {
        const sf::FloatRect text = piece->getLocalBounds();
        piece->setPosition(
            {std::round(width / 2.0f - (text.left + text.width / 2.0f)), bottom - (text.top + text.height)});
        drawnTop = piece->getGlobalBounds().top;
        bottom = drawnTop - std::round(LINE_GAP * k);
    }
    for (const HudText& piece : lines) {
        canvas.drawText(piece);
    }
}

void HintLine::split(float widest, float k) {
    const auto line = [&](const sf::String& text) -> HudText& {
        HudText& piece = lines.emplace_back(*font, TEXT_SIZE, TEXT_MINIMUM);
        piece.fit(k);
        piece.setString(text);
        return piece;
    };
    lines.clear();
    std::size_t start = 0;
    sf::String current;
    while (start < shownText.getSize()) {
        std::size_t end = shownText.find(" ", start);
        if (end == sf::String::InvalidPos) {
            end = shownText.getSize();
        }
        const sf::String word = shownText.substring(start, end - start);
        const sf::String longer = current.isEmpty() ? word : current + " " + word;
        const bool fits = line(longer).getLocalBounds().width <= widest;
        lines.pop_back();
        if (!fits && !current.isEmpty()) {
            line(current);
            current = word;
        } else {
            current = longer;
        }
        start = end + 1;
    }
    if (!current.isEmpty()) {
        line(current);
    }
}

void HintLine::addTo(Signature& signature) const {
    signature.add(shown()).add(clock.startTime()).add(clock.period());
}

} // namespace trevalon
