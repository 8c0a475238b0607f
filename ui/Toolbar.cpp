// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/Toolbar.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "data/GameData.hpp"
#include "data/Signature.hpp"
#include "ui/HudText.hpp"
#include "ui/ItemIcon.hpp"
#include "view/Resources.hpp"

namespace trevalon {

namespace {

constexpr float ICON_INSET = 9.0f;    // icon corner inside its cell, overlay units
constexpr float MARKER_OUTSET = 3.0f; // the marker reaches one picture pixel beyond the cell
constexpr float TEXT_SIZE = 15.0f;    // overlay units
// The pop: the icon starts at 1.5 times its size and opaque, ends at its size and alpha 155.
constexpr double POP_ALPHA_END = 155.0;
constexpr double POP_ALPHA_RISE = -100.0;
constexpr float POP_START_SCALE = 1.5f;
constexpr float POP_SHRINK = 0.5f;

} // namespace

sf::Uint8 popAlpha(double progress) {
    const double alpha = POP_ALPHA_END - std::trunc((1.0 - progress) * POP_ALPHA_RISE);
    return static_cast<sf::Uint8>(static_cast<std::int64_t>(alpha) & 0xFF); // wraps as an 8-bit value
}

float popScale(float progress) {
    return progress < 1.0f ? POP_START_SCALE - POP_SHRINK * progress : 1.0f;
}

Toolbar::Toolbar(Resources& resources, const InventoryState& carried, const TimeSource& clock)
    : resources(&resources), carried(&carried), popTimer(POP_PERIOD_NS, clock) {
    strip.setTexture(resources.texture("toolbar", 0));
    marker.setTexture(resources.texture("select_square", 0));
    showSelection();
}

void Toolbar::showSelection() {
    const int item = carried->selectedStack().item;
    if (item == 0) {
        popTimer.stop(); // an animation under way stops where it is
    } else {
        heldIcon.setTexture(itemIcon(*resources, item), true);
        popTimer.restart();
    }
    heldCell = carried->selected();
    heldItem = item;
}

void Toolbar::drawHeldIcon(sf::RenderTarget& target, float worldX, float worldY,
                           std::optional<sf::FloatRect> keepInSight) {
    // The icon follows items arriving in or leaving the selected cell.
    if (carried->selected() != heldCell || carried->selectedStack().item != heldItem) {
        showSelection();
    }
    if (popTimer.isStarted()) {
        heldIcon.setColor(sf::Color(255, 255, 255, popAlpha(popTimer.progress())));
        const float size = popScale(static_cast<float>(popTimer.progress()));
        heldIcon.setScale(size, size);
        if (popTimer.expired()) {
            popTimer.stop();
        }
    }
    const sf::FloatRect bounds = heldIcon.getGlobalBounds();
    heldIcon.setPosition(worldX - bounds.width / 2.0f, worldY - bounds.height / 2.0f);
    if (heldItem == 0) {
        return;
    }
    if (keepInSight && heldIcon.getGlobalBounds().intersects(*keepInSight)) {
        sf::Sprite faded = heldIcon; // the pop goes on as it was
        sf::Color colour = faded.getColor();
        colour.a = std::min(colour.a, HELD_OVER_PLAYER_ALPHA);
        faded.setColor(colour);
        target.draw(faded);
        return;
    }
    target.draw(heldIcon);
}

void Toolbar::drawStrip(HudCanvas& canvas, const HudLayout& layout) {
    const float sx = layout.scale().x;
    const float sy = layout.scale().y;
    const float scaleX = HudLayout::STRIP_SCALE * sx;
    const float scaleY = HudLayout::STRIP_SCALE * sy;
    const sf::FloatRect box = layout.strip();
    strip.setScale(scaleX, scaleY);
    strip.setPosition(box.left, box.top);
    canvas.drawPicture(strip);
    const float pitch = layout.cellPitch();

    std::vector<HudText> counts;
    for (int i = 0; i < TOOLBAR_SLOTS; ++i) {
        const ItemStack& slot = (*carried)[i];
        if (slot.item == 0) {
            continue;
        }
        sf::Sprite icon(itemIcon(*resources, slot.item));
        icon.setPosition(box.left + static_cast<float>(i) * pitch + ICON_INSET * sx,
                         box.top + ICON_INSET * sy);
        icon.setScale(scaleX, scaleY);
        canvas.drawPicture(icon);
        // In the icon's bottom-right corner, as small as keeps it readable: the icon shows.
        const sf::FloatRect iconBox = icon.getGlobalBounds();
        const sf::Vector2f iconCorner = canvas.toPixels({iconBox.left, iconBox.top});
        const sf::Vector2f iconEnd =
            canvas.toPixels({iconBox.left + iconBox.width, iconBox.top + iconBox.height});
        HudText& count = counts.emplace_back(resources->font("default"), TEXT_SIZE, COUNT_MINIMUM);
        count.setCharacterSize(countSize(TEXT_SIZE, canvas.pixelsPerUnit(), iconEnd.x - iconCorner.x));
        count.setString(std::to_string(slot.count));
        count.setBottomRight(iconEnd);
    }

    marker.setPosition(box.left + static_cast<float>(carried->selected()) * pitch - MARKER_OUTSET * sx,
                       box.top - MARKER_OUTSET * sy);
    marker.setScale(scaleX, scaleY);
    canvas.drawPicture(marker);
    for (const HudText& count : counts) {
        canvas.drawText(count); // over the marker, which never reaches them
    }
}

void Toolbar::addTo(Signature& signature) const {
    signature.add(carried->selected()).add(heldItem);
}

} // namespace trevalon
