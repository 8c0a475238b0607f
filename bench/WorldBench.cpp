// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What building and running the World costs on this machine: construction split into its main parts,
// one loading tick while walking, whole frames standing and walking, and resident memory per chunk.
// Run from the repository root under a display (Xvfb): the chunk pictures live in OpenGL textures.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <thread>
#include <unistd.h>
#include <vector>

#include "app/GameWindow.hpp"
#include "data/GameData.hpp"
#include "entities/Player.hpp"
#include "view/ChunkPicture.hpp"
#include "view/PicturePool.hpp"
#include "view/Resources.hpp"
#include "view/SquarePainter.hpp"
#include "world/Chunk.hpp"
#include "world/ChunkTable.hpp"
#include "world/Generator.hpp"
#include "world/World.hpp"

namespace trevalon {

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::int32_t SEED = 1;
constexpr int AREA_FIRST_CHUNK = 1250001 - 6; // the wide window around the default view
constexpr int AREA_SIDE = 12;
constexpr double WALK_SQUARES_PER_SECOND = 5.0;
constexpr double FRAME_BUDGET_MS = 16.0;

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// CPU time of the whole process (the rasterizer's threads included), in milliseconds: on a busy
// machine it shows the work a frame needs, which the wall clock mixes with waiting for a core.
double processCpuMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Everything the benchmarks share: one window and one texture store, loaded quietly.
struct Stage {
    Stage() {
        std::streambuf* console = std::cout.rdbuf(quiet.rdbuf());
        window = std::make_unique<GameWindow>();
        resources = std::make_unique<Resources>();
        std::cout.rdbuf(console);
    }

    std::unique_ptr<World> buildWorld() {
        std::streambuf* console = std::cout.rdbuf(quiet.rdbuf());
        auto world = std::make_unique<World>(*resources, window->focus(), SEED);
        window->show(*world, *resources);
        std::cout.rdbuf(console);
        return world;
    }

    // Back to the window's default view, centred on world pixel (350, 350).
    void resetView() {
        const double centre = WORLD_ORIGIN + static_cast<double>(WINDOW_SIDE) / 2 / SQUARE_PIXELS;
        window->centreOn(centre, centre);
    }

