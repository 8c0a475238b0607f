/*
 * Runs a sliding window that swaps item stacks and crafts. Each draw turns the slide timer into
 * one offset, which moves the title, the slot grid and the crafting column together. The same pass
 * finds the cell under the mouse and refreshes the panels; a later press acts on that remembered
 * hover, as it brings no coordinates of its own. The slots belong to the caller and are read
 * afresh at each draw.
 */
#include "ui/Inventory.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include <SFML/Graphics/Sprite.hpp>

#include "data/GameData.hpp"
#include "data/Resources.hpp"
#include "data/Signature.hpp"
#include "ui/Crafting.hpp"
#include "ui/ItemIcon.hpp"

namespace {

// Three columns and ten rows at a pitch of 20 take 60 by 200 pixels, plus one each way; a new
// pitch or slot count must change both sizes.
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
constexpr float TITLE_GAP = 4.0f; // overlay units between the title's glyphs and the grid
constexpr float COUNT_LEFT = 13.0f;
constexpr float COLUMN_RIGHT = OVERLAY_SIDE; // the column hangs from the right edge
constexpr float COLUMN_SHIFT = 1.5f;         // the column moves 1.5 times as far as the grid
constexpr float COLUMN_WIDTH = 180.0f;
constexpr float TITLE_SIZE = 20.0f;    // overlay units
constexpr unsigned TITLE_MINIMUM = 14; // pixels: smaller, the narrow title font's hinting mangles it
constexpr float COUNT_SIZE = 16.0f;    // overlay units
constexpr unsigned COUNT_MINIMUM = 12; // pixels: digits 9 pixels tall
constexpr sf::Uint8 HALF_ALPHA = 127;

bool contains(const sf::FloatRect& r, float x, float y) {
    return x >= r.left && x < r.left + r.width && y >= r.top && y < r.top + r.height;
}

} // namespace

// The expired case pins an open window at 0, so a progress past 1 cannot push it further. Opening
// at progress 0.25 gives 0.75 * -180 = -135; closing at 0.5 with sx 1 gives -90.
float slideOffset(bool open, bool slideExpired, float progress, float sx) {
    if (open) {
        return slideExpired ? 0.0f : (1.0f - progress) * SLIDE_DISTANCE;
    }
    return progress * SLIDE_DISTANCE * sx;
}

Inventory::Inventory(Resources& resources, ItemStack* slots, const TimeSource& clock)
    : resources(&resources), slots(slots), clock(&clock), slideTimer(SLIDE_PERIOD_NS, clock),
      title(resources.font("title"), TITLE_SIZE, TITLE_MINIMUM, Spacing::Natural) {
    grid.create(GRID_WIDTH, GRID_HEIGHT);
    title.setString("Inventaire");
    title.setOutlined(false);
}

void Inventory::toggle() {
    open = !open;
    slideTimer.restart();
}

Inventory::Press Inventory::handleClick(bool all, int selectedSlot) {
    if (selectedSlot < 0 || selectedSlot >= TOOLBAR_SLOTS) {
        return Press::NotHere;
    }
    if (hoveredCell != -1) {
        swapSlots(slots, hoveredCell, selectedSlot);
        return Press::Used;
    }
    for (const auto& [recipe, panel] : panels) {
        // A press on a fading panel crafts nothing and ends as NotHere.
        if (panel->isHovered() && !panel->fading()) {
            return craft(slots, panel->recipe(), all) > 0 ? Press::Used : Press::NoRoom;
        }
    }
    return Press::NotHere;
}

bool Inventory::anyPanelHovered() const {
    for (const auto& [recipe, panel] : panels) {
        if (panel->isHovered()) {
            return true;
        }
    }
    return false;
}

// The map keeps ownership: a pointer from this list dangles once updateColumn erases its panel, so
// do not hold the list across a draw.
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

