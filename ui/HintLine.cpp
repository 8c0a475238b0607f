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
const char* const FULL_TEXT = "Inventaire plein";

} // namespace

HintLine::HintLine(Resources& resources, const TimeSource& clock)
    : line(resources.font("default"), TEXT_SIZE, TEXT_MINIMUM), clock(FULL_NS, clock) {
    line.setString(FULL_TEXT);
}

void HintLine::show(const sf::String& text, std::uint32_t durationNs) {
    line.setString(text);
    clock.restart(durationNs);
}

void HintLine::hide(const sf::String& text) {
    if (line.getString() == text) {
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
    return shown() && line.getString() == FULL_TEXT;
}

void HintLine::draw(HudCanvas& canvas, const HudLayout& layout) {
    if (!shown()) {
        clock.stop();
        return;
    }
    // Centred just above the strip: its glyphs stand GAP above it, their outline a pixel closer.
    // Close, so that it clears the counts of the open window's last row in a small window.
    const float k = canvas.pixelsPerUnit();
    line.fit(k);
    const sf::FloatRect text = line.getLocalBounds();
    const float stripTop = canvas.toPixels({0.0f, layout.strip().top}).y;
    const float gap = std::round(GAP * k) - TEXT_OUTLINE_THICKNESS;
    line.setPosition({canvas.pixelSize().x / 2.0f - (text.left + text.width / 2.0f),
                      stripTop - gap - (text.top + text.height)});
    canvas.drawText(line);
}

void HintLine::addTo(Signature& signature) const {
    signature.add(shown()).add(clock.startTime()).add(clock.period());
}

} // namespace trevalon
