// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/Inventory.hpp"

#include <cmath>
#include <string>
#include <vector>

#include <SFML/Graphics/Sprite.hpp>

#include "data/GameData.hpp"
#include "data/Signature.hpp"
#include "ui/ItemIcon.hpp"
#include "view/Resources.hpp"

namespace trevalon {

namespace {

// Runs the inventory window: its open flag and slide timer, its clicks and its drawing. describe
// hands the current state to HudPanels, from which a HudLayout is built; draw then takes that
// layout, and handleClick and draw both take a spot already resolved by the hit test. Cells and
// icons are painted into an offscreen grid in grid pixels and stretched onto the canvas, while the
// title and counts are drawn as texts in window pixels.
constexpr unsigned GRID_WIDTH = 61;
constexpr auto GRID_HEIGHT = static_cast<unsigned>(HudLayout::GRID_HEIGHT);
constexpr int FIRST_WINDOW_SLOT = TOOLBAR_SLOTS; // slots 9..38 are the window's
constexpr int GRID_COLUMNS = 3;
constexpr float CELL_PITCH = HudLayout::GRID_CELL; // grid pixels
constexpr float ICON_INSET = 2.0f;                 // icon corner inside its cell
constexpr float GRID_SCALE = HudLayout::GRID_SCALE;
constexpr float TITLE_LEFT = 12.0f;
constexpr float TITLE_GAP = 4.0f;      // overlay units between the title's glyphs and the grid
constexpr float TITLE_SIZE = 20.0f;    // overlay units
constexpr unsigned TITLE_MINIMUM = 14; // pixels: smaller, the narrow title font's hinting mangles it
constexpr float COUNT_SIZE = 16.0f;    // overlay units
// Cells are opaque, so that only their own icons show; the one under the pointer is lit.
const sf::Color RESTING_CELL(200, 200, 200);

} // namespace

// Keeps pointers to resources and slots without copying, so both must outlive the window, and
// slots must hold SLOT_COUNT stacks.
Inventory::Inventory(Resources& resources, const ItemStack* slots, const TimeSource& clock)
    : resources(&resources), slots(slots), slideTimer(SLIDE_PERIOD_NS, clock), column(resources, slots),
      title(resources.font("title"), TITLE_SIZE, TITLE_MINIMUM, Spacing::Natural) {
    grid.create(GRID_WIDTH, GRID_HEIGHT);
    title.setString("Inventaire");
    title.setOutlined(false);
}

// Flipping the flag alone, with the timer already expired, would make the window appear or vanish
// without a slide.
void Inventory::toggle() {
    open = !open;
    slideTimer.restart();
}

Outcome Inventory::handleClick(const HudSpot& spot, bool all, PlayerInventory& rules) const {
    if (spot.slot() != -1) {
        return rules.swap(spot.slot());
    }
    const int recipe = column.recipeAt(spot);
    return recipe < 0 ? Outcome::Missed : rules.craft(recipe, all);
}

bool Inventory::shown() const {
    return open || (slideTimer.isStarted() && !slideTimer.expired());
}

// Leaves helpOpen untouched; the caller has to fill it in.
void Inventory::describe(HudPanels& state) const {
    state.windowOpen = open;
    state.slideStarted = slideTimer.isStarted();
    state.slideExpired = slideTimer.expired();
    state.slideProgress = static_cast<float>(slideTimer.progress());
    state.column = column.shapes();
}

void Inventory::draw(HudCanvas& canvas, const HudLayout& layout, const HudSpot& spot, float freeTop) {
    if (!layout.windowShown()) {
        column.forgetHover();
        return;
    }
    drawTitle(canvas, layout, freeTop);
    paintGrid(canvas, layout, spot.slot());
    column.draw(canvas, layout, spot);
}

void Inventory::drawTitle(HudCanvas& canvas, const HudLayout& layout, float freeTop) {
    // Its glyphs end TITLE_GAP above the grid, whatever size the window gives them; in a window too
    // flat for that below the counters, it stands right of the grid's top instead.
    const float k = canvas.pixelsPerUnit();
    const float gap = std::round(TITLE_GAP * k);
    // Must come before the box is read, since a new character size lays the text out again.
    title.fit(k);
    const sf::FloatRect box = title.getLocalBounds();
    const sf::Vector2f corner =
        canvas.toPixels({TITLE_LEFT * canvas.pictureScale().x + layout.slide(), layout.windowTop()});
    // The box is measured from the text's origin, so its bottom is taken off too: with corner.y
    // 48, gap 4, box.top 5 and height 14 the origin goes to 25 and the glyphs span 30 to 44.
    sf::Vector2f place(corner.x, corner.y - gap - (box.top + box.height));
    if (place.y + box.top < freeTop) {
        const sf::FloatRect grid = layout.gridBox();
        place = {canvas.toPixels({grid.left + grid.width, 0.0f}).x + gap - box.left, corner.y - box.top};
        // Where the grid's own top lies above freeTop, the title moves down to it.
        place.y = std::max(place.y, freeTop - box.top);
    }
    title.setPosition(place);
    canvas.drawText(title);
}

void Inventory::paintGrid(HudCanvas& canvas, const HudLayout& layout, int litSlot) {
    const float sx = layout.scale().x;
    const float sy = layout.scale().y;
    // The texture keeps the previous frame's picture until cleared; whatever the cells leave
    // uncovered stays see-through.
    grid.clear(sf::Color::Transparent);

    std::vector<HudText> counts;
    const sf::Texture& cellTexture = resources->texture("inv_case", 0);
    for (int s = FIRST_WINDOW_SLOT; s < SLOT_COUNT; ++s) {
        const float c = static_cast<float>(s % GRID_COLUMNS) * CELL_PITCH;
        const float r = static_cast<float>((s - FIRST_WINDOW_SLOT) / GRID_COLUMNS) * CELL_PITCH;
        sf::Sprite cell(cellTexture);
        cell.setPosition(c, r);
        // A litSlot of -1 matches no slot, so every cell is then dimmed.
        if (s != litSlot) {
            cell.setColor(RESTING_CELL);
        }
        grid.draw(cell);

        const ItemStack& slot = slots[s];
        if (slot.item == 0) {
            continue;
        }
        sf::Sprite icon(itemIcon(*resources, slot.item));
        icon.setPosition(c + ICON_INSET, r + ICON_INSET);
        grid.draw(icon);
        // In the icon's bottom-right corner, as small as keeps it readable: the icon shows.
        const sf::Vector2f corner = layout.gridCorner();
        // Both icon corners are converted to window pixels, because countSize needs the icon's
        // width as seen and the count hangs from its far corner.
        const sf::Vector2f iconStart = canvas.toPixels(
            {corner.x + GRID_SCALE * sx * (c + ICON_INSET), corner.y + GRID_SCALE * sy * (r + ICON_INSET)});
        const sf::Vector2f iconEnd =
            canvas.toPixels({corner.x + GRID_SCALE * sx * (c + ICON_INSET + ICON_SIDE),
                             corner.y + GRID_SCALE * sy * (r + ICON_INSET + ICON_SIDE)});
        // This reference holds only until the next emplace_back, which may move the texts.
        HudText& count = counts.emplace_back(resources->font("default"), COUNT_SIZE, COUNT_MINIMUM);
        count.setCharacterSize(countSize(COUNT_SIZE, canvas.pixelsPerUnit(), iconEnd.x - iconStart.x));
        count.setString(std::to_string(slot.count));
        // Comes last, as it places the text by the box that the size and string have just
        // produced.
        count.setBottomRight(iconEnd);
    }
    // Finishes the offscreen drawing; getTexture is not up to date before this.
    grid.display();

    sf::Sprite picture(grid.getTexture());
    picture.setPosition(layout.gridCorner());
    picture.setScale(GRID_SCALE * sx, GRID_SCALE * sy);
    canvas.drawPicture(picture);
    for (const HudText& count : counts) {
        canvas.drawText(count);
    }
}

bool Inventory::animating() const {
    const bool sliding = slideTimer.isStarted() && !slideTimer.expired();
    return sliding;
}

// The start time tells one slide from another when the flags agree. Progress is not added here;
// animating reports that movement.
std::uint64_t Inventory::signature() const {
    Signature signature;
    signature.add(open).add(slideTimer.isStarted()).add(slideTimer.expired()).add(slideTimer.startTime());
    column.addTo(signature);
    return signature.value();
}

} // namespace trevalon
