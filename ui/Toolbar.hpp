#pragma once

#include <cstdint>

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/Graphics/View.hpp>

#include "data/FrameTimer.hpp"
#include "data/ItemStack.hpp"
#include "ui/Inventory.hpp"

class Resources;

// Scale pair (sx, sy) that keeps overlay pictures in proportion when the 700x700 overlay units are
// stretched over a window of this size in pixels: (1, 1) at 700x700, (0.5, 1) at 1400x700.
sf::Vector2f hudScale(sf::Vector2u windowSize);

// The held icon's pop at a progress of its 0.25 s timer: the alpha falls from 255 to 155 and the
// scale from 1.5 to 1 over the pop; past its end the alpha goes on falling (mod 256) and the scale
// stays 1.
sf::Uint8 popAlpha(double progress);
float popScale(float progress);

// The overlay's view: the 700x700 units the window was created with, stretched over the window
// whatever its size (the window's default view).
sf::View hudView();

// The strip of the nine toolbar cells at the bottom centre with the selected cell's marker, the held
// item at the pointer, and the owner of the inventory window and of the overlay's counters. Its
// drawHud is the whole overlay pass of a frame.
class Toolbar {
public:
    // A toolbar over the player's 39 slots (not owned), with cell 0 selected and nothing held. Its
    // animations read clock, which must outlive the toolbar.
    Toolbar(Resources& resources, ItemStack* slots, const TimeSource& clock = TimeSource::monotonic());
    Toolbar(const Toolbar&) = delete;
    Toolbar& operator=(const Toolbar&) = delete;

    // Selects toolbar cell 0..8 and starts the held icon's pop when it holds an item. Returns false
    // and changes nothing for another index.
    bool select(int slot);
    // Block type that the selected item places; 0 when it places nothing or the cell is empty.
    int selectedBlockType() const;
    // The mouse was over a window cell or a crafting panel at the last draw.
    bool isMouseOverInventory() const;
    // Toolbar cell 0..8 under the mouse at the last draw, -1 when the mouse was not over the strip.
    int hoveredCell() const { return stripCell; }
    // The mouse was over the strip, a window cell or a crafting panel at the last draw: presses and
    // held buttons there do not reach the map.
    bool isMouseOverHud() const { return stripCell != -1 || isMouseOverInventory(); }
    // Shows text centred just above the strip for durationNs nanoseconds. One hint shows at a time:
    // it takes the place of the one shown before, whatever time that one had left.
    void showHint(const sf::String& text, std::uint32_t durationNs);
    // Takes the hint down at once if text is the one shown; another hint stays.
    void hideHint(const sf::String& text);
    // Shows "Inventaire plein" for a second: something was refused because what it would give finds
    // no room in the slots.
    void showFullHint();
    // Whether a hint is to be drawn now.
    bool hintShown() const;
    // The text of the last hint shown, drawn while hintShown().
    const sf::String& hintString() const { return hintText.getString(); }
    // Whether "Inventaire plein" is the hint to be drawn now.
    bool fullHintShown() const;
    // Whether the overlay moves by itself now (the held icon's pop, the window's slide, a panel's
    // fade): each frame then differs from the last.
    bool animating() const;
    // Fingerprint of what drawHud shows with these counters, the pointer and the animations aside:
    // the selected cell, the 39 slots, the inventory window's state and the hint. Unchanged, and
    // without animation, the overlay draws the same picture again.
    std::uint64_t signature(int fps, int chunksLoading) const;
    // The overlay pass, called once per frame while the world view is set: the held item at the world
    // position, then in overlay units the strip, the inventory window and the two counters. Leaves
    // the overlay view (hudView) set.
    void drawHud(sf::RenderTarget& target, float mouseX, float mouseY, float worldX, float worldY, int fps,
                 int chunksLoading);

    int selectedSlot() const { return selected; }
    // Item of the selected cell as of the last select.
    int selectedItem() const { return heldItem; }
    Inventory& inventory() { return inventoryWindow; }
    const Inventory& inventory() const { return inventoryWindow; }
    const sf::Sprite& heldIconSprite() const { return heldIcon; }
    // The held icon's pop clock, 0.25 s.
    FrameTimer& selectTimer() { return popTimer; }
    // The hint's clock; its period is the time the hint last shown stays.
    FrameTimer& hintTimer() { return hintClock; }

    static constexpr std::uint32_t FULL_HINT_NS = 1000000000; // 1 s

private:
    static constexpr std::uint32_t POP_PERIOD_NS = 250000000; // 0.25 s

    void drawHeldIcon(sf::RenderTarget& target, float worldX, float worldY);
    void drawStrip(sf::RenderTarget& target, float sx, float sy);
    // Finds the cell under the mouse (overlay units) on the strip as drawn.
    void followMouse(float mouseX, float mouseY, float sx);
    void drawHint(sf::RenderTarget& target, float sx, float sy);
    void drawCounters(sf::RenderTarget& target, float sx, float sy, int fps, int chunksLoading);

    Resources* resources = nullptr;
    ItemStack* slots = nullptr;
    Inventory inventoryWindow;
    int heldItem = 0;
    sf::Sprite heldIcon;
    sf::Sprite strip;
    sf::Sprite marker;
    sf::Text fpsText;
    sf::Text chunksText;
    sf::Text hintText;
    int selected = 0;
    int stripCell = -1;
    FrameTimer popTimer;
    FrameTimer hintClock;
};
