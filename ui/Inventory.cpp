#include "ui/Inventory.hpp"

#include <algorithm>
#include <array>
#include <string>

#include <SFML/Graphics/Sprite.hpp>

#include "data/GameData.hpp"
#include "data/Resources.hpp"
#include "data/Signature.hpp"
#include "ui/Crafting.hpp"
#include "ui/ItemIcon.hpp"
#include "ui/TextOutline.hpp"

namespace {

constexpr unsigned GRID_WIDTH = 61;
constexpr unsigned GRID_HEIGHT = 201;
constexpr int FIRST_WINDOW_SLOT = TOOLBAR_SLOTS; // slots 9..38 are the window's
constexpr int GRID_COLUMNS = 3;
constexpr float CELL_PITCH = 20.0f; // grid pixels
constexpr float ICON_INSET = 2.0f;  // icon corner inside its cell
constexpr float GRID_SCALE = 3.0f;  // grid pixels to overlay units
constexpr float SLIDE_DISTANCE = -180.0f;
constexpr float OVERLAY_SIDE = static_cast<float>(WINDOW_SIDE);
constexpr float SCREEN_CENTRE_Y = OVERLAY_SIDE / 2.0f;
constexpr float GRID_LEFT = 10.0f;
constexpr float TITLE_LEFT = 12.0f;
constexpr float TITLE_ABOVE = 24.0f;
constexpr float COUNT_LEFT = 13.0f;
constexpr float COLUMN_RIGHT = OVERLAY_SIDE; // the column hangs from the right edge
constexpr float COLUMN_SHIFT = 1.5f;         // the column moves 1.5 times as far as the grid
constexpr float COLUMN_WIDTH = 180.0f;
constexpr unsigned TITLE_SIZE = 20;
constexpr unsigned COUNT_SIZE = 16;
constexpr sf::Uint8 HALF_ALPHA = 127;

bool contains(const sf::FloatRect& r, float x, float y) {
    return x >= r.left && x < r.left + r.width && y >= r.top && y < r.top + r.height;
}

} // namespace

float slideOffset(bool open, bool slideExpired, float progress, float sx) {
    if (open) {
        return slideExpired ? 0.0f : (1.0f - progress) * SLIDE_DISTANCE;
    }
    return progress * SLIDE_DISTANCE * sx;
}

Inventory::Inventory(Resources& resources, ItemStack* slots, const TimeSource& clock)
    : resources(&resources), slots(slots), clock(&clock), slideTimer(SLIDE_PERIOD_NS, clock) {
    grid.create(GRID_WIDTH, GRID_HEIGHT);
    title.setFont(resources.font("title"));
    title.setCharacterSize(TITLE_SIZE);
    title.setString("Inventaire");
}

void Inventory::toggle() {
    open = !open;
    slideTimer.restart();
}

bool Inventory::handleClick(bool all, int selectedSlot) {
    if (selectedSlot < 0 || selectedSlot >= TOOLBAR_SLOTS) {
        return false;
    }
    if (hoveredCell != -1) {
        swapSlots(slots, hoveredCell, selectedSlot);
        return true;
    }
    for (const auto& [recipe, panel] : panels) {
        if (panel->isHovered() && !panel->fading()) {
            craft(slots, panel->recipe(), all);
            return true;
        }
    }
    return false;
}

bool Inventory::anyPanelHovered() const {
    for (const auto& [recipe, panel] : panels) {
        if (panel->isHovered()) {
            return true;
        }
    }
    return false;
}

std::vector<CraftingPanel*> Inventory::panelList() const {
    std::vector<CraftingPanel*> list;
    for (const auto& [recipe, panel] : panels) {
        list.push_back(panel.get());
    }
    return list;
}

void Inventory::forgetHover() {
    hoveredCell = -1;
    for (const auto& [recipe, panel] : panels) {
        panel->clearHover();
    }
}