void Inventory::draw(HudCanvas& canvas, float mouseX, float mouseY) {
    // A closing window is still drawn, and still takes presses, until its timer expires; one never
    // toggled has no started timer and counts as hidden.
    if (!open && (slideTimer.expired() || !slideTimer.started)) {
        forgetHover();
        return;
    }
    const float sx = canvas.pictureScale().x;
    const float off = slideOffset(open, slideTimer.expired(), static_cast<float>(slideTimer.progress()), sx);
    const float top = SCREEN_CENTRE_Y - static_cast<float>(GRID_HEIGHT) * 0.5f * GRID_SCALE;
    drawTitle(canvas, off, top);
    paintGrid(canvas, mouseX, mouseY, off, top);
    // With sx 1 and the window settled, the column starts 1.5 * 180 = 270 units left of the right
    // edge; at off -180 the bracket is 0 and it starts at that edge, out of sight.
    updateColumn(canvas, mouseX, mouseY, COLUMN_RIGHT - COLUMN_SHIFT * (COLUMN_WIDTH * sx + off), top);
}

void Inventory::drawTitle(HudCanvas& canvas, float off, float top) {
    // Its glyphs end TITLE_GAP above the grid, whatever size the window gives them.
    const float k = canvas.pixelsPerUnit();
    // The size must be chosen before the box is measured. Subtracting the box's bottom turns the
    // wanted glyph bottom into an origin: with k 1 and a bottom of 18, the origin stands 4 + 18 =
    // 22 pixels above the grid.
    title.fit(k);
    const sf::FloatRect box = title.getLocalBounds();
    const sf::Vector2f corner = canvas.toPixels({TITLE_LEFT * canvas.pictureScale().x + off, top});
    title.setPosition({corner.x, corner.y - std::round(TITLE_GAP * k) - (box.top + box.height)});
    canvas.drawText(title);
}

void Inventory::paintGrid(HudCanvas& canvas, float mouseX, float mouseY, float off, float top) {
    const float sx = canvas.pictureScale().x;
    const float sy = canvas.pictureScale().y;
    grid.clear(sf::Color::Transparent);
    const sf::Vector2f corner(off + GRID_LEFT * sx, top);
    // Undoes the picture's placing and scaling to get the mouse in grid pixels: with sx 1 and off
    // 0, mouse x 80 gives (80 - 10) / 3 = 23.3, past the second column's left edge at 20.
    const float lx = (mouseX - corner.x) / GRID_SCALE / sx;
    const float ly = (mouseY - corner.y) / GRID_SCALE / sy;

    // The counts wait until the picture is on the canvas: drawn into the grid they would be
    // stretched with it, and drawn before it they would be covered.
    std::vector<HudText> counts;
    hoveredCell = -1;
    const sf::Texture& cellTexture = resources->texture("inv_case", 0);
    for (int s = FIRST_WINDOW_SLOT; s < SLOT_COUNT; ++s) {
        // The column needs no offset because the first slot, 9, is a multiple of GRID_COLUMNS.
        // Slot 14 gives column 2 and row 1, so (40, 20).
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
        HudText& count = counts.emplace_back(resources->font("default"), COUNT_SIZE, COUNT_MINIMUM);
        count.fit(canvas.pixelsPerUnit());
        count.setString(std::to_string(slot.count));
        count.setPosition(
            canvas.toPixels({GRID_SCALE * sx * c + off + COUNT_LEFT * sx, GRID_SCALE * sy * r + top}));
    }
    // SFML needs display() before the texture is read, or the picture may lack this frame's
    // drawing.
    grid.display();

    sf::Sprite picture(grid.getTexture());
    picture.setPosition(corner);
    picture.setScale(GRID_SCALE * sx, GRID_SCALE * sy);
    canvas.drawPicture(picture);
    for (const HudText& count : counts) {
        canvas.drawText(count);
    }
}

void Inventory::updateColumn(HudCanvas& canvas, float mouseX, float mouseY, float x0, float y0) {
    // Erasing first lets a recipe that is still craftable get a fresh panel in this same pass; one
    // whose panel is still fading keeps it, as its key is found below.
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
        y = panel->draw(canvas, mouseX, mouseY, x0, y);
    }
}

bool Inventory::animating() const {
    const bool sliding = slideTimer.started && !slideTimer.expired();
    return sliding || std::any_of(panels.begin(), panels.end(),
                                  [](const auto& entry) { return entry.second->fading(); });
}

std::uint64_t Inventory::signature() const {
    Signature signature;
    // The start time changes the fingerprint even when two quick toggles leave the open flag as it
    // was.
    signature.add(open).add(slideTimer.started).add(slideTimer.expired()).add(slideTimer.startTime);
    for (const auto& [recipe, panel] : panels) {
        signature.add(recipe).add(panel->fading());
    }
    return signature.value();
}
