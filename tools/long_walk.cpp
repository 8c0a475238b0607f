// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Walks the real World and window straight on into new terrain, as the main loop drives them, and
// reports what a long walk costs. Run from the repository root under a display (Xvfb).
//
//   long_walk [CHUNKS] [SEED]
//       Every frame is a loading tick (the World's clock moves on by a tick each frame, so the walk
//       runs faster than real time) and the view moves a quarter square per tick: a new column of chunks
//       every 64 ticks, five times walking speed. Prints a CSV line every 500 new chunks, up to CHUNKS
//       (5,000): chunks,resident_mb,live_pictures,live_square_objects,update_ms_p99,frame_ms_p99 The costs
//       are CPU time of the game's own thread, over the frames since the previous line.
//
//   long_walk --realtime [SECONDS] [SEED]
//       Walks at the player's speed (5 squares per second) on the real clock for SECONDS, then prints
//       the distribution of the game's own CPU time per frame (whole pass of the loop: camera, world
//       update, window frame), lists the frames in which chunks were created or completed, and the
//       frames over 8 ms with the World's update's share of them.
//
//   Either walk also takes --world PATH (the World kept in that file, saved as the game saves it) and
//   --change (the player places a cobblestone in every new chunk once it is complete); with --world it
//   ends with the file's size and its size per changed chunk. --window WxH resizes the game's window to
//   W x H before the walk, and --zoom-out N then takes N Shift+wheel steps out (the camera stops at its
//   limit; the view's size is printed); the realtime walk first lets the view's chunks load, then
//   reports the frames of the walk itself and the frames it took to load. --stand keeps the realtime
//   walk's player where it started; the realtime walk also prints the wall time and the whole process's
//   CPU time per frame (the driver's threads included) and what its last frame's view showed, which
//   tools/floor_frame takes to draw the least of the same picture.
#include <algorithm>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

#include <SFML/System/Sleep.hpp>

#include "app/CommandLine.hpp"
#include "app/GameWindow.hpp"
#include "data/GameData.hpp"
#include "data/TimeSource.hpp"
#include "entities/Player.hpp"
#include "entities/Tree.hpp"
#include "ui/Hud.hpp"
#include "view/ChunkPicture.hpp"
#include "view/Resources.hpp"
#include "world/Chunk.hpp"
#include "world/ChunkRange.hpp"
#include "world/KeptWorld.hpp"
#include "world/World.hpp"
#include "world/WorldFile.hpp"

namespace trevalon {

namespace {

constexpr std::int32_t DEFAULT_SEED = 1;
constexpr int DEFAULT_CHUNKS = 5000;
constexpr int DEFAULT_SECONDS = 30;
constexpr int REPORT_EVERY = 500;
constexpr double SQUARES_PER_TICK = 0.25;
constexpr double WALK_SQUARES_PER_SECOND = 5.0;
constexpr int LOADING_COLUMN = 8; // chunks in one column of the loading window

double threadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

double wallMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

double processCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

double residentMb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double percentile(std::vector<double> values, double fraction) {
    if (values.empty()) {
        return 0.0;
    }
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(index, values.size() - 1)];
}

std::size_t completeChunks(const GameWindow& window) {
    const auto& chunks = window.map().registry().table().chunks();
    return static_cast<std::size_t>(
        std::count_if(chunks.begin(), chunks.end(), [](const auto& chunk) { return chunk->isComplete(); }));
}

// Chunk records created so far, those let go since included.
std::size_t chunkRecords(const GameWindow& window) {
    return window.map().registry().table().createdCount();
}

// Chunk pictures that exist now, lent to chunks or spare in the pool.
std::size_t livePictures(const GameWindow& window) {
    return window.map().registry().pictures().live();
}

// The real clock, or one that moves on by a world tick whenever asked, so that every frame ticks.
class WalkClock : public TimeSource {
public:
    explicit WalkClock(bool real) : realTime(real) {}
    std::int64_t now() const override { return realTime ? TimeSource::monotonic().now() : time; }
    void nextTick() { time += World::TICK_PERIOD_NS; }

private:
    bool realTime = true;
    std::int64_t time = 1000000000;
};

struct Options {
    std::string world; // --world PATH
    bool change = false;
    sf::Vector2u window; // --window WxH; zero keeps the game's size
    int zoomOut = 0;     // --zoom-out N
    bool stand = false;  // --stand: the realtime walk stays where it started
};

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

// Asks the system for a new client size, waits until the window has it and tells the camera, as the
// game does when the window is resized.
void resizeWindow(GameWindow& window, sf::Vector2u size) {
    window.renderWindow().setSize(size);
    for (int tries = 0; tries < 200 && window.size() != size; ++tries) {
        sf::Event ignored;
        while (window.renderWindow().pollEvent(ignored)) {
        }
        sf::sleep(sf::milliseconds(10));
    }
    sf::Event resized{};
    resized.type = sf::Event::Resized;
    window.handleEvent(resized, false);
}

// The game as the main loop builds it, without input: window, store, seeded World and overlay.
struct Game {
    Game(std::int32_t seed, bool realTime, const Options& options) : clock(realTime), change(options.change) {
        std::streambuf* console = std::cout.rdbuf(quiet.rdbuf());
        window = std::make_unique<GameWindow>();
        resources = std::make_unique<Resources>();
        if (options.world.empty()) {
            world = std::make_unique<World>(*resources, window->focus(), seed, clock);
        } else {
            WorldFile::Opening opening = WorldFile::open(options.world, seed, seed);
            if (opening.file == nullptr) {
                std::cout.rdbuf(console);
                throw std::runtime_error(opening.problem);
            }
            world = std::make_unique<World>(*resources, window->focus(),
                                            std::make_unique<KeptWorld>(std::move(opening.file)), clock);
        }
        window->show(*world, *resources);
        hud = std::make_unique<Hud>(*resources, world->getPlayer()->inventory());
        window->setHud(hud.get());
        std::cout.rdbuf(console);
        // The system's first events (the window's first size among them) are taken before the zoom.
        window->frame();
        if (options.window.x > 0) {
            resizeWindow(*window, options.window);
        }
        for (int step = 0; step < options.zoomOut; ++step) {
            window->zoom(1);
        }
        const sf::Vector2f view = window->camera().view().getSize();
        std::cerr << "window " << window->size().x << 'x' << window->size().y << ", view " << view.x << 'x'
                  << view.y << " world pixels\n";
        start = world->getPlayer()->getPosition();
        seenRecords = chunkRecords(*window);
    }