    std::ostringstream quiet;
    std::unique_ptr<GameWindow> window;
    std::unique_ptr<Resources> resources;
};

Stage& stage() {
    static Stage shared;
    return shared;
}

long residentKiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

void WorldConstruction(benchmark::State& state) {
    Stage& s = stage();
    for (auto _ : state) {
        s.resetView();
        auto world = s.buildWorld();
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(WorldConstruction)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// Part of construction: the terrain answer for each of the 36,864 squares.
void ConstructionClassify(benchmark::State& state) {
    std::ostringstream quiet;
    std::streambuf* console = std::cout.rdbuf(quiet.rdbuf());
    const Generator generator(SEED);
    std::cout.rdbuf(console);
    const std::int32_t first = AREA_FIRST_CHUNK * CHUNK_SQUARES;
    const std::int32_t side = AREA_SIDE * CHUNK_SQUARES;
    for (auto _ : state) {
        for (std::int32_t y = first; y < first + side; ++y) {
            for (std::int32_t x = first; x < first + side; ++x) {
                benchmark::DoNotOptimize(generator.classify(x, y));
            }
        }
    }
}
BENCHMARK(ConstructionClassify)->Unit(benchmark::kMillisecond);

// Part of construction: the 144 chunk records.
void ConstructionChunkRecords(benchmark::State& state) {
    Stage& s = stage();
    s.resetView();
    for (auto _ : state) {
        ChunkTable table;
        const ViewFocus& focus = s.window->focus();
        benchmark::DoNotOptimize(
            table.chunksToLoad(ChunkTable::loadingWindow(focus.centre(), focus.size(), true)));
        state.PauseTiming();
        table.clear();
        state.ResumeTiming();
    }
}
BENCHMARK(ConstructionChunkRecords)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// Part of construction: painting the 144 complete chunks (the last square of each paints it).
void ConstructionPaintChunks(benchmark::State& state) {
    Stage& s = stage();
    s.resetView();
    auto world = s.buildWorld();
    std::unique_ptr<sf::RenderTexture> texture = PicturePool::createPicture();
    const SquarePainter painter(*s.resources);
    for (auto _ : state) {
        for (const auto& chunk : world->chunks().chunks()) {
            ChunkPicture picture(*chunk, nullptr, &painter);
            picture.attachPicture(std::move(texture)); // paints every square of a complete chunk
            texture = picture.detachPicture();
        }
    }
}
BENCHMARK(ConstructionPaintChunks)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// The first update after construction repaints every square that generation marked for redraw.
void FirstUpdateAfterConstruction(benchmark::State& state) {
    Stage& s = stage();
    for (auto _ : state) {
        state.PauseTiming();
        s.resetView();
        auto world = s.buildWorld();
        state.counters["redraws"] = static_cast<double>(world->getGrid().redrawSet().size());
        state.ResumeTiming();
        world->update();
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(FirstUpdateAfterConstruction)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// How many of the window's chunks are complete (and painted).
std::size_t completeChunks(const GameWindow& window) {
    const auto& chunks = window.map().registry().table().chunks();
    return static_cast<std::size_t>(
        std::count_if(chunks.begin(), chunks.end(), [](const auto& chunk) { return chunk->isComplete(); }));
}

// Runs the main loop's per-frame work (camera, world update, window frame) for a while, the camera
// walking to the right at the player's speed or standing; reports frames per second, the slowest
// frame, and the slowest frames among those in which chunks were completed and painted, those in which
// chunks were created, and the others.
void runFrames(benchmark::State& state, double squaresPerSecond, double seconds) {
    Stage& s = stage();
    s.resetView();
    auto world = s.buildWorld();
    world->update(); // the repaint of what generation marked, as the first frame does
    const sf::Vector2<double> start = world->getPlayer()->getPosition();
    for (auto _ : state) {
        std::vector<double> frames;
        double slowestPainting = 0.0;
        double slowestCreating = 0.0;
        double slowestOther = 0.0;
        double mostCpu = 0.0;
        double mostCpuPainting = 0.0;
        const Clock::time_point begin = Clock::now();
        while (millisecondsSince(begin) < seconds * 1000.0) {
            const Clock::time_point frameStart = Clock::now();
            const double cpuStart = processCpuMilliseconds();
            const double walked = squaresPerSecond * millisecondsSince(begin) / 1000.0;
            s.window->centreOn(start.x + walked, start.y);
            const std::size_t completeBefore = completeChunks(*s.window);
            const std::size_t chunksBefore = s.window->map().registry().table().chunks().size();
            world->update();
            const bool painted = completeChunks(*s.window) != completeBefore;
            const bool created = s.window->map().registry().table().chunks().size() != chunksBefore;
            s.window->frame();
            frames.push_back(millisecondsSince(frameStart));
            const double cpu = processCpuMilliseconds() - cpuStart;
            mostCpu = std::max(mostCpu, cpu);
            if (painted) {
                slowestPainting = std::max(slowestPainting, frames.back());
                mostCpuPainting = std::max(mostCpuPainting, cpu);
            }
            if (created) {
                slowestCreating = std::max(slowestCreating, frames.back());
            }
            if (!painted && !created) {
                slowestOther = std::max(slowestOther, frames.back());
            }
        }
        const double total = millisecondsSince(begin);
        std::sort(frames.begin(), frames.end());
        state.counters["fps"] = static_cast<double>(frames.size()) * 1000.0 / total;
        state.counters["max_ms"] = frames.back();
        state.counters["p99_ms"] = frames[frames.size() * 99 / 100];
        state.counters["over16"] = static_cast<double>(
            frames.end() - std::upper_bound(frames.begin(), frames.end(), FRAME_BUDGET_MS));
        state.counters["frames"] = static_cast<double>(frames.size());
        state.counters["painting_max_ms"] = slowestPainting;
        state.counters["creating_max_ms"] = slowestCreating;
        state.counters["other_max_ms"] = slowestOther;
        state.counters["max_cpu_ms"] = mostCpu;
        state.counters["painting_max_cpu_ms"] = mostCpuPainting;
    }
}

void FramesStanding(benchmark::State& state) {
    runFrames(state, 0.0, 5.0);
}
BENCHMARK(FramesStanding)->Unit(benchmark::kSecond)->Iterations(1);

void FramesWalking(benchmark::State& state) {
    runFrames(state, WALK_SQUARES_PER_SECOND, 20.0);
}
BENCHMARK(FramesWalking)->Unit(benchmark::kSecond)->Iterations(1);

// One loading tick while walking: the view moves on by one tick's walk, and the update that ticks
// creates the chunks entering the window and gives two squares to every loading chunk. Ticks that
// complete chunks also paint them; they are reported apart.
void StreamingTick(benchmark::State& state) {
    Stage& s = stage();
    s.resetView();
    auto world = s.buildWorld();
    world->update();
    const sf::Vector2<double> start = world->getPlayer()->getPosition();
    double walked = 0.0;
    double slowest = 0.0;
    double slowestCpu = 0.0;
    double slowestPainting = 0.0;
    double slowestPaintingCpu = 0.0;
    int paintingTicks = 0;
    for (auto _ : state) {
        state.PauseTiming();
        walked += WALK_SQUARES_PER_SECOND * World::TICK_PERIOD_NS / 1e9;
        s.window->centreOn(start.x + walked, start.y);
        std::this_thread::sleep_for(std::chrono::nanoseconds(World::TICK_PERIOD_NS));
        const std::size_t completeBefore = completeChunks(*s.window);
        state.ResumeTiming();
        const Clock::time_point tickStart = Clock::now();
        const double cpuStart = processCpuMilliseconds();
        world->update();
        const double wall = millisecondsSince(tickStart);
        const double cpu = processCpuMilliseconds() - cpuStart;
        state.PauseTiming();
        if (completeChunks(*s.window) != completeBefore) {
            ++paintingTicks;
            slowestPainting = std::max(slowestPainting, wall);
            slowestPaintingCpu = std::max(slowestPaintingCpu, cpu);
        } else {
            slowest = std::max(slowest, wall);
            slowestCpu = std::max(slowestCpu, cpu);
        }
        state.ResumeTiming();
    }
    state.counters["max_ms"] = slowest;
    state.counters["max_cpu_ms"] = slowestCpu;
    state.counters["painting_ticks"] = paintingTicks;
    state.counters["painting_max_ms"] = slowestPainting;
    state.counters["painting_max_cpu_ms"] = slowestPaintingCpu;
}
BENCHMARK(StreamingTick)->Unit(benchmark::kMicrosecond)->Iterations(2000);

// Resident memory after start (window, textures, World) and for each further complete chunk. The
// first extra chunks also pay for one-time driver work (shader compilation), so the figure per chunk
// is taken over the chunks after them.
void ResidentMemory(benchmark::State& state) {
    Stage& s = stage();
    constexpr int WARM_UP_CHUNKS = 32;
    constexpr int MEASURED_CHUNKS = 96;
    for (auto _ : state) {
        s.resetView();
        auto world = s.buildWorld();
        world->update();
        s.window->frame();
        const long afterStart = residentKiB();
        int added = 0;
        const auto addChunks = [&](int count) {
            for (int i = 0; i < count; ++i, ++added) {
                Chunk* chunk = world->chunks().createChunk(AREA_FIRST_CHUNK + AREA_SIDE + added % 8,
                                                           AREA_FIRST_CHUNK + added / 8);
                for (int n = 0; n < SQUARES_PER_CHUNK; ++n) {
                    world->generateNextSquare(chunk);
                }
            }
            world->update();
            s.window->frame();
        };
        addChunks(WARM_UP_CHUNKS);
        const long afterWarmUp = residentKiB();
        addChunks(MEASURED_CHUNKS);
        state.counters["start_KiB"] = static_cast<double>(afterStart);
        state.counters["first_chunks_KiB"] = static_cast<double>(afterWarmUp - afterStart) / WARM_UP_CHUNKS;
        state.counters["per_chunk_KiB"] = static_cast<double>(residentKiB() - afterWarmUp) / MEASURED_CHUNKS;
    }
}
BENCHMARK(ResidentMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

} // namespace trevalon
