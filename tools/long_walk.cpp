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
//       update, window frame) and lists the frames in which chunks were created or completed.
#include <algorithm>
#include <cstdint>
#include <ctime>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/CommandLine.hpp"
#include "app/GameWindow.hpp"
#include "data/GameData.hpp"
#include "data/Resources.hpp"
#include "data/TimeSource.hpp"
#include "entities/Player.hpp"
#include "ui/Toolbar.hpp"
#include "world/World.hpp"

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
    const auto& chunks = window.map().registry().chunks();
    return static_cast<std::size_t>(
        std::count_if(chunks.begin(), chunks.end(), [](const auto& chunk) { return chunk->isComplete(); }));
}

// Chunk records created so far.
std::size_t chunkRecords(const GameWindow& window) {
    return window.map().registry().chunks().size();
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

// The game as the main loop builds it, without input: window, store, seeded World and overlay.
struct Game {
    Game(std::int32_t seed, bool realTime) : clock(realTime) {
        std::streambuf* console = std::cout.rdbuf(quiet.rdbuf());
        window = std::make_unique<GameWindow>();
        resources = std::make_unique<Resources>();
        world = std::make_unique<World>(*resources, window->map(), seed, clock);
        toolbar = std::make_unique<Toolbar>(*resources, world->getPlayer()->slots.data());
        window->setHud(toolbar.get());
        std::cout.rdbuf(console);
        start = world->getPlayer()->getPosition();
    }

    // One pass of the main loop with the camera at (x, y) in squares; returns the update's CPU time.
    double pass(double x, double y) {
        window->centreOn(x, y);
        const double before = threadCpuMs();
        world->update();
        const double update = threadCpuMs() - before;
        window->frame();
        return update;
    }

    WalkClock clock;
    std::ostringstream quiet;
    std::unique_ptr<GameWindow> window;
    std::unique_ptr<Resources> resources;
    std::unique_ptr<World> world;
    std::unique_ptr<Toolbar> toolbar;
    sf::Vector2<double> start;
};

int longWalk(int chunks, std::int32_t seed) {
    Game game(seed, false);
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
    return 0;
}

int realtimeWalk(double seconds, std::int32_t seed) {
    Game game(seed, true);
    game.world->update(); // what generation marked is repainted before the walk, as in the first frame
    game.window->frame();
    struct Frame {
        double cpuMs;
        int created;
        int completed;
    };
    std::vector<Frame> frames;
    const double begin = wallMs();
    while (wallMs() - begin < seconds * 1000.0) {
        const double walked = WALK_SQUARES_PER_SECOND * (wallMs() - begin) / 1000.0;
        const std::size_t recordsBefore = chunkRecords(*game.window);
        const std::size_t completeBefore = completeChunks(*game.window);
        const double before = threadCpuMs();
        game.pass(game.start.x + walked, game.start.y);
        const double cpu = threadCpuMs() - before;
        frames.push_back(Frame{cpu, static_cast<int>(chunkRecords(*game.window) - recordsBefore),
                               static_cast<int>(completeChunks(*game.window) - completeBefore)});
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
    std::cout << "walked " << WALK_SQUARES_PER_SECOND * seconds << " squares; columns of " << LOADING_COLUMN
              << " chunks enter every " << CHUNK_SQUARES / WALK_SQUARES_PER_SECOND << " s\n";
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const bool realtime = !args.empty() && args[0] == "--realtime";
    const std::size_t first = realtime ? 1 : 0;
    // A number given must be a whole decimal number; a count or duration must be positive.
    std::vector<std::int32_t> numbers;
    for (std::size_t i = first; i < args.size(); ++i) {
        const std::optional<std::int32_t> number = CommandLine::decimalInt32(args[i]);
        if (!number || numbers.size() == 2 || (numbers.empty() && *number <= 0)) {
            std::cerr << "usage: long_walk [CHUNKS] [SEED]\n       long_walk --realtime [SECONDS] [SEED]\n";
            return CommandLine::MISUSE_STATUS;
        }
        numbers.push_back(*number);
    }
    const std::int32_t seed = numbers.size() > 1 ? numbers[1] : DEFAULT_SEED;
    if (realtime) {
        return realtimeWalk(numbers.empty() ? DEFAULT_SECONDS : numbers[0], seed);
    }
    return longWalk(numbers.empty() ? DEFAULT_CHUNKS : numbers[0], seed);
}
