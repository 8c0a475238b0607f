// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The least a frame of the game can cost, measured on the same machine as the game: opens a window as
// the game does (same library, 700x700, same context and style) and draws only what the game's frame
// shows at least: the visible chunk pictures (256x256 render textures painted once, one sprite each),
// the visible trees and the player (a sprite each, the game's pictures) and the toolbar strip (one
// sprite). No world, no fonts, no overlay text. Run from the repository root (it reads its pictures
// from resources/, or uses plain textures of the same sizes when they are missing).
//
//   floor_frame [--bare] [--size WxH] [--chunks N] [--trees N] [--hold SECONDS]
//       Shows the first frame and prints, once it is displayed, how long after the process started
//       (from /proc, in steps of the kernel's clock tick) and after main it came, and VmRSS at that
//       moment. Then shows the same picture again every 16 ms until the window is closed, killed (as
//       tools/first_frame does) or SECONDS went by. first_frame times it as it times the game: the first
//       displayed frame is the first change of the window's pixels.
//
//   floor_frame --frames N [--bare] [--size WxH] [--chunks N] [--trees N]
//       Draws N frames uncapped (after a few not counted) and prints the wall time and the process's
//       CPU time per frame (p50, p99, max), as long_walk --realtime prints the game's.
//
// Without --chunks the chunk pictures are those a view of the window's size centred on a chunk's
// corner overlaps (as the game's start view is); without --trees, as many trees as the game's start view
// shows (seed 1, 700x700). Given more chunks than that grid holds, the extra ones are drawn again over its
// cells, so that the draws match the game's count. Trees are spread evenly over the window. --bare
// draws nothing at all: the window is only cleared (to the grass's colour, so that first_frame sees the
// frame) and displayed, the least any program showing a window this way pays.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/Graphics/View.hpp>
#include <SFML/System/Sleep.hpp>
#include <SFML/Window/Context.hpp>
#include <SFML/Window/Event.hpp>

#include "app/CommandLine.hpp"
#include "data/GameData.hpp"
#include "ui/HudLayout.hpp"

namespace trevalon {

namespace {

constexpr int DEFAULT_TREES = 121; // the game's start view, seed 1, 700x700 (long_walk --stand says)
constexpr int WARM_UP_FRAMES = 10;
constexpr float HUD_SIDE = static_cast<float>(WINDOW_SIDE);
const sf::Color BARE_COLOUR(70, 140, 60);
constexpr float GOLDEN = 0.6180339887f; // spreads the trees evenly without a grid

double clockMs(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// When the process started on the boot clock, from /proc (whole clock ticks); negative if unknown.
double processStartMs() {
    std::ifstream stat("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const std::size_t close = text.rfind(')');
    if (close == std::string::npos) {
        return -1.0;
    }
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    // The state is field 3; the start time is field 22.
    for (int index = 3; index < 22 && fields >> field; ++index) {
    }
    unsigned long long ticks = 0;
    if (!(fields >> ticks)) {
        return -1.0;
    }
    return static_cast<double>(ticks) * 1e3 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

double residentMb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::stod(line.substr(6)) / 1024.0;
        }
    }
    return -1.0;
}

double percentile(std::vector<double> values, double fraction) {
    if (values.empty()) {
        return 0.0;
    }
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(index, values.size() - 1)];
}

struct Options {
    sf::Vector2u size{WINDOW_SIDE, WINDOW_SIDE};
    std::optional<int> chunks;
    int trees = DEFAULT_TREES;
    int frames = 0;     // 0: show the first frame and hold
    double holdS = -1.; // negative: until closed or killed
    bool bare = false;  // clear and display only
};

// A picture from resources/, or a plain one of that size when it cannot be read.
sf::Texture picture(const std::string& file, unsigned width, unsigned height, sf::Color plain) {
    sf::Texture texture;
    if (!texture.loadFromFile("resources/" + file)) {
        sf::Image image;
        image.create(width, height, plain);
        texture.loadFromImage(image);
    }
    return texture;
}

// Everything one frame draws, made once.
class FloorScene {
public:
    explicit FloorScene(const Options& options) : bare(options.bare) {
        if (bare) {
            return;
        }
        grass = picture("blocks/grass.png", SQUARE_PIXELS, SQUARE_PIXELS, BARE_COLOUR);
        grass.setRepeated(true);
        tree = picture("entities/tree.png", 48, 48, sf::Color(30, 90, 30));
        player = picture("entities/player_0.png", SQUARE_PIXELS, SQUARE_PIXELS, sf::Color(200, 160, 120));
        toolbar = picture("ui/toolbar.png", 182, 22, sf::Color(90, 90, 90));
        placeChunks(options);
        placeTrees(options);
        placeStrip(options.size);
    }

