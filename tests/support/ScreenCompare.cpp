// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/ScreenCompare.hpp"

#include <algorithm>
#include <cstdlib>

#include "support/ScreenLayout.hpp"

namespace trevalon {

bool near(sf::Color a, sf::Color b, int tolerance) {
    // Taking int lets the difference go below zero before abs. With a tolerance of 3, 100 matches
    // 103 but not 104. Alpha is not compared.
    const auto close = [tolerance](int p, int q) { return std::abs(p - q) <= tolerance; };
    return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b);
}

bool showsToolbar(const sf::Image& screen) {
    // The size comes first because getPixel does not check its coordinates.
    if (screen.getSize() != sf::Vector2u(e2e::SIDE, e2e::SIDE)) {
        return false;
    }
    for (int x = e2e::STRIP_LEFT; x < e2e::STRIP_RIGHT; ++x) {
        const sf::Color pixel = screen.getPixel(static_cast<unsigned>(x), e2e::CELL_MIDDLE_Y);
        // Only pure black fails, so one black pixel anywhere in columns 77 to 622 of row 667 is
        // enough to return false.
        if (pixel.r == 0 && pixel.g == 0 && pixel.b == 0) {
            return false;
        }
    }
    return true;
}

bool showsHelp(const sf::Image& screen) {
    // The panel spans 162-538 x 124-516 at 700x700; its text ends 12 pixels inside the right edge.
    constexpr unsigned COLUMN = 533;
    constexpr unsigned TOP = 130;
    constexpr unsigned BOTTOM = 510;
    // The backdrop darkens every colour of the map, and gives even the black beyond the map a tint.
    constexpr int DARKEST = 8;
    constexpr int BRIGHTEST = 64;
    if (screen.getSize() != sf::Vector2u(e2e::SIDE, e2e::SIDE)) {
        return false;
    }
    for (unsigned y = TOP; y < BOTTOM; ++y) {
        const sf::Color pixel = screen.getPixel(COLUMN, y);
        // Every channel must lie within 8 to 64: (10, 20, 64) passes, while (0, 20, 30) fails on
        // its red and (20, 30, 65) on its blue.
        if (std::min({pixel.r, pixel.g, pixel.b}) < DARKEST ||
            std::max({pixel.r, pixel.g, pixel.b}) > BRIGHTEST) {
            return false;
        }
    }
    return true;
}

Expectation pixelsOf(const sf::Image& picture, sf::IntRect area) {
    Expectation pixels;
    // The area must lie wholly inside the picture, as nothing here clips it.
    for (int y = area.top; y < area.top + area.height; ++y) {
        for (int x = area.left; x < area.left + area.width; ++x) {
            const auto px = static_cast<unsigned>(x);
            const auto py = static_cast<unsigned>(y);
            pixels.push_back({px, py, picture.getPixel(px, py)});
        }
    }
    return pixels;
}

int differing(const sf::Image& screen, const Expectation& expected) {
    int count = 0;
    for (const Pixel& p : expected) {
        // The screen must contain every expected position; agreement ensures its size before
        // calling, other callers must do so themselves.
        count += near(screen.getPixel(p.x, p.y), p.colour, SCREEN_TOLERANCE) ? 0 : 1;
    }
    return count;
}

double agreement(const sf::Image& screen, const Expectation& expected, unsigned side) {
    // An empty expectation returns here, which also avoids dividing by zero below.
    if (screen.getSize() != sf::Vector2u(side, side) || expected.empty()) {
        return 0.0;
    }
    // For example, 5 differing pixels out of 200 give 0.975.
    return 1.0 - static_cast<double>(differing(screen, expected)) / static_cast<double>(expected.size());
}

Shift viewShift(const sf::Image& before, const sf::Image& after, bool across, sf::IntRect area,
                int maxShift) {
    constexpr int CHANNELS = 4;
    const int side = static_cast<int>(after.getSize().x);
    const auto same = [](const sf::Uint8* a, const sf::Uint8* b) {
        return std::abs(a[0] - b[0]) <= SCREEN_TOLERANCE && std::abs(a[1] - b[1]) <= SCREEN_TOLERANCE &&
               std::abs(a[2] - b[2]) <= SCREEN_TOLERANCE;
    };
    const auto at = [side](const sf::Image& picture, int x, int y) {
        // SFML stores four bytes a pixel, row by row: with a side of 700, pixel (2, 1) starts at
        // byte (700 + 2) * 4 = 2808. Both pictures use the side of after, so they must be equally
        // large.
        return picture.getPixelsPtr() + (y * side + x) * CHANNELS;
    };
    Shift best;
    // The area needs a margin of maxShift inside the picture along the tested axis, since before
    // is read that far beyond it both ways.
    for (int shift = -maxShift; shift <= maxShift; ++shift) {
        const int sx = across ? shift : 0;
        const int sy = across ? 0 : shift;
        int agreeing = 0;
        for (int y = area.top; y < area.top + area.height; ++y) {
            for (int x = area.left; x < area.left + area.width; ++x) {
                // At shift 5 across, column 100 of after is compared with column 105 of before,
                // which matches when the view moved 5 pixels right.
                agreeing += same(at(after, x, y), at(before, x + sx, y + sy)) ? 1 : 0;
            }
        }
        const double share = static_cast<double>(agreeing) / (area.width * area.height);
        // On a tie the earlier shift stays, so an area of one plain colour reports -maxShift. If
        // nothing agrees at any shift, the result remains 0 pixels with agreement 0.
        if (share > best.agreement) {
            best = {shift, share};
        }
    }
    return best;
}

} // namespace trevalon
