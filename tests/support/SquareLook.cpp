// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/SquareLook.hpp"

#include "data/GameData.hpp"
#include "view/Resources.hpp"

namespace trevalon {

namespace e2e {

namespace {

// Predicts the pixels of a terrain square from picture files. The constructor fills two stores,
// block pictures by name and stick frames by position. floor copies a block picture and tints
// grass, and withSticks paints a turned frame over floor's result. The free functions each work on
// a single colour in whole-number steps.
constexpr float HEIGHT_TO_TINT = 511.0f;
constexpr int LOW_BYTE = 0xFF;
constexpr int FULL = 255;
constexpr int HOVER_ALPHA = 100; // the mark is white at this opacity
constexpr int IDLE_ALPHA = 70;   // the idle mark is black at this one

// The block picture each kind shows as its floor.
const char* floorBlock(TerrainKind kind) {
    switch (kind) {
    case TerrainKind::Sand:
        return "sand";
    case TerrainKind::Water:
        return "water";
    case TerrainKind::StoneWall:
    case TerrainKind::StoneFloor:
        return "stone";
    default:
        return "grass";
    }
}

// The texel of an unturned picture that shows at (x, y) of a square once it is turned clockwise by
// turn quarter turns on its own cell.
sf::Vector2u turnedTexel(unsigned x, unsigned y, int turn) {
    constexpr unsigned LAST = SQUARE_PIXELS - 1;
    // Maps a shown pixel back to its source, so that each pixel gets exactly one texel. For turn 1
    // the top right pixel (LAST, 0) reads texel (0, 0): the top left corner has moved clockwise.
    switch (turn) {
    case 1:
        return {y, LAST - x};
    case 2:
        return {LAST - x, LAST - y};
    case 3:
        return {LAST - y, x};
    default:
        return {x, y};
    }
}

// A picture's colour drawn over another with its alpha.
sf::Color over(sf::Color below, sf::Color above) {
    const auto blend = [&](int a, int b) {
        // Adding FULL / 2 rounds to the nearest value: 101 under 200 at alpha 128 is 38427 / 255,
        // about 150.7, and gives 151.
        return static_cast<sf::Uint8>((b * above.a + a * (FULL - above.a) + FULL / 2) / FULL);
    };
    return {blend(below.r, above.r), blend(below.g, above.g), blend(below.b, above.b)};
}

bool isGrass(TerrainKind kind) {
    return kind == TerrainKind::PlainGrass || kind == TerrainKind::GrassWithTree ||
           kind == TerrainKind::GrassWithSticks;
}

} // namespace

SquareLook::SquareLook() {
    for (const char* block : {"grass", "sand", "water", "stone", "unknown_rock"}) {
        pictures[block].loadFromFile(std::string(resourceRoot) + "blocks/" + block + ".png");
    }
    for (const ManifestFile& file : manifestFiles(textureManifest, resourceRoot)) {
        // Frames keep the manifest's order, and that position is the variant withSticks takes.
        if (file.key == "sticks_on_ground") {
            sticks.emplace_back().loadFromFile(file.file);
        }
    }
}

const sf::Image& SquareLook::picture(const std::string& block) const {
    return pictures.at(block);
}

sf::Image SquareLook::floor(const TerrainSample& sample) const {
    sf::Image look = picture(floorBlock(sample.kind));
    if (isGrass(sample.kind)) {
        for (unsigned y = 0; y < look.getSize().y; ++y) {
            for (unsigned x = 0; x < look.getSize().x; ++x) {
                look.setPixel(x, y, tintedGrass(look.getPixel(x, y), sample.height));
            }
        }
    }
    return look;
}

sf::Image SquareLook::withSticks(const TerrainSample& sample, int turn, int variant) const {
    sf::Image look = floor(sample);
    // at throws for a variant outside the stored frames; a negative one turns into a huge index
    // and throws too.
    const sf::Image& frame = sticks.at(static_cast<std::size_t>(variant));
    for (unsigned y = 0; y < look.getSize().y; ++y) {
        for (unsigned x = 0; x < look.getSize().x; ++x) {
            const sf::Vector2u texel = turnedTexel(x, y, turn);
            look.setPixel(x, y, over(look.getPixel(x, y), frame.getPixel(texel.x, texel.y)));
        }
    }
    return look;
}

sf::Color tintedGrass(sf::Color grass, double height) {
    // The low byte makes the tint start over: height 0.25 gives 127, 0.5 gives 255 and leaves the
    // colour alone, and 0.75 gives 383, which wraps to 127.
    const auto tint = static_cast<int>(static_cast<float>(height) * HEIGHT_TO_TINT) & LOW_BYTE;
    grass.g = static_cast<sf::Uint8>(grass.g * tint / FULL);
    grass.b = static_cast<sf::Uint8>(grass.b * tint / FULL);
    return grass;
}

sf::Color underHoverMark(sf::Color colour) {
    const auto blend = [](int c) {
        // Moves c towards white by 100/255 of the distance left: 0 becomes 100, 100 becomes 161
        // and 255 stays.
        return static_cast<sf::Uint8>(c + ((FULL - c) * HOVER_ALPHA + FULL / 2) / FULL);
    };
    return {blend(colour.r), blend(colour.g), blend(colour.b)};
}

sf::Color underIdleMark(sf::Color colour) {
    const auto blend = [](int c) {
        // Black adds nothing, so c keeps 185/255 of itself: 255 becomes 185 and 100 becomes 73.
        return static_cast<sf::Uint8>((c * (FULL - IDLE_ALPHA) + FULL / 2) / FULL);
    };
    return {blend(colour.r), blend(colour.g), blend(colour.b)};
}

} // namespace e2e

} // namespace trevalon
