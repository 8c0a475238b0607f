// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "UiTestResources.hpp"
#include "ui/Hud.hpp"
#include "ui/TextOutline.hpp"

namespace trevalon {

using namespace uitest;

namespace {

const char* const REBUILD_TEXT = "Appuyez encore sur R pour reconstruire la carte";

// The window sizes the overlay must read at: square, small, large, wide and flat, narrow and tall.
const sf::Vector2u SIZES[] = {{300, 300}, {400, 400},  {700, 700},  {1280, 1000}, {1000, 400},
                              {400, 900}, {1900, 220}, {220, 1900}, {3840, 2160}};

// The texts one after the other, a space between two.
std::string joined(const std::vector<sf::String>& texts) {
    std::string all;
    for (const sf::String& text : texts) {
        all += (all.empty() ? "" : " ") + text.toAnsiString();
    }
    return all;
}

std::string named(sf::Vector2u size) {
    return std::to_string(size.x) + "x" + std::to_string(size.y);
}

// Texts apart by at least one pixel: neither overlapping nor touching.
bool apart(const sf::FloatRect& a, const sf::FloatRect& b) {
    return a.left + a.width < b.left || b.left + b.width < a.left || a.top + a.height < b.top ||
           b.top + b.height < a.top;
}

bool inside(const sf::FloatRect& box, sf::Vector2u size) {
    return box.left >= 0.0f && box.top >= 0.0f && box.left + box.width <= static_cast<float>(size.x) &&
           box.top + box.height <= static_cast<float>(size.y);
}

std::string describe(const sf::FloatRect& r) {
    return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + " " + std::to_string(r.width) + "x" +
           std::to_string(r.height) + ")";
}

// Every slot full, with counts of one and two digits: a count in every cell, and the four recipes
// craftable, so that the column shows all its panels.
void fillSlots(InventoryState& slots) {
    const int items[] = {ItemId::Rock, ItemId::Stick, ItemId::Log, ItemId::Pickaxe, ItemId::Cobblestone};
    for (int s = 0; s < SLOT_COUNT; ++s) {
        slots[s] = {items[s % 5], s % 2 == 0 ? 37 : 8};
    }
    slots[3] = {ItemId::Pickaxe, 1};
}

// The game's own pictures and fonts, as the player sees them.
class HudTextPlacement : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        testing::internal::CaptureStdout();
        store = std::make_unique<Resources>(resourceRoot);
        testing::internal::GetCapturedStdout();
    }
    static void TearDownTestSuite() { store.reset(); }

    // One overlay pass at the size, over a dark green ground, with the mouse away from everything.
    sf::Image draw(Hud& hud, sf::Vector2u size, const std::string& shot) {
        sf::RenderTexture target;
        target.create(size.x, size.y);
        target.clear(sf::Color(40, 90, 40));
        hud.draw(target, {-100.0f, -100.0f}, {-1000.0f, -1000.0f}, 60, 12);
        const sf::Image image = snapshot(target);
        // TREVALON_HUD_SHOTS=folder keeps the pictures for a look.
        if (const char* folder = std::getenv("TREVALON_HUD_SHOTS")) {
            image.saveToFile(std::string(folder) + "/hud_" + shot + "_" + named(size) + ".png");
        }
        return image;
    }