void Inventory::draw(sf::RenderTarget& target, float sx, float sy, float mouseX, float mouseY) {
    if (!open && (slideTimer.expired() || !slideTimer.started)) {
        forgetHover();
        return;
    }
    const float off = slideOffset(open, slideTimer.expired(), static_cast<float>(slideTimer.progress()), sx);
    const float top = SCREEN_CENTRE_Y - static_cast<float>(GRID_HEIGHT) * 0.5f * GRID_SCALE;

    title.setPosition(TITLE_LEFT * sx + off, top - TITLE_ABOVE * sy);
    title.setScale(sx, sy);
    target.draw(title);

    paintGrid(target, sx, sy, mouseX, mouseY, off, top);
    updateColumn(target, sx, sy, mouseX, mouseY, COLUMN_RIGHT - COLUMN_SHIFT * (COLUMN_WIDTH * sx + off),
                 top);
}

void Inventory::paintGrid(sf::RenderTarget& target, float sx, float sy, float mouseX, float mouseY, float off,
                          float top) {
    grid.clear(sf::Color::Transparent);
    const sf::Vector2f corner(off + GRID_LEFT * sx, top);
    const float lx = (mouseX - corner.x) / GRID_SCALE / sx;
    const float ly = (mouseY - corner.y) / GRID_SCALE / sy;

    std::array<sf::Text, SLOT_COUNT - FIRST_WINDOW_SLOT> counts;
    hoveredCell = -1;
    const sf::Texture& cellTexture = resources->texture("inv_case", 0);
    for (int s = FIRST_WINDOW_SLOT; s < SLOT_COUNT; ++s) {
        const float c = static_cast<float>(s % GRID_COLUMNS) * CELL_PITCH;
        const float r = static_cast<float>((s - FIRST_WINDOW_SLOT) / GRID_COLUMNS) * CELL_PITCH;
        sf::Sprite cell(cellTexture);
        cell.setPosition(c, r);
        // A later cell wins where two overlap, as it is tested later.
        if (contains(cell.getGlobalBounds(), lx, ly)) {
            hoveredCell = s;
        } else {
            cell.setColor(sf::Color(255, 255, 255, HALF_ALPHA));
        }
        grid.draw(cell);

        const ItemStack& slot = slots[s];
        if (slot.item == 0) {
            continue;
        }
        sf::Sprite icon(itemIcon(*resources, slot.item));
        icon.setPosition(c + ICON_INSET, r + ICON_INSET);
        grid.draw(icon);
        sf::Text& count = counts[s - FIRST_WINDOW_SLOT];
        count.setFont(resources->font("default"));
        count.setCharacterSize(COUNT_SIZE);
        count.setScale(sx, sy);
        count.setString(std::to_string(slot.count));
        outlineText(count);
        count.setPosition(GRID_SCALE * sx * c + off + COUNT_LEFT * sx, GRID_SCALE * sy * r + top);
    }
    grid.display();

    sf::Sprite picture(grid.getTexture());
    picture.setPosition(corner);
    picture.setScale(GRID_SCALE * sx, GRID_SCALE * sy);
    target.draw(picture);
    for (const sf::Text& count : counts) {
        target.draw(count);
    }
}

void Inventory::updateColumn(sf::RenderTarget& target, float sx, float sy, float mouseX, float mouseY,
                             float x0, float y0) {
    for (auto it = panels.begin(); it != panels.end();) {
        it = it->second->fade().expired() ? panels.erase(it) : std::next(it);
    }
    for (int recipe : craftableRecipes(slots)) {
        if (panels.find(recipe) == panels.end()) {
            auto panel = std::make_unique<CraftingPanel>(*resources, slots, recipe, *clock);
            panel->repaint();
            panels.emplace(recipe, std::move(panel));
        }
    }
    float y = y0;
    for (const auto& [recipe, panel] : panels) {
        y = panel->draw(target, sx, sy, mouseX, mouseY, x0, y);
    }
}

bool Inventory::animating() const {
    const bool sliding = slideTimer.started && !slideTimer.expired();
    return sliding || std::any_of(panels.begin(), panels.end(),
                                  [](const auto& entry) { return entry.second->fading(); });
}

std::uint64_t Inventory::signature() const {
    Signature signature;
    signature.add(open).add(slideTimer.started).add(slideTimer.expired()).add(slideTimer.startTime);
    for (const auto& [recipe, panel] : panels) {
        signature.add(recipe).add(panel->fading());
    }
    return signature.value();
}
