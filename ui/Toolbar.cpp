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
constexpr float STRIP_SCALE = 3.0f;    // picture pixels to overlay units
constexpr float STRIP_PITCHES = 9.1f;  // the strip picture is 9.1 cell pitches wide
constexpr float ICON_INSET = 9.0f;     // icon corner inside its cell, overlay units
constexpr float MARKER_OUTSET = 3.0f;  // the marker reaches one picture pixel beyond the cell
constexpr float STRIP_EDGE = 1.0f;     // picture pixels left of the first cell
constexpr float TEXT_SIZE = 15.0f;     // overlay units
constexpr unsigned TEXT_MINIMUM = 11;  // pixels: the smallest size the texts stay readable at
constexpr unsigned COUNT_MINIMUM = 12; // pixels: digits 9 pixels tall
constexpr float HINT_GAP = 2.0f;       // overlay units between the hint's glyphs and the strip
constexpr float COUNTERS_GAP = 12.0f;  // overlay units between the two counters, side by side
const char* const FULL_HINT = "Inventaire plein";
const char* const FPS_ROOM = "0000 FPS"; // the frame counter's widest usual text
// The pop: the icon starts at 1.5 times its size and opaque, ends at its size and alpha 155.
constexpr double POP_ALPHA_END = 155.0;
constexpr double POP_ALPHA_RISE = -100.0;
constexpr float POP_START_SCALE = 1.5f;
constexpr float POP_SHRINK = 0.5f;

bool isToolbarSlot(int slot) {
    return slot >= 0 && slot < TOOLBAR_SLOTS;
}

} // namespace

sf::Uint8 popAlpha(double progress) {
    const double alpha = POP_ALPHA_END - std::trunc((1.0 - progress) * POP_ALPHA_RISE);
    return static_cast<sf::Uint8>(static_cast<std::int64_t>(alpha) & 0xFF); // wraps as an 8-bit value
}

float popScale(float progress) {
    return progress < 1.0f ? POP_START_SCALE - POP_SHRINK * progress : 1.0f;
}

Toolbar::Toolbar(Resources& resources, ItemStack* slots, const TimeSource& clock)
    : resources(&resources), slots(slots), inventoryWindow(resources, slots, clock), helpScreen(resources),
      fpsText(resources.font("default"), TEXT_SIZE, TEXT_MINIMUM),
      chunksText(resources.font("default"), TEXT_SIZE, TEXT_MINIMUM),
      hintText(resources.font("default"), TEXT_SIZE, TEXT_MINIMUM), popTimer(POP_PERIOD_NS, clock),
      hintClock(FULL_HINT_NS, clock) {
    strip.setTexture(resources.texture("toolbar", 0));
    marker.setTexture(resources.texture("select_square", 0));
    hintText.setString(FULL_HINT);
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
    drawHeldIcon(target, worldX, worldY);
    HudCanvas canvas(target);
    drawStrip(canvas);
    followMouse(mouseX, mouseY, canvas.pictureScale().x);
    if (helpScreen.isOpen()) {
        inventoryWindow.forgetHover(); // hidden behind the help, it takes no press
    } else {
        inventoryWindow.draw(canvas, mouseX, mouseY);
    }
    drawHint(canvas);
    drawCounters(canvas, fps, chunksLoading);
    helpScreen.draw(canvas);
    drawnText = canvas.textBoxes();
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

void Toolbar::drawHint(HudCanvas& canvas) {
    if (!hintShown()) {
        hintClock.started = false;
        return;
    }
    // Centred just above the strip: its glyphs stand HINT_GAP above it, their outline a pixel closer.
    // Close, so that it clears the counts of the open window's last row in a small window.
    const float k = canvas.pixelsPerUnit();
    hintText.fit(k);
    const sf::FloatRect text = hintText.getLocalBounds();
    const float stripTop = canvas.toPixels({0.0f, strip.getGlobalBounds().top}).y;
    const float gap = std::round(HINT_GAP * k) - TEXT_OUTLINE_THICKNESS;
    hintText.setPosition({canvas.pixelSize().x / 2.0f - (text.left + text.width / 2.0f),
                          stripTop - gap - (text.top + text.height)});
    canvas.drawText(hintText);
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

void Toolbar::drawStrip(HudCanvas& canvas) {
    const float sx = canvas.pictureScale().x;
    const float sy = canvas.pictureScale().y;
    strip.setScale(STRIP_SCALE * sx, STRIP_SCALE * sy);
    const sf::FloatRect bounds = strip.getGlobalBounds();
    strip.setPosition(HUD_SIDE / 2.0f - bounds.width / 2.0f, HUD_SIDE - bounds.height);
    canvas.drawPicture(strip);
    const sf::Vector2f corner = strip.getPosition();
    const float pitch = bounds.width / STRIP_PITCHES;

    std::vector<HudText> counts;
    for (int i = 0; i < TOOLBAR_SLOTS; ++i) {
        const ItemStack& slot = slots[i];
        if (slot.item == 0) {
            continue;
        }
        sf::Sprite icon(itemIcon(*resources, slot.item));
        icon.setPosition(corner.x + static_cast<float>(i) * pitch + ICON_INSET * sx,
                         corner.y + ICON_INSET * sy);
        icon.setScale(STRIP_SCALE * sx, STRIP_SCALE * sy);
        canvas.drawPicture(icon);
        HudText& count = counts.emplace_back(resources->font("default"), TEXT_SIZE, COUNT_MINIMUM);
        count.fit(canvas.pixelsPerUnit());
        count.setString(std::to_string(slot.count));
        count.setPosition(canvas.toPixels(icon.getPosition()));
    }

    marker.setPosition(corner.x + static_cast<float>(selected) * pitch - MARKER_OUTSET * sx,
                       corner.y - MARKER_OUTSET * sy);
    marker.setScale(STRIP_SCALE * sx, STRIP_SCALE * sy);
    canvas.drawPicture(marker);
    for (const HudText& count : counts) {
        canvas.drawText(count); // over the marker, which never reaches them
    }
}

void Toolbar::drawCounters(HudCanvas& canvas, int fps, int chunksLoading) {
    // Side by side at the top left: one line leaves the window's title room above the grid. The chunks
    // counter keeps its place while the frame rate gains or loses digits, up to four of them.
    const float k = canvas.pixelsPerUnit();
    HudText widest(resources->font("default"), TEXT_SIZE, TEXT_MINIMUM);
    widest.fit(k);
    widest.setString(FPS_ROOM);
    fpsText.fit(k);
    fpsText.setString(std::to_string(fps) + " FPS");
    fpsText.setPosition({-fpsText.getLocalBounds().left, 0.0f}); // its outline inside the window too
    chunksText.fit(k);
    chunksText.setString(std::to_string(chunksLoading) + " chunks loading");
    const sf::FloatRect fpsBox = fpsText.getGlobalBounds();
    const float room = std::max(fpsBox.width, widest.getLocalBounds().width);
    chunksText.setPosition({fpsBox.left + room + COUNTERS_GAP * k, 0.0f});
    canvas.drawText(fpsText);
    canvas.drawText(chunksText);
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
    signature.add(inventoryWindow.signature()).add(helpScreen.isOpen());
    // A new hint restarts its clock; one that ends changes hintShown.
    signature.add(hintShown()).add(hintClock.startTime).add(hintClock.period);
    return signature.value();
}