    static void expectApartAndInside(const std::vector<sf::FloatRect>& boxes, sf::Vector2u size) {
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            EXPECT_TRUE(inside(boxes[i], size)) << named(size) << " text " << i << describe(boxes[i]);
            for (std::size_t j = i + 1; j < boxes.size(); ++j) {
                EXPECT_TRUE(apart(boxes[i], boxes[j])) << named(size) << " texts " << i << describe(boxes[i])
                                                       << " and " << j << describe(boxes[j]);
            }
        }
    }

    // Each toolbar cell's count keeps to its icon's corner: one count over each icon, covering less
    // than half of it, and no text reaching into another icon.
    static void expectIconsShow(const std::vector<sf::FloatRect>& boxes, const HudLayout& layout,
                                sf::Vector2u size) {
        const float w = static_cast<float>(size.x) / 700.0f;
        const float h = static_cast<float>(size.y) / 700.0f;
        const sf::FloatRect strip = layout.strip();
        for (int cell = 0; cell < TOOLBAR_SLOTS; ++cell) {
            const float left =
                strip.left + static_cast<float>(cell) * layout.cellPitch() + 9.0f * layout.scale().x;
            const float top = strip.top + 9.0f * layout.scale().y;
            const sf::FloatRect icon(left * w, top * h, 48.0f * layout.scale().x * w,
                                     48.0f * layout.scale().y * h);
            int over = 0;
            for (const sf::FloatRect& box : boxes) {
                sf::FloatRect common;
                if (!icon.intersects(box, common)) {
                    continue;
                }
                ++over;
                EXPECT_LT(common.width * common.height, 0.5f * icon.width * icon.height)
                    << named(size) << " cell " << cell << describe(box);
            }
            EXPECT_EQ(over, 1) << named(size) << " cell " << cell;
        }
    }

    InventoryState slots;
    ManualClock clock;
    static inline std::unique_ptr<Resources> store;
};

} // namespace

// The open window with a count in every cell, its four panels, the rebuild's long hint and the counters:
// at every size each text stands clear of the others and inside the window.
TEST_F(HudTextPlacement, TextsStandApartInsideTheWindowAtEverySize) {
    fillSlots(slots);
    for (const sf::Vector2u size : SIZES) {
        Hud hud(*store, slots, clock);
        hud.inventory().toggle();
        hud.hints().show(REBUILD_TEXT, 2000000000);
        clock.advance(SLIDE_NS);
        draw(hud, size, "inventory");
        const std::vector<sf::FloatRect>& boxes = hud.textBoxes();
        // 39 counts, 4 panels of 2 or 3 counts and a label, the title, the hint and two counters.
        EXPECT_GE(boxes.size(), 39u + 4u * 3u + 4u) << named(size);
        expectApartAndInside(boxes, size);
        expectIconsShow(boxes, hud.layout(size), size);
    }
}

// The help over the open window, with the toolbar's counts and a hint: its lines stand clear of each
// other and of every other text, inside the window.
TEST_F(HudTextPlacement, TheHelpStandsApartInsideTheWindowAtEverySize) {
    fillSlots(slots);
    for (const sf::Vector2u size : SIZES) {
        Hud hud(*store, slots, clock);
        hud.inventory().toggle();
        hud.help().toggle();
        hud.hints().show(REBUILD_TEXT, 2000000000);
        clock.advance(SLIDE_NS);
        draw(hud, size, "help");
        const std::vector<sf::FloatRect>& boxes = hud.textBoxes();
        // Nine counts, the hint, two counters and the help's lines, some perhaps wrapped; the window
        // hides behind the help.
        EXPECT_GE(boxes.size(), 9u + 1u + 2u + hud.help().lines().size()) << named(size);
        expectApartAndInside(boxes, size);
        // Every line is drawn whole, in order, be it on one row or more.
        EXPECT_EQ(joined(hud.help().drawnRows()), joined(hud.help().lines())) << named(size);
    }
}

namespace {

// The first toolbar cell's count "37" over its plain icon, in a black window.
class HudCountPixels : public PlainResourcesTest {
protected:
    sf::Image drawCount(sf::Vector2u size) {
        slots[0] = {ItemId::Rock, 37};
        Hud hud(resources(), slots, clock);
        sf::RenderTexture target;
        target.create(size.x, size.y);
        target.clear(sf::Color::Black);
        hud.draw(target, {-100.0f, -100.0f}, {-1000.0f, -1000.0f}, 0, 0);
        return snapshot(target);
    }