    void draw(sf::RenderTarget& target) const {
        if (bare) {
            target.clear(BARE_COLOUR);
            return;
        }
        target.clear(sf::Color(0, 0, 0, 255));
        target.setView(world);
        for (const sf::Sprite& chunk : chunkSprites) {
            target.draw(chunk);
        }
        for (const sf::Sprite& one : treeSprites) {
            target.draw(one);
        }
        target.draw(playerSprite);
        target.setView(overlay);
        target.draw(strip);
    }

    std::size_t chunkCount() const { return chunkSprites.size(); }
    std::size_t treeCount() const { return treeSprites.size(); }

private:
    // The cells of the chunk grid a view of that size centred on a chunk's corner overlaps (where
    // the game's player starts), in world pixels with the view's centre at the origin.
    static std::vector<sf::Vector2f> gridCells(sf::Vector2u size) {
        const auto range = [](float side) {
            const int low = static_cast<int>(std::floor(-side / 2.0f / CHUNK_PIXELS));
            const int high = static_cast<int>(std::ceil(side / 2.0f / CHUNK_PIXELS));
            return std::make_pair(low, high);
        };
        const auto [left, right] = range(static_cast<float>(size.x));
        const auto [top, bottom] = range(static_cast<float>(size.y));
        std::vector<sf::Vector2f> cells;
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) {
                cells.emplace_back(static_cast<float>(x * CHUNK_PIXELS),
                                   static_cast<float>(y * CHUNK_PIXELS));
            }
        }
        return cells;
    }

    void placeChunks(const Options& options) {
        const std::vector<sf::Vector2f> cells = gridCells(options.size);
        const std::size_t count = options.chunks ? static_cast<std::size_t>(*options.chunks) : cells.size();
        world = sf::View(sf::Vector2f(0.0f, 0.0f), sf::Vector2f(options.size));
        overlay = sf::View(sf::FloatRect(0.0f, 0.0f, HUD_SIDE, HUD_SIDE));
        sf::Sprite fill(grass, sf::IntRect(0, 0, CHUNK_PIXELS, CHUNK_PIXELS));
        for (std::size_t i = 0; i < count; ++i) {
            auto texture = std::make_unique<sf::RenderTexture>();
            if (!texture->create(CHUNK_PIXELS, CHUNK_PIXELS)) {
                continue;
            }
            texture->clear();
            texture->draw(fill);
            texture->display();
            sf::Sprite sprite(texture->getTexture());
            sprite.setPosition(cells[i % cells.size()]);
            chunkSprites.push_back(sprite);
            pictures.push_back(std::move(texture));
        }
    }

    void placeTrees(const Options& options) {
        const sf::Vector2f size(options.size);
        for (int i = 0; i < options.trees; ++i) {
            const float u = std::fmod(static_cast<float>(i) * GOLDEN + 0.5f, 1.0f);
            const float v = (static_cast<float>(i) + 0.5f) / static_cast<float>(options.trees);
            sf::Sprite sprite(tree);
            sprite.setPosition(u * size.x - size.x / 2.0f - 24.0f, v * size.y - size.y / 2.0f - 24.0f);
            treeSprites.push_back(sprite);
        }
        playerSprite.setTexture(player);
        playerSprite.setPosition(-SQUARE_PIXELS / 2.0f, -SQUARE_PIXELS / 2.0f);
    }

    void placeStrip(sf::Vector2u size) {
        const HudLayout layout(size, HudPanels{});
        strip.setTexture(toolbar);
        strip.setScale(HudLayout::STRIP_SCALE * layout.scale().x, HudLayout::STRIP_SCALE * layout.scale().y);
        strip.setPosition(layout.strip().left, layout.strip().top);
    }

    bool bare = false;
    sf::Texture grass;
    sf::Texture tree;
    sf::Texture player;
    sf::Texture toolbar;
    std::vector<std::unique_ptr<sf::RenderTexture>> pictures;
    std::vector<sf::Sprite> chunkSprites;
    std::vector<sf::Sprite> treeSprites;
    sf::Sprite playerSprite;
    sf::Sprite strip;
    sf::View world;
    sf::View overlay;
};

// False once a close request came.
bool takeEvents(sf::RenderWindow& window) {
    sf::Event event;
    while (window.pollEvent(event)) {
        if (event.type == sf::Event::Closed) {
            return false;
        }
    }
    return true;
}

int firstFrame(sf::RenderWindow& window, const FloorScene& scene, const Options& options, double mainMs) {
    takeEvents(window);
    scene.draw(window);
    window.display();
    const double shownBoot = clockMs(CLOCK_BOOTTIME);
    const double shownMain = clockMs(CLOCK_MONOTONIC);
    const double start = processStartMs();
    std::printf("first frame displayed %.0f ms after the process started (%ld ms steps), %.0f ms after "
                "main; %zu chunk pictures, %zu trees; VmRSS %.1f MB\n",
                start >= 0.0 ? shownBoot - start : -1.0, 1000L / sysconf(_SC_CLK_TCK), shownMain - mainMs,
                scene.chunkCount(), scene.treeCount(), residentMb());
    std::fflush(stdout);
    const double holdFrom = clockMs(CLOCK_MONOTONIC);
    while (takeEvents(window) &&
           (options.holdS < 0.0 || clockMs(CLOCK_MONOTONIC) - holdFrom < options.holdS * 1e3)) {
        sf::sleep(sf::milliseconds(16));
        scene.draw(window);
        window.display();
    }
    return 0;
}

