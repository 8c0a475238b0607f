#include "ui/Toolbar.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "data/GameData.hpp"
#include "data/Resources.hpp"
#include "data/Signature.hpp"
#include "ui/ItemIcon.hpp"
#include "ui/TextOutline.hpp"

namespace {

constexpr float HUD_SIDE = static_cast<float>(WINDOW_SIDE);
constexpr float STRIP_SCALE = 3.0f;   // picture pixels to overlay units
constexpr float STRIP_PITCHES = 9.1f; // the strip picture is 9.1 cell pitches wide
constexpr float ICON_INSET = 9.0f;    // icon corner inside its cell, overlay units
constexpr float MARKER_OUTSET = 3.0f; // the marker reaches one picture pixel beyond the cell
constexpr float STRIP_EDGE = 1.0f;    // picture pixels left of the first cell
constexpr unsigned TEXT_SIZE = 15;
constexpr float HINT_GAP = 8.0f; // overlay units between the hint and the strip
constexpr float CHUNKS_TEXT_Y = 16.0f;
const char* const FULL_HINT = "Inventaire plein";
// The pop: the icon starts at 1.5 times its size and opaque, ends at its size and alpha 155.
constexpr double POP_ALPHA_END = 155.0;
constexpr double POP_ALPHA_RISE = -100.0;
constexpr float POP_START_SCALE = 1.5f;
constexpr float POP_SHRINK = 0.5f;

bool isToolbarSlot(int slot) {
    return slot >= 0 && slot < TOOLBAR_SLOTS;
}

} // namespace

sf::Vector2f hudScale(sf::Vector2u windowSize) {
    if (windowSize.x == 0 || windowSize.y == 0) {
        return {1.0f, 1.0f}; // a minimised window shows nothing; keep the scale finite
    }
    const float w = static_cast<float>(windowSize.x);
    const float h = static_cast<float>(windowSize.y);
    const float m = std::min(w, h);
    return {(m / HUD_SIDE) * (HUD_SIDE / w), (m / HUD_SIDE) * (HUD_SIDE / h)};
}

sf::Uint8 popAlpha(double progress) {
    const double alpha = POP_ALPHA_END - std::trunc((1.0 - progress) * POP_ALPHA_RISE);
    return static_cast<sf::Uint8>(static_cast<std::int64_t>(alpha) & 0xFF); // wraps as an 8-bit value
}

float popScale(float progress) {
    return progress < 1.0f ? POP_START_SCALE - POP_SHRINK * progress : 1.0f;
}

sf::View hudView() {
    return sf::View(sf::FloatRect(0.0f, 0.0f, HUD_SIDE, HUD_SIDE));
}

Toolbar::Toolbar(Resources& resources, ItemStack* slots, const TimeSource& clock)
    : resources(&resources), slots(slots), inventoryWindow(resources, slots, clock),
      popTimer(POP_PERIOD_NS, clock), hintClock(FULL_HINT_NS, clock) {
    strip.setTexture(resources.texture("toolbar", 0));
    marker.setTexture(resources.texture("select_square", 0));
    fpsText.setFont(resources.font("default"));
    fpsText.setCharacterSize(TEXT_SIZE);
    chunksText.setFont(resources.font("default"));
    chunksText.setCharacterSize(TEXT_SIZE);
    outlineText(fpsText);
    outlineText(chunksText);
    hintText.setFont(resources.font("default"));
    hintText.setCharacterSize(TEXT_SIZE);
    hintText.setString(FULL_HINT);
    outlineText(hintText);
}

bool Toolbar::select(int slot) {
    if (!isToolbarSlot(slot)) {
        return false;
    }
    const int item = slots[slot].item;
    if (item == 0) {
        popTimer.started = false; // an animation under way stops where it is
    } else {
        heldIcon.setTexture(itemIcon(*resources, item), true);
        popTimer.restart();
    }
    selected = slot;
    heldItem = item;
    return true;
}

int Toolbar::selectedBlockType() const {
    const int item = slots[selected].item;
    return item > 0 && item < ItemId::Count ? itemTable[item].blockType : 0;
}

bool Toolbar::isMouseOverInventory() const {
    return inventoryWindow.hoveredSlot() != -1 || inventoryWindow.anyPanelHovered();
}

void Toolbar::showHint(const sf::String& text, std::uint32_t durationNs) {
    hintText.setString(text);
    hintClock.period = durationNs;
    hintClock.restart();
}

void Toolbar::hideHint(const sf::String& text) {
    if (hintText.getString() == text) {
        hintClock.started = false;
    }
}

void Toolbar::showFullHint() {
    showHint(FULL_HINT, FULL_HINT_NS);
}

bool Toolbar::hintShown() const {
    return hintClock.started && !hintClock.expired();
}

bool Toolbar::fullHintShown() const {
    return hintShown() && hintText.getString() == FULL_HINT;
}