    // One pass of the main loop with the camera at (x, y) in squares; returns the update's CPU time.
    double pass(double x, double y) {
        window->centreOn(x, y);
        const double before = threadCpuMs();
        world->update();
        if (change) {
            changeNewChunks();
        }
        savedNow = world->saveDue();
        if (savedNow) {
            const double saving = threadCpuMs();
            world->save();
            longestSaveMs = std::max(longestSaveMs, threadCpuMs() - saving);
            ++saves;
        }
        const double update = threadCpuMs() - before;
        window->frame();
        return update;
    }

    // Once a new chunk is complete, the player puts a cobblestone on an open square of it.
    void changeNewChunks() {
        // New records are the last ones of the list, which keeps the order of creation.
        const auto& chunks = window->map().registry().table().chunks();
        auto newest = chunks.rbegin();
        for (std::size_t count = chunkRecords(*window); count > seenRecords && newest != chunks.rend();
             --count, ++newest) {
            waiting.push_back(GridPoint{(*newest)->cx, (*newest)->cy});
        }
        seenRecords = chunkRecords(*window);
        for (auto it = waiting.begin(); it != waiting.end();) {
            const Chunk* chunk = window->map().registry().table().findChunk(it->x, it->y);
            if (chunk == nullptr || !chunk->isComplete()) {
                ++it;
                continue;
            }
            for (Square* square : chunk->squares()) {
                if (square->top()->getType() == BlockType::Empty) {
                    world->setTopBlock(square, BlockType::Cobblestone, {});
                    break;
                }
            }
            it = waiting.erase(it);
        }
    }

    // Saves what is left, as the game does when it ends, and says what the file holds.
    void finish(const Options& options) {
        if (options.world.empty()) {
            return;
        }
        world->save();
        const bool saved = world->finishSaving();
        window->setHud(nullptr);
        hud.reset();
        world.reset(); // the file closed, its journal copied in
        std::error_code error;
        const auto bytes = std::filesystem::file_size(options.world, error);
        WorldFile::Opening reopened = WorldFile::open(options.world, std::nullopt, 0);
        const std::size_t changed = reopened.file != nullptr ? reopened.file->chunkCoordinates().size() : 0;
        std::cout << "world file: " << bytes / 1024 << " KiB, " << changed << " changed chunks, "
                  << (changed > 0 ? bytes / changed : 0) << " bytes per changed chunk"
                  << (saved ? "" : "; the last save failed") << "\n";
    }

