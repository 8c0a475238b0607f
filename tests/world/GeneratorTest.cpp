// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>

#include "world/Generator.hpp"

namespace trevalon {

namespace {

// Checks how a generator turns a seed and a square's coordinates into a terrain kind and a height.
// The tests cover the bounds between kinds, the line that announces the seed, the seed a generator
// keeps and the repeatability of the terrain, down to fixed values for two seeds. Tests that need
// a generator from a given seed build it through a helper that catches the console line, and most
// then classify squares around one far-off origin. Heights are compared for exact equality,
// because the same seed has to give the same bits.
constexpr std::int32_t ORIGIN = 20000000;

// Gives the largest double smaller than a positive value, so a case can sit directly under a
// bound. The step goes towards zero, so a negative value would move up instead of down.
double below(double value) {
    return std::nextafter(value, 0.0);
}

// Builds a generator without its console line cluttering the test output; returns the line.
std::string quietlyBuild(std::unique_ptr<Generator>& generator, std::int32_t seed) {
    // The capture surrounds only the construction, which is when the line is printed. A generator
    // already held by the pointer is replaced.
    testing::internal::CaptureStdout();
    generator = std::make_unique<Generator>(seed);
    return testing::internal::GetCapturedStdout();
}

struct ThresholdCase {
    double height;
    double vegetation;
    TerrainKind expected;
    // Whether the vegetation source should be asked at all for this height.
    bool vegetationSampled;
};

} // namespace

TEST(Generator, ThresholdsAreStrictLessThanAndVegetationIsOnlySampledInItsBand) {
    // Each bound is tested at its exact value and just below it. The height 0.28 is already sand,
    // while the next smaller double is still water. Vegetation matters from 0.295 up to but not
    // including 0.41: there, under 0.35 gives sticks, under 0.75 plain grass and the rest a tree.
    // Above that band, 0.9 and 0.1 both give plain grass at 0.41.
    const ThresholdCase cases[] = {
        {0.0, 0.9, TerrainKind::Water, false},
        {below(0.28), 0.9, TerrainKind::Water, false},
        {0.28, 0.9, TerrainKind::Sand, false},
        {below(0.295), 0.9, TerrainKind::Sand, false},
        {0.295, 0.9, TerrainKind::GrassWithTree, true},
        {0.295, 0.1, TerrainKind::GrassWithSticks, true},
        {0.35, below(0.35), TerrainKind::GrassWithSticks, true},
        {0.35, 0.35, TerrainKind::PlainGrass, true},
        {0.35, below(0.75), TerrainKind::PlainGrass, true},
        {0.35, 0.75, TerrainKind::GrassWithTree, true},
        {below(0.41), 0.9, TerrainKind::GrassWithTree, true},
        {0.41, 0.9, TerrainKind::PlainGrass, false},
        {0.41, 0.1, TerrainKind::PlainGrass, false},
        {below(0.5), 0.1, TerrainKind::PlainGrass, false},
        {0.5, 0.1, TerrainKind::StoneFloor, false},
        {below(0.51), 0.1, TerrainKind::StoneFloor, false},
        {0.51, 0.1, TerrainKind::StoneWall, false},
        {1.0, 0.1, TerrainKind::StoneWall, false},
    };
    for (const ThresholdCase& c : cases) {
        int samples = 0;
        // The vegetation is passed as a callable, not as a number, so the counter can show that it
        // is asked once inside the band and not at all outside it.
        const TerrainKind kind = Generator::kindFor(c.height, [&] {
            ++samples;
            return c.vegetation;
        });
        EXPECT_EQ(kind, c.expected) << "height " << c.height << " vegetation " << c.vegetation;
        EXPECT_EQ(samples, c.vegetationSampled ? 1 : 0) << "height " << c.height;
    }
}

TEST(Generator, AnnouncesTheSeedOnStandardOutput) {
    // Zero, a negative number and the largest value are included to show that the seed is printed
    // as a signed number without being altered.
    for (std::int32_t seed : {12345, 0, -7, std::numeric_limits<std::int32_t>::max()}) {
        std::unique_ptr<Generator> generator;
        EXPECT_EQ(quietlyBuild(generator, seed),
                  "\nGenerator created with random seed : " + std::to_string(seed) + "\n");
    }
}

TEST(Generator, DefaultConstructionSeedsFromTheClockAndAnnouncesThatSeed) {
    // The clock is read before and after the construction, so the seed must lie between the two
    // readings even if a second passes in between.
    const std::time_t before = std::time(nullptr);
    testing::internal::CaptureStdout();
    const Generator fromClock;
    const std::string line = testing::internal::GetCapturedStdout();
    const std::time_t after = std::time(nullptr);

    const std::string prefix = "\nGenerator created with random seed : ";
    // Searching backwards from position 0 can match only at the start, so this tests that the line
    // begins with the prefix. It must hold before the rest is cut off and parsed; std::stoi then
    // stops at the closing newline.
    ASSERT_EQ(line.rfind(prefix, 0), 0u);
    const std::int32_t seed = std::stoi(line.substr(prefix.size()));
    EXPECT_GE(seed, static_cast<std::int32_t>(before));
    EXPECT_LE(seed, static_cast<std::int32_t>(after));

    // The announced number is the one the terrain follows.
    std::unique_ptr<Generator> fromSeed;
    // A second generator is built from the number read out of the line. If its 64 by 64 squares
    // agree with the first one's, the printed seed is the one really in use.
    quietlyBuild(fromSeed, seed);
    for (std::int32_t sy = ORIGIN; sy < ORIGIN + 64; ++sy) {
        for (std::int32_t sx = ORIGIN; sx < ORIGIN + 64; ++sx) {
            const TerrainSample a = fromClock.classify(sx, sy);
            const TerrainSample b = fromSeed->classify(sx, sy);
            ASSERT_EQ(a.kind, b.kind);
            ASSERT_EQ(a.height, b.height);
        }
    }
}

TEST(Generator, AClockSeededGeneratorKeepsTheSeedItAnnounced) {
    // What the squares draw follows the kept seed, so it must be the one a replay is started with.
    testing::internal::CaptureStdout();
    const Generator generator;
    const std::string line = testing::internal::GetCapturedStdout();
    const std::string prefix = "\nGenerator created with random seed : ";
    ASSERT_EQ(line.rfind(prefix, 0), 0u);
    // Compares the stored seed with the printed one; the test above compares the terrain instead,
    // which would not notice a wrong stored value.
    EXPECT_EQ(generator.getSeed(), std::stoi(line.substr(prefix.size())));
}

TEST(Generator, AGivenSeedIsKeptForWhatTheSquaresDraw) {
    // Whatever the clock says: a replayed seed replays every later draw too.
    for (const std::int32_t seed : {99, -5, 1700000000, std::numeric_limits<std::int32_t>::min()}) {
        std::unique_ptr<Generator> generator;
        quietlyBuild(generator, seed);
        EXPECT_EQ(generator->getSeed(), seed);
    }
}

TEST(Generator, ClassifyLeavesRandAlone) {
    std::unique_ptr<Generator> generator;
    quietlyBuild(generator, 5);
    // The generator is built before this point because its construction draws from rand. After
    // reseeding, the first draw equals the expected number only if none of the 2000 classify calls
    // drew one.
    std::srand(77);
    const int expected = std::rand();
    std::srand(77);
    for (std::int32_t sx = ORIGIN; sx < ORIGIN + 2000; ++sx) {
        generator->classify(sx, ORIGIN);
    }
    EXPECT_EQ(std::rand(), expected);
}

TEST(Generator, SameSeedGivesTheSameTerrainOverALargeArea) {
    std::unique_ptr<Generator> first;
    std::unique_ptr<Generator> second;
    std::unique_ptr<Generator> other;
    quietlyBuild(first, 31337);
    quietlyBuild(second, 31337);
    // A neighbouring seed, to show that even a difference of one leads to another terrain.
    quietlyBuild(other, 31338);
    int differences = 0;
    for (std::int32_t sy = ORIGIN - 256; sy < ORIGIN + 256; ++sy) {
        for (std::int32_t sx = ORIGIN - 256; sx < ORIGIN + 256; ++sx) {
            const TerrainSample a = first->classify(sx, sy);
            const TerrainSample b = second->classify(sx, sy);
            ASSERT_EQ(a.kind, b.kind) << sx << ", " << sy;
            ASSERT_EQ(a.height, b.height) << sx << ", " << sy;
            // Asked a second time after another generator has run, so a result that depended on
            // earlier calls or on state shared between generators would differ.
            const TerrainSample again = first->classify(sx, sy);
            ASSERT_EQ(again.kind, a.kind);
            ASSERT_EQ(again.height, a.height);
            differences += other->classify(sx, sy).kind != a.kind ? 1 : 0;
        }
    }
    // The area has 512 * 512 = 262144 squares, so more than 26214 of them must be of another kind
    // under the other seed.
    EXPECT_GT(differences, 512 * 512 / 10);
}

TEST(Generator, IsMovableButNotCopyable) {
    EXPECT_FALSE(std::is_copy_constructible<Generator>::value);
    EXPECT_FALSE(std::is_copy_assignable<Generator>::value);
    // Containers such as std::vector rely on moves that cannot throw to keep their elements intact
    // while they grow.
    EXPECT_TRUE(std::is_nothrow_move_constructible<Generator>::value);
    EXPECT_TRUE(std::is_nothrow_move_assignable<Generator>::value);
}

// Regression values for two seeds (glibc's rand): one square of every kind for each, so that a change
// that alters the world (the order in which the sources draw their seeds from rand, the octaves, the
// blend, the thresholds, where vegetation is sampled) is noticed.
TEST(Generator, FixedSeedsGiveKnownSquares) {
    struct Known {
        std::int32_t seed;
        std::int32_t sx;
        std::int32_t sy;
        TerrainKind kind;
        double height;
    };
    // The heights have enough digits to name one exact double. Several lie close to a bound, such
    // as the sand at 0.2948 just under 0.295 or the plain grass at 0.49907 just under 0.5, so a
    // small shift in the height would change their kind as well.
    const Known known[] = {
        {1717171717, 19999744, 19999744, TerrainKind::PlainGrass, 0.36371400638659707},
        {1717171717, 19999747, 19999744, TerrainKind::GrassWithTree, 0.38714702646450239},
        {1717171717, 19999749, 19999744, TerrainKind::GrassWithSticks, 0.40309481148392173},
        {1717171717, 19999967, 19999793, TerrainKind::Sand, 0.29484617983220029},
        {1717171717, 20000134, 19999802, TerrainKind::Water, 0.27905773308132853},
        {1717171717, 19999781, 19999744, TerrainKind::StoneWall, 0.51224270308295616},
        {1717171717, 19999780, 19999744, TerrainKind::StoneFloor, 0.50581752515936274},
        {1717171717, 20000000, 20000000, TerrainKind::StoneWall, 0.61202628722906127},
        {4242, 20000000, 20000000, TerrainKind::StoneWall, 0.8456402713589587},
        {4242, 20000060, 20000000, TerrainKind::PlainGrass, 0.49906922384109592},
        {4242, 20000129, 20000000, TerrainKind::GrassWithSticks, 0.31106482649535383},
        {4242, 20000153, 20000000, TerrainKind::StoneFloor, 0.50533726248357835},
        {4242, 20000489, 20000000, TerrainKind::GrassWithTree, 0.4057037245113071},
        {4242, 20000522, 20000024, TerrainKind::Sand, 0.29475504810398334},
        {4242, 20000513, 20000030, TerrainKind::Water, 0.27118164874037409},
    };
    // One generator serves all rows of its seed, and rows of the other seed are skipped. A row
    // with a new seed is tested only if that seed is added to this list too.
    for (const std::int32_t seed : {1717171717, 4242}) {
        std::unique_ptr<Generator> generator;
        quietlyBuild(generator, seed);
        for (const Known& k : known) {
            if (k.seed != seed) {
                continue;
            }
            const TerrainSample sample = generator->classify(k.sx, k.sy);
            EXPECT_EQ(sample.kind, k.kind) << seed << ": " << k.sx << ", " << k.sy;
            EXPECT_EQ(sample.height, k.height) << seed << ": " << k.sx << ", " << k.sy;
            // heightAt must return the very same double as classify, so the two ways of asking for
            // a height cannot diverge.
            EXPECT_EQ(generator->heightAt(k.sx, k.sy), k.height) << seed << ": " << k.sx << ", " << k.sy;
        }
    }
}

} // namespace trevalon