void Toolbar::drawHud(sf::RenderTarget& target, float mouseX, float mouseY, float worldX, float worldY,
                      int fps, int chunksLoading) {
    const sf::Vector2f scale = hudScale(target.getSize());
    drawHeldIcon(target, worldX, worldY);
    target.setView(hudView());
    drawStrip(target, scale.x, scale.y);
    followMouse(mouseX, mouseY, scale.x);
    inventoryWindow.draw(target, scale.x, scale.y, mouseX, mouseY);
    drawHint(target, scale.x, scale.y);
    drawCounters(target, scale.x, scale.y, fps, chunksLoading);
}

void Toolbar::followMouse(float mouseX, float mouseY, float sx) {
    const sf::FloatRect bounds = strip.getGlobalBounds();
    stripCell = -1;
    if (!bounds.contains(mouseX, mouseY)) {
        return;
    }
    // The outer edges belong to the first and the last cell.
    const float pitch = bounds.width / STRIP_PITCHES;
    const float cell = std::floor((mouseX - bounds.left - STRIP_EDGE * STRIP_SCALE * sx) / pitch);
    stripCell = std::clamp(static_cast<int>(cell), 0, TOOLBAR_SLOTS - 1);
}

void Toolbar::drawHint(sf::RenderTarget& target, float sx, float sy) {
    if (!hintShown()) {
        hintClock.started = false;
        return;
    }
    // Centred just above the strip.
    hintText.setScale(sx, sy);
    const sf::FloatRect text = hintText.getLocalBounds();
    const sf::FloatRect bar = strip.getGlobalBounds();
    hintText.setPosition(HUD_SIDE / 2.0f - (text.left + text.width / 2.0f) * sx,
                         bar.top - (text.top + text.height + HINT_GAP) * sy);
    target.draw(hintText);
}

void Toolbar::drawHeldIcon(sf::RenderTarget& target, float worldX, float worldY) {
    // The icon follows items arriving in or leaving the selected cell.
    if (slots[selected].item != heldItem) {
        select(selected);
    }
    if (popTimer.started) {
        heldIcon.setColor(sf::Color(255, 255, 255, popAlpha(popTimer.progress())));
        const float size = popScale(static_cast<float>(popTimer.progress()));
        heldIcon.setScale(size, size);
        if (popTimer.expired()) {
            popTimer.started = false;
        }
    }
    const sf::FloatRect bounds = heldIcon.getGlobalBounds();
    heldIcon.setPosition(worldX - bounds.width / 2.0f, worldY - bounds.height / 2.0f);
    if (heldItem != 0) {
        target.draw(heldIcon);
    }
}

void Toolbar::drawStrip(sf::RenderTarget& target, float sx, float sy) {
    strip.setScale(STRIP_SCALE * sx, STRIP_SCALE * sy);
    const sf::FloatRect bounds = strip.getGlobalBounds();
    strip.setPosition(HUD_SIDE / 2.0f - bounds.width / 2.0f, HUD_SIDE - bounds.height);
    target.draw(strip);
    const sf::Vector2f corner = strip.getPosition();
    const float pitch = bounds.width / STRIP_PITCHES;

    for (int i = 0; i < TOOLBAR_SLOTS; ++i) {
        const ItemStack& slot = slots[i];
        if (slot.item == 0) {
            continue;
        }
        sf::Sprite icon(itemIcon(*resources, slot.item));
        icon.setPosition(corner.x + static_cast<float>(i) * pitch + ICON_INSET * sx,
                         corner.y + ICON_INSET * sy);
        icon.setScale(STRIP_SCALE * sx, STRIP_SCALE * sy);
        target.draw(icon);
        sf::Text count(std::to_string(slot.count), resources->font("default"), TEXT_SIZE);
        count.setPosition(icon.getPosition());
        count.setScale(sx, sy);
        outlineText(count);
        target.draw(count);
    }

    marker.setPosition(corner.x + static_cast<float>(selected) * pitch - MARKER_OUTSET * sx,
                       corner.y - MARKER_OUTSET * sy);
    marker.setScale(STRIP_SCALE * sx, STRIP_SCALE * sy);
    target.draw(marker);
}

void Toolbar::drawCounters(sf::RenderTarget& target, float sx, float sy, int fps, int chunksLoading) {
    fpsText.setString(std::to_string(fps) + " FPS");
    fpsText.setScale(sx, sy);
    chunksText.setString(std::to_string(chunksLoading) + " chunks loading");
    chunksText.setScale(sx, sy);
    chunksText.setPosition(0.0f, CHUNKS_TEXT_Y * sy);
    target.draw(fpsText);
    target.draw(chunksText);
}

bool Toolbar::animating() const {
    return popTimer.started || inventoryWindow.animating();
}

std::uint64_t Toolbar::signature(int fps, int chunksLoading) const {
    Signature signature;
    signature.add(fps).add(chunksLoading).add(selected).add(heldItem);
    for (int i = 0; i < SLOT_COUNT; ++i) {
        signature.add(slots[i].item).add(slots[i].count);
    }
    signature.add(inventoryWindow.signature());
    // A new hint restarts its clock; one that ends changes hintShown.
    signature.add(hintShown()).add(hintClock.startTime).add(hintClock.period);
    return signature.value();
}