    WalkClock clock;
    std::ostringstream quiet;
    std::unique_ptr<GameWindow> window;
    std::unique_ptr<Resources> resources;
    std::unique_ptr<World> world;
    std::unique_ptr<Hud> hud;
    sf::Vector2<double> start;
    bool change = false;
    bool savedNow = false;      // the last pass handed a save over
    double longestSaveMs = 0.0; // the game thread's CPU time of the costliest save call
    int saves = 0;
    std::size_t seenRecords = 0;
    std::vector<GridPoint> waiting; // new chunks to change once complete
};

int longWalk(int chunks, std::int32_t seed, const Options& options) {
    Game game(seed, false, options);
    const std::size_t firstChunks = chunkRecords(*game.window);
    std::cout << "chunks,resident_mb,live_pictures,live_square_objects,update_ms_p99,frame_ms_p99\n";
    std::vector<double> updates;
    std::vector<double> frames;
    std::size_t mostPictures = 0;
    double walked = 0.0;
    int nextReport = REPORT_EVERY;
    while (nextReport <= chunks) {
        game.clock.nextTick();
        walked += SQUARES_PER_TICK;
        const double before = threadCpuMs();
        updates.push_back(game.pass(game.start.x + walked, game.start.y));
        frames.push_back(threadCpuMs() - before);
        mostPictures = std::max(mostPictures, livePictures(*game.window));
        const int created = static_cast<int>(chunkRecords(*game.window) - firstChunks);
        if (created >= nextReport) {
            std::cout << created << ',' << residentMb() << ',' << mostPictures << ','
                      << game.world->getGrid().size() << ',' << percentile(updates, 0.99) << ','
                      << percentile(frames, 0.99) << std::endl;
            updates.clear();
            frames.clear();
            mostPictures = 0;
            nextReport += REPORT_EVERY;
        }
    }
    game.finish(options);
    return 0;
}

// Standing still until every chunk of the view is loaded and shown (a resized or zoomed-out view
// starts with part of it still to load); prints how long that took and what its frames cost.
void settle(Game& game) {
    constexpr double MOST_MS = 120000.0;
    std::vector<double> frames;
    const double begin = wallMs();
    do {
        const double before = threadCpuMs();
        game.pass(game.start.x, game.start.y);
        frames.push_back(threadCpuMs() - before);
    } while (game.window->map().registry().chunksLoading() > 0 && wallMs() - begin < MOST_MS);
    std::cout << "view loaded in " << frames.size() << " frames, " << (wallMs() - begin) / 1000.0
              << " s (still loading: " << game.window->map().registry().chunksLoading()
              << "); game CPU per frame meanwhile: p50 " << percentile(frames, 0.5) << " ms, p99 "
              << percentile(frames, 0.99) << " ms, max " << percentile(frames, 1.0) << " ms\n";
}

// The complete chunks and the trees the view shows now, counted as the map draws them.
void printViewContents(const Game& game) {
    const sf::FloatRect r = game.window->camera().visibleRect();
    const auto& table = game.window->map().registry().table();
    const std::vector<Chunk*> near = table.chunksIn(ChunkRange::covering(r).grown(1));
    const auto chunks = std::count_if(near.begin(), near.end(), [&r](const Chunk* chunk) {
        return chunk->isComplete() && ChunkPicture::isVisible(*chunk, r);
    });
    const auto& entities = game.world->getEntities();
    const auto trees = std::count_if(entities.begin(), entities.end(), [&r](const auto& entry) {
        return dynamic_cast<const Tree*>(entry.first) != nullptr && entry.first->intersects(r);
    });
    std::cout << "the last frame's view: " << chunks << " chunk pictures, " << trees << " trees\n";
}

int realtimeWalk(double seconds, std::int32_t seed, const Options& options) {
    Game game(seed, true, options);
    game.world->update(); // what generation marked is repainted before the walk, as in the first frame
    game.window->frame();
    settle(game);
    struct Frame {
        double cpuMs;
        int created;
        int completed;
        bool saved;
    };
    std::vector<Frame> frames;
    std::vector<double> updatesMs;
    std::vector<double> wallsMs;
    std::vector<double> processMs;
    const double begin = wallMs();
    while (wallMs() - begin < seconds * 1000.0) {
        const double walked = options.stand ? 0.0 : WALK_SQUARES_PER_SECOND * (wallMs() - begin) / 1000.0;
        const double wallBefore = wallMs();
        const double processBefore = processCpuMs();
        const std::size_t recordsBefore = chunkRecords(*game.window);
        const std::size_t completeBefore = completeChunks(*game.window);
        const double before = threadCpuMs();
        updatesMs.push_back(game.pass(game.start.x + walked, game.start.y));
        const double cpu = threadCpuMs() - before;
        frames.push_back(Frame{cpu, static_cast<int>(chunkRecords(*game.window) - recordsBefore),
                               static_cast<int>(completeChunks(*game.window) - completeBefore),
                               game.savedNow});
        wallsMs.push_back(wallMs() - wallBefore);
        processMs.push_back(processCpuMs() - processBefore);
    }
    std::vector<double> all;
    std::vector<double> events;
    for (const Frame& frame : frames) {
        all.push_back(frame.cpuMs);
    }
    std::cout << "frames " << frames.size() << ", game CPU per frame: p50 " << percentile(all, 0.5)
              << " ms, p99 " << percentile(all, 0.99) << " ms, max " << percentile(all, 1.0)
              << " ms, over 8 ms "
              << std::count_if(all.begin(), all.end(), [](double ms) { return ms > 8.0; }) << "\n";
    std::cout << "frames where chunks appear (frame: created, completed, CPU ms):\n";
    for (std::size_t i = 0; i < frames.size(); ++i) {
        if (frames[i].created > 0 || frames[i].completed > 0) {
            std::cout << "  " << i << ": " << frames[i].created << ", " << frames[i].completed << ", "
                      << frames[i].cpuMs << "\n";
        }
    }
    std::cout << "frames over 8 ms (frame: CPU ms, of which update ms):\n";
    for (std::size_t i = 0; i < frames.size(); ++i) {
        if (frames[i].cpuMs > 8.0) {
            std::cout << "  " << i << ": " << frames[i].cpuMs << ", " << updatesMs[i] << "\n";
        }
    }
    if (game.saves > 0) {
        double savingFrames = 0.0;
        for (const Frame& frame : frames) {
            savingFrames = frame.saved ? std::max(savingFrames, frame.cpuMs) : savingFrames;
        }
        std::cout << "saves " << game.saves << ": the costliest save call " << game.longestSaveMs
                  << " ms, the costliest frame that saved " << savingFrames << " ms\n";
    }
    std::cout << "of which the World's update: p50 " << percentile(updatesMs, 0.5) << " ms, p99 "
              << percentile(updatesMs, 0.99) << " ms\n";
    std::cout << "at the end: " << game.window->map().registry().table().liveChunks().size()
              << " live chunks, " << game.world->getEntities().size() << " entities, "
              << livePictures(*game.window) << " pictures\n";
    std::cout << "wall per frame: p50 " << percentile(wallsMs, 0.5) << " ms, p99 "
              << percentile(wallsMs, 0.99) << " ms, max " << percentile(wallsMs, 1.0) << " ms\n";
    std::cout << "process CPU per frame: p50 " << percentile(processMs, 0.5) << " ms, p99 "
              << percentile(processMs, 0.99) << " ms, max " << percentile(processMs, 1.0) << " ms\n";
    printViewContents(game);
    std::cout << "walked " << (options.stand ? 0.0 : WALK_SQUARES_PER_SECOND * seconds)
              << " squares; columns of " << LOADING_COLUMN << " chunks enter every "
              << CHUNK_SQUARES / WALK_SQUARES_PER_SECOND << " s\n";
    game.finish(options);
    return 0;
}

} // namespace

} // namespace trevalon

