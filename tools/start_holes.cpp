// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Measures what the first frame of new worlds leaves undrawn: for each seed, builds the World around a
// fresh window's view as the game does, centres the view on the player and draws the map once into a
// texture cleared with a colour the map never shows. Prints, per seed, the start square and the share
// of pixels inside the world that nothing was drawn on (the game's window shows them black), then the
// mean, with the chunks made before that frame and how long the World took to build. Hidden rock is drawn
// (dark), so it is not counted.
//
//   start_holes [SEED...]      (under a display, e.g. Xvfb; without seeds: 1798687020 and 1 to 19)
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <vector>

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>

#include "app/Camera.hpp"
#include "app/CommandLine.hpp"
#include "data/GameData.hpp"
#include "data/TimeSource.hpp"
#include "entities/Player.hpp"
#include "view/FollowedView.hpp"
#include "view/MapDisplay.hpp"
#include "view/Resources.hpp"
#include "world/World.hpp"

namespace trevalon {

namespace {

const sf::Color CLEAR(255, 0, 255);
constexpr double WORLD_FIRST_PIXEL = -static_cast<double>(WORLD_ORIGIN) * SQUARE_PIXELS;
constexpr double WORLD_END_PIXEL = static_cast<double>(WORLD_SQUARES - WORLD_ORIGIN) * SQUARE_PIXELS;

bool insideWorld(double pixel) {
    return pixel >= WORLD_FIRST_PIXEL && pixel < WORLD_END_PIXEL;
}

struct FirstFrame {
    sf::Vector2<double> start;
    double undrawnShare = 0.0;
    std::size_t chunks = 0; // made before the first frame
    double buildMs = 0.0;   // the World's construction
};

// The first frame of the seed's new world, as the game's first pass draws it.
FirstFrame firstFrame(const Resources& resources, std::int32_t seed) {
    const sf::Vector2f side(WINDOW_SIDE, WINDOW_SIDE);
    Camera camera(sf::View(side * 0.5f, side));
    FollowedView focus(camera.view());
    std::ostringstream quiet; // the World's own messages
    std::streambuf* const console = std::cout.rdbuf(quiet.rdbuf());
    const std::int64_t before = TimeSource::monotonic().now();
    World world(resources, focus, seed, TimeSource::monotonic());
    const double buildMs = static_cast<double>(TimeSource::monotonic().now() - before) / 1e6;
    std::cout.rdbuf(console);
    const std::size_t chunks = world.chunks().chunks().size();
    MapDisplay display(world);
    display.paintWith(resources);
    const sf::Vector2<double> start = world.getPlayer()->getPosition();
    camera.centreOn(start.x, start.y);
    world.update();
    sf::RenderTexture target;
    if (!target.create(WINDOW_SIDE, WINDOW_SIDE)) {
        return {start, -1.0, chunks, buildMs};
    }
    target.setView(camera.view());
    target.clear(CLEAR);
    display.drawMap(target, camera.visibleRect());
    target.display();
    const sf::Image frame = target.getTexture().copyToImage();
    const sf::FloatRect r = camera.visibleRect();
    long inside = 0;
    long undrawn = 0;
    for (unsigned py = 0; py < WINDOW_SIDE; ++py) {
        const bool row = insideWorld(r.top + (py + 0.5) * static_cast<double>(r.height) / WINDOW_SIDE);
        for (unsigned px = 0; px < WINDOW_SIDE; ++px) {
            if (row && insideWorld(r.left + (px + 0.5) * static_cast<double>(r.width) / WINDOW_SIDE)) {
                ++inside;
                undrawn += frame.getPixel(px, py) == CLEAR ? 1 : 0;
            }
        }
    }
    return {start, inside == 0 ? 0.0 : static_cast<double>(undrawn) / static_cast<double>(inside), chunks,
            buildMs};
}

} // namespace

} // namespace trevalon

using namespace trevalon;

int main(int argc, char** argv) {
    std::vector<std::int32_t> seeds;
    for (int i = 1; i < argc; ++i) {
        const std::optional<std::int32_t> seed = CommandLine::decimalInt32(argv[i]);
        if (!seed) {
            std::fprintf(stderr, "usage: start_holes [SEED...]\n");
            return CommandLine::MISUSE_STATUS;
        }
        seeds.push_back(*seed);
    }
    if (seeds.empty()) {
        seeds.push_back(1798687020);
        for (std::int32_t seed = 1; seed <= 19; ++seed) {
            seeds.push_back(seed);
        }
    }
    const Resources resources;
    double total = 0.0;
    for (const std::int32_t seed : seeds) {
        const FirstFrame frame = firstFrame(resources, seed);
        std::printf("seed %d: start (%.0f, %.0f), undrawn %.2f %%, %zu chunks made in %.0f ms\n", seed,
                    frame.start.x, frame.start.y, frame.undrawnShare * 100.0, frame.chunks, frame.buildMs);
        total += frame.undrawnShare;
    }
    std::printf("mean undrawn share over %zu seeds: %.2f %%\n", seeds.size(),
                total * 100.0 / static_cast<double>(seeds.size()));
    return 0;
}
