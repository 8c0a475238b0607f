// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>

#include <vector>

#include <SFML/Graphics/Font.hpp>
#include <SFML/System/String.hpp>

#include "data/FrameTimer.hpp"
#include "ui/HudCanvas.hpp"
#include "ui/HudLayout.hpp"
#include "ui/HudText.hpp"

namespace trevalon {

class Resources;
class Signature;

// The hint centred just above the strip: one short line for a while (more in a window too narrow for it)
// ("Inventaire plein" for a second when something finds no room in the slots). One hint shows at a time. One
// part of the overlay (Hud).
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
    const sf::String& text() const { return shownText; }
    // Whether "Inventaire plein" is the hint to be drawn now.
    bool fullShown() const;
    // Draws the hint, while shown, just above the strip the layout places, clear of the open window's
    // grid beside it.
    void draw(HudCanvas& canvas, const HudLayout& layout);
    // The top of the last hint drawn, in window pixels; the strip's top when none was.
    float top() const { return drawnTop; }
    // Feeds what the hint shows: a new hint restarts its clock, one that ends changes shown().
    void addTo(Signature& signature) const;
    // The hint's clock; its period is the time the hint last shown stays.
    FrameTimer& timer() { return clock; }

    static constexpr std::uint32_t FULL_NS = 1000000000; // 1 s

private:
    // Breaks the text at spaces into lines no wider than widest (window pixels), at this scale.
    void split(float widest, float pixelsPerUnit);

    const sf::Font* font = nullptr;
    sf::String shownText;
    std::vector<HudText> lines; // as drawn last, from the top
    float drawnTop = 0.0f;
    FrameTimer clock;
};

} // namespace trevalon