using namespace trevalon;

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    Options options;
    for (auto it = args.begin(); it != args.end();) {
        if (*it == "--change") {
            options.change = true;
            it = args.erase(it);
        } else if (*it == "--stand") {
            options.stand = true;
            it = args.erase(it);
        } else if (*it == "--world" && std::next(it) != args.end()) {
            options.world = *std::next(it);
            it = args.erase(it, it + 2);
        } else if (*it == "--window" && std::next(it) != args.end() && parseSize(*std::next(it))) {
            options.window = *parseSize(*std::next(it));
            it = args.erase(it, it + 2);
        } else if (*it == "--zoom-out" && std::next(it) != args.end() &&
                   CommandLine::decimalInt32(*std::next(it)).value_or(-1) >= 0) {
            options.zoomOut = *CommandLine::decimalInt32(*std::next(it));
            it = args.erase(it, it + 2);
        } else {
            ++it;
        }
    }
    const bool realtime = !args.empty() && args[0] == "--realtime";
    const std::size_t first = realtime ? 1 : 0;
    // A number given must be a whole decimal number; a count or duration must be positive.
    std::vector<std::int32_t> numbers;
    for (std::size_t i = first; i < args.size(); ++i) {
        const std::optional<std::int32_t> number = CommandLine::decimalInt32(args[i]);
        if (!number || numbers.size() == 2 || (numbers.empty() && *number <= 0)) {
            std::cerr
                << "usage: long_walk [--world PATH] [--change] [--window WxH] [--zoom-out N] [CHUNKS] "
                   "[SEED]\n"
                   "       long_walk --realtime [--world PATH] [--change] [--window WxH] [--zoom-out N]\n"
                   "                 [--stand] [SECONDS] [SEED]\n";
            return CommandLine::MISUSE_STATUS;
        }
        numbers.push_back(*number);
    }
    const std::int32_t seed = numbers.size() > 1 ? numbers[1] : DEFAULT_SEED;
    try {
        if (realtime) {
            return realtimeWalk(numbers.empty() ? DEFAULT_SECONDS : numbers[0], seed, options);
        }
        return longWalk(numbers.empty() ? DEFAULT_CHUNKS : numbers[0], seed, options);
    } catch (const std::runtime_error& refused) {
        std::cerr << refused.what() << "\n";
        return 1;
    }
}
