// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>

#include <SFML/System/String.hpp>

#include "data/FrameTimer.hpp"
#include "ui/HudCanvas.hpp"
#include "ui/HudLayout.hpp"
#include "ui/HudText.hpp"

namespace trevalon {

class Resources;
class Signature;

// The hint centred just above the strip: one short line for a while ("Inventaire plein" for a second
// when something finds no room in the slots). One hint shows at a time. One part of the overlay (Hud).
class HintLine {
public:
    // No hint shown; its time reads clock, which must outlive it.
    explicit HintLine(Resources& resources, const TimeSource& clock = TimeSource::monotonic());

    // Shows text for durationNs nanoseconds, in the place of the hint shown before, whatever time that
    // one had left.
    void show(const sf::String& text, std::uint32_t durationNs);
    // Takes the hint down at once if text is the one shown; another hint stays.
    void hide(const sf::String& text);
    // Shows "Inventaire plein" for a second: something was refused because what it would give finds
    // no room in the slots.
    void showFull();
    // Whether a hint is to be drawn now.
    bool shown() const;
    // The text of the last hint shown, drawn while shown().
    const sf::String& text() const { return line.getString(); }
    // Whether "Inventaire plein" is the hint to be drawn now.
    bool fullShown() const;
    // Draws the hint, while shown, just above the strip the layout places.
    void draw(HudCanvas& canvas, const HudLayout& layout);
    // Feeds what the hint shows: a new hint restarts its clock, one that ends changes shown().
    void addTo(Signature& signature) const;
    // The hint's clock; its period is the time the hint last shown stays.
    FrameTimer& timer() { return clock; }

    static constexpr std::uint32_t FULL_NS = 1000000000; // 1 s

private:
    HudText line;
    FrameTimer clock;
};

} // namespace trevalon
