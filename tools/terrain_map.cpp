// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Renders the terrain of a 512 by 512-square area around the world origin, one pixel per square and one
// colour per kind, from a fixed seed: terrain_map OUTPUT.png [SEED]. For eyeballing the generator's output.
#include <SFML/Graphics/Image.hpp>

#include <array>
#include <cstdint>
#include <iostream>
#include <optional>
#include <string>

#include "app/CommandLine.hpp"
#include "data/GameData.hpp"
#include "world/Generator.hpp"

namespace trevalon {

namespace {

constexpr unsigned MAP_SIDE = 512;
constexpr std::int32_t DEFAULT_SEED = 1717171717;

// Indexed by TerrainKind.
const std::array<sf::Color, 7> KIND_COLOURS = {
    sf::Color(96, 168, 64),   // PlainGrass
    sf::Color(24, 92, 32),    // GrassWithTree
    sf::Color(150, 120, 60),  // GrassWithSticks
    sf::Color(226, 208, 140), // Sand
    sf::Color(48, 96, 200),   // Water
    sf::Color(70, 70, 76),    // StoneWall
    sf::Color(150, 150, 156), // StoneFloor
};

} // namespace

} // namespace trevalon

using namespace trevalon;

int main(int argc, char** argv) {
    const std::optional<std::int32_t> seed =
        argc > 2 ? CommandLine::decimalInt32(argv[2]) : std::optional<std::int32_t>(DEFAULT_SEED);
    if (argc < 2 || argc > 3 || !seed) {
        std::cerr << "usage: terrain_map OUTPUT.png [SEED]\n";
        return CommandLine::MISUSE_STATUS;
    }
    const Generator generator(*seed);

    const std::int32_t first = WORLD_ORIGIN - static_cast<std::int32_t>(MAP_SIDE / 2);
    sf::Image image;
    image.create(MAP_SIDE, MAP_SIDE);
    for (unsigned y = 0; y < MAP_SIDE; ++y) {
        for (unsigned x = 0; x < MAP_SIDE; ++x) {
            const TerrainSample sample = generator.classify(first + static_cast<std::int32_t>(x),
                                                            first + static_cast<std::int32_t>(y));
            image.setPixel(x, y, KIND_COLOURS[static_cast<std::size_t>(sample.kind)]);
        }
    }
    if (!image.saveToFile(argv[1])) {
        std::cerr << "could not write " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