int manyFrames(sf::RenderWindow& window, const FloorScene& scene, const Options& options) {
    std::vector<double> wall;
    std::vector<double> cpu;
    for (int frame = 0; frame < WARM_UP_FRAMES + options.frames && takeEvents(window); ++frame) {
        const double wallBefore = clockMs(CLOCK_MONOTONIC);
        const double cpuBefore = clockMs(CLOCK_PROCESS_CPUTIME_ID);
        scene.draw(window);
        window.display();
        if (frame >= WARM_UP_FRAMES) {
            wall.push_back(clockMs(CLOCK_MONOTONIC) - wallBefore);
            cpu.push_back(clockMs(CLOCK_PROCESS_CPUTIME_ID) - cpuBefore);
        }
    }
    std::printf("window %ux%u, %zu chunk pictures, %zu trees, %zu frames\n", window.getSize().x,
                window.getSize().y, scene.chunkCount(), scene.treeCount(), wall.size());
    std::printf("wall per frame: p50 %.3f ms, p99 %.3f ms, max %.3f ms\n", percentile(wall, 0.5),
                percentile(wall, 0.99), percentile(wall, 1.0));
    std::printf("process CPU per frame: p50 %.3f ms, p99 %.3f ms, max %.3f ms\n", percentile(cpu, 0.5),
                percentile(cpu, 0.99), percentile(cpu, 1.0));
    return 0;
}

// "WxH" as a size of two positive numbers, or nothing.
std::optional<sf::Vector2u> parseSize(const std::string& text) {
    const std::size_t cross = text.find('x');
    if (cross == std::string::npos) {
        return std::nullopt;
    }
    const std::optional<std::int32_t> width = CommandLine::decimalInt32(text.substr(0, cross));
    const std::optional<std::int32_t> height = CommandLine::decimalInt32(text.substr(cross + 1));
    if (!width || !height || *width <= 0 || *height <= 0) {
        return std::nullopt;
    }
    return sf::Vector2u(static_cast<unsigned>(*width), static_cast<unsigned>(*height));
}

std::optional<Options> parse(std::vector<std::string> args) {
    Options options;
    const auto bare = std::find(args.begin(), args.end(), "--bare");
    if (bare != args.end()) {
        options.bare = true;
        args.erase(bare);
    }
    for (std::size_t i = 0; i < args.size(); i += 2) {
        if (i + 1 >= args.size()) {
            return std::nullopt;
        }
        const std::string& value = args[i + 1];
        const std::optional<std::int32_t> number = CommandLine::decimalInt32(value);
        if (args[i] == "--size" && parseSize(value)) {
            options.size = *parseSize(value);
        } else if (args[i] == "--chunks" && number && *number > 0) {
            options.chunks = *number;
        } else if (args[i] == "--trees" && number && *number >= 0) {
            options.trees = *number;
        } else if (args[i] == "--frames" && number && *number > 0) {
            options.frames = *number;
        } else if (args[i] == "--hold" && number && *number >= 0) {
            options.holdS = *number;
        } else {
            return std::nullopt;
        }
    }
    return options;
}

} // namespace

} // namespace trevalon

using namespace trevalon;

int main(int argc, char** argv) {
    const double mainMs = clockMs(CLOCK_MONOTONIC);
    const std::optional<Options> options = parse(std::vector<std::string>(argv + 1, argv + argc));
    if (!options) {
        std::fprintf(stderr,
                     "usage: floor_frame [--bare] [--size WxH] [--chunks N] [--trees N] [--hold SECONDS]\n"
                     "       floor_frame --frames N [--bare] [--size WxH] [--chunks N] [--trees N]\n");
        return CommandLine::MISUSE_STATUS;
    }
#if defined(__SANITIZE_ADDRESS__)
    // As the game does: the driver stays loaded until the process ends, so that what it keeps for
    // render textures is reported with its module's name, which the leak check's suppressions know.
    static const sf::Context* const keepDriverLoaded = new sf::Context;
    static_cast<void>(keepDriverLoaded);
#endif
    // The game's window: same mode, title, style and context.
    sf::RenderWindow window(sf::VideoMode(options->size.x, options->size.y, 32), "Trevalon",
                            sf::Style::Default, sf::ContextSettings());
    const FloorScene scene(*options);
    if (options->frames > 0) {
        return manyFrames(window, scene, *options);
    }
    return firstFrame(window, scene, *options, mainMs);
}
