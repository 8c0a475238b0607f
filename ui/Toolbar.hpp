#pragma once

#include <cstdint>

#include <vector>

#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Sprite.hpp>

#include "data/FrameTimer.hpp"
#include "data/ItemStack.hpp"
#include "ui/HelpScreen.hpp"
#include "ui/HudCanvas.hpp"
#include "ui/HudText.hpp"
#include "ui/Inventory.hpp"

class Resources;

// The held icon's pop at a progress of its 0.25 s timer: the alpha falls from 255 to 155 and the
// scale from 1.5 to 1 over the pop; past its end the alpha goes on falling (mod 256) and the scale
// stays 1.
sf::Uint8 popAlpha(double progress);
float popScale(float progress);

// The strip of the nine toolbar cells at the bottom centre with the selected cell's marker, the held
// item at the pointer, and the owner of the inventory window, the help screen and the overlay's
// counters. Its drawHud is the whole overlay pass of a frame.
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
    // The mouse was over the strip, a window cell or a crafting panel at the last draw, or the help
    // screen covers the map: presses and held buttons there do not reach the map.
    bool isMouseOverHud() const { return stripCell != -1 || isMouseOverInventory() || helpScreen.isOpen(); }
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
    // position, then over the window the strip, the inventory window (hidden behind the help while it
    // shows), the hint, the two counters and the help screen. Pictures are laid out in overlay units,
    // texts in window pixels (HudCanvas). Leaves the overlay view (hudView) set.
    void drawHud(sf::RenderTarget& target, float mouseX, float mouseY, float worldX, float worldY, int fps,
                 int chunksLoading);

    int selectedSlot() const { return selected; }
    // Item of the selected cell as of the last select.
    int selectedItem() const { return heldItem; }
    Inventory& inventory() { return inventoryWindow; }
    const Inventory& inventory() const { return inventoryWindow; }
    HelpScreen& help() { return helpScreen; }
    const HelpScreen& help() const { return helpScreen; }
    // The boxes of the texts the last drawHud drew, in window pixels.
    const std::vector<sf::FloatRect>& textBoxes() const { return drawnText; }
    const sf::Sprite& heldIconSprite() const { return heldIcon; }
    // The held icon's pop clock, 0.25 s.
    FrameTimer& selectTimer() { return popTimer; }
    // The hint's clock; its period is the time the hint last shown stays.
    FrameTimer& hintTimer() { return hintClock; }

    static constexpr std::uint32_t FULL_HINT_NS = 1000000000; // 1 s

private:
    static constexpr std::uint32_t POP_PERIOD_NS = 250000000; // 0.25 s

    void drawHeldIcon(sf::RenderTarget& target, float worldX, float worldY);
    void drawStrip(HudCanvas& canvas);
    // Finds the cell under the mouse (overlay units) on the strip as drawn.
    void followMouse(float mouseX, float mouseY, float sx);
    void drawHint(HudCanvas& canvas);
    void drawCounters(HudCanvas& canvas, int fps, int chunksLoading);

    Resources* resources = nullptr;
    ItemStack* slots = nullptr;
    Inventory inventoryWindow;
    HelpScreen helpScreen;
    int heldItem = 0;
    sf::Sprite heldIcon;
    sf::Sprite strip;
    sf::Sprite marker;
    HudText fpsText;
    HudText chunksText;
    HudText hintText;
    std::vector<sf::FloatRect> drawnText;
    int selected = 0;
    int stripCell = -1;
    FrameTimer popTimer;
    FrameTimer hintClock;
};