    // Where the first cell's icon shows in a window of this size: the count stands at its corner.
    static sf::IntRect iconArea(sf::Vector2u size) {
        const float k = std::min(size.x, size.y) / 700.0f;
        const float stripWidth = 546.0f * k;
        const float left = (static_cast<float>(size.x) - stripWidth) / 2.0f + 9.0f * k;
        const float top = static_cast<float>(size.y) - 66.0f * k + 9.0f * k;
        return {static_cast<int>(left), static_cast<int>(top), static_cast<int>(48.0f * k),
                static_cast<int>(48.0f * k)};
    }
};

bool isGlyph(sf::Color c) {
    return c.r > 128 && c.g > 128 && c.b > 128;
}

} // namespace

// A count's digits are tall enough to read in a small window: at least 8 lit pixel rows.
TEST_F(HudCountPixels, DigitsAreAtLeastEightPixelsTallInASmallWindow) {
    for (const sf::Vector2u size :
         {sf::Vector2u(400, 400), sf::Vector2u(1000, 400), sf::Vector2u(400, 900)}) {
        const sf::Image image = drawCount(size);
        const Box digits = boxOf(image, iconArea(size), isGlyph);
        ASSERT_FALSE(digits.empty()) << named(size);
        EXPECT_GE(digits.bottom - digits.top, 8) << named(size);
    }
}

// Counts are drawn at the window's pixel scale: pixel for pixel what the font draws at the character size
// the window calls for (15 units at min(w, h) / 700 pixels each), on a whole pixel; a text drawn in
// overlay units and stretched would blur or shift.
TEST_F(HudCountPixels, ACountIsTheFontsOwnTextAtTheWindowsScale) {
    const struct {
        sf::Vector2u size;
        unsigned characterSize;
    } cases[] = {{{1280, 1000}, 21}, {{700, 700}, 15}, {{1000, 400}, 12}};
    for (const auto& c : cases) {
        const sf::Image image = drawCount(c.size);
        sf::Text alone("37", resources().font("default"), c.characterSize);
        outlineText(alone);
        sf::RenderTexture reference;
        reference.create(64, 64);
        reference.clear(sf::Color::Transparent);
        alone.setPosition(8.0f, 8.0f);
        reference.draw(alone);
        const sf::Image text = snapshot(reference);
        // The opaque pixels of the text alone, found again at some whole-pixel place near where its
        // digits show, in the icon's bottom-right corner.
        const Box drawnDigits = boxOf(image, iconArea(c.size), isGlyph);
        const Box aloneDigits =
            boxOf(text, {0, 0, 64, 64}, [](sf::Color p) { return p.a == 255 && isGlyph(p); });
        ASSERT_FALSE(drawnDigits.empty()) << named(c.size);
        const sf::IntRect icon(drawnDigits.left - aloneDigits.left + 8, drawnDigits.top - aloneDigits.top + 8,
                               0, 0);
        int best = -1;
        int opaque = 0;
        for (int dy = -2; dy <= 2; ++dy) {
            for (int dx = -2; dx <= 2; ++dx) {
                int matches = 0;
                opaque = 0;
                for (unsigned y = 0; y < 64; ++y) {
                    for (unsigned x = 0; x < 64; ++x) {
                        const sf::Color want = text.getPixel(x, y);
                        if (want.a != 255) {
                            continue;
                        }
                        ++opaque;
                        const int ix = icon.left + dx + static_cast<int>(x) - 8;
                        const int iy = icon.top + dy + static_cast<int>(y) - 8;
                        const sf::Color got =
                            image.getPixel(static_cast<unsigned>(ix), static_cast<unsigned>(iy));
                        matches += got.r == want.r && got.g == want.g && got.b == want.b ? 1 : 0;
                    }
                }
                best = std::max(best, matches);
            }
        }
        EXPECT_GT(opaque, 40) << named(c.size);
        EXPECT_EQ(best, opaque) << named(c.size);
    }
}

} // namespace trevalon
