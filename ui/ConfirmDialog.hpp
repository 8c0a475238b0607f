// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <vector>

#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/System/String.hpp>
#include <SFML/System/Vector2.hpp>

#include "ui/HudCanvas.hpp"
#include "ui/HudText.hpp"

namespace trevalon {

class Resources;
class Signature;

// A question over the map that the player must answer before playing on: a title, a few paragraphs
// that say what is at stake, wrapped to the window, and two buttons, the one that goes ahead and the
// one that does not (side by side, or one above the other where the window is narrow). Drawn as
// the help is, on a dark panel in the middle of the window, over every other part of the overlay;
// what lies under the pointer is found from the window's size alone, whatever frame was drawn last.
class ConfirmDialog {
public:
    enum class Answer { None, Confirm, Refuse };

    explicit ConfirmDialog(Resources& resources);

    // Shows the question, in the place of any other.
    void ask(const sf::String& title, const std::vector<sf::String>& paragraphs, const sf::String& confirm,
             const sf::String& refuse);
    void close() { open = false; }
    bool isOpen() const { return open; }
    // The button under the pointer (overlay units) in a window of this size; None elsewhere or while
    // closed.
    Answer buttonAt(sf::Vector2f pointer, sf::Vector2u windowSize);
    // Draws the panel, its lines and its buttons while open; the button under the pointer (overlay
    // units) is lit.
    void draw(HudCanvas& canvas, sf::Vector2f pointer);
    // Every text shown, from the top: the title, the lines as the last layout wrapped them (one per
    // paragraph before any), then the confirming and refusing buttons.
    std::vector<sf::String> texts() const;
    // Feeds whether it shows and what it asks.
    void addTo(Signature& signature) const;

private:
    // Where the parts lie, in window pixels, for a window of this size.
    struct Placement {
        sf::FloatRect panel;
        sf::FloatRect confirm;
        sf::FloatRect refuse;
    };
    // Fits the texts to the window and places them; the boxes they go in.
    Placement place(sf::Vector2f windowPixels);
    // Breaks the paragraphs into rows no wider than width pixels, at spaces (a longer word stands alone).
    void wrap(float pixelsPerUnit, float width);
    void drawButton(HudCanvas& canvas, HudText& label, const sf::FloatRect& box, bool confirming, bool lit);

    bool open = false;
    HudText title;
    std::vector<sf::String> paragraphs;
    std::vector<HudText> rows;
    sf::Vector2f wrappedFor; // the window size the rows were wrapped for
    HudText confirmLabel;
    HudText refuseLabel;
    const sf::Font* lineFont = nullptr;
    sf::RectangleShape backdrop;
    sf::RectangleShape button;
    std::uint64_t asked = 0; // what the question says, for the signature
};

} // namespace trevalon
