// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <X11/Xlib.h>

#include "app/DisplayLoss.hpp"
#include "support/PrivateDisplay.hpp"
#include "support/TempDir.hpp"
#include "world/WorldFile.hpp"
#include "world/WorldSaver.hpp"

namespace trevalon {

// The game's end when its X server goes: the final save, one line, and a status that says it did not
// end as asked. The server each case loses is one of its own.
namespace {

constexpr std::int32_t LARGE_SAVE_CHUNKS = 64;
constexpr std::size_t LARGE_CHUNK_BYTES = 64 * 1024; // 4 MiB in all, a write of many milliseconds

std::vector<std::uint8_t> chunkBytes(std::int32_t x, std::size_t size) {
    return std::vector<std::uint8_t>(size, static_cast<std::uint8_t>(x));
}

// Chunks first to first + count - 1 of row 0, each of size bytes.
WorldSave chunkSave(std::int32_t first, std::int32_t count, std::size_t size) {
    WorldSave save;
    for (std::int32_t x = first; x < first + count; ++x) {
        save.chunks[{x, 0}] = chunkBytes(x, size);
    }
    return save;
}

} // namespace

TEST(DisplayLoss, TheLineSaysWhatBecameOfTheWorld) {
    const struct {
        std::optional<bool> saved;
        const char* ending;
    } cases[] = {
        {true, "the world was saved and the game ends"},
        {false, "the game ends without its last changes"},
        {std::nullopt, "the game ends"},
    };
    for (const auto& c : cases) {
        const std::string line = DisplayLoss::lostLine(":5", c.saved);
        EXPECT_EQ(line, std::string("trevalon: the connection to the display :5 was lost; ") + c.ending);
    }
    EXPECT_EQ(DisplayLoss::lostLine("", std::nullopt),
              "trevalon: the connection to the display was lost; the game ends");
}

// The final save runs once, however many connections meet the loss before the process ends.
TEST(DisplayLoss, SavesOnceAndSaysSoInOneLine) {
    std::ostringstream errors;
    DisplayLoss loss(errors);
    int saves = 0;
    loss.setFinalSave([&] {
        ++saves;
        return true;
    });
    EXPECT_EQ(loss.handleLoss(":5"), DisplayLoss::LOST_STATUS);
    EXPECT_EQ(errors.str(), DisplayLoss::lostLine(":5", true) + "\n");
    EXPECT_EQ(loss.handleLoss(":5"), DisplayLoss::LOST_STATUS);
    EXPECT_EQ(saves, 1);
}

// The X server killed while the saver thread writes a large save: the handler hands over the last
// changes, waits for both to reach the file and ends the process in one line, where Xlib alone would
// have ended it with neither.
TEST(DisplayLoss, AKilledServerEndsTheProcessWithTheLastChangesWritten) {
    const PrivateDisplay server;
    ASSERT_FALSE(server.name().empty());
    const TempDir dir;
    const std::string path = dir.prefix() + "lost.world";
    const std::string line = DisplayLoss::lostLine(server.name(), true);
    EXPECT_EXIT(
        {
            WorldFile::Opening opening = WorldFile::open(path, 9, 0);
            WorldSaver saver(std::move(opening.file));
            DisplayLoss loss(std::cerr);
            loss.setFinalSave([&] {
                saver.save(chunkSave(0, 1, 16));
                return saver.flush();
            });
            Display* const display = XOpenDisplay(server.name().c_str());
            saver.save(chunkSave(1, LARGE_SAVE_CHUNKS, LARGE_CHUNK_BYTES)); // still being written then
            server.crash();
            XSync(display, False);
            std::_Exit(3); // not reached: the loss ends the process
        },
        testing::ExitedWithCode(DisplayLoss::LOST_STATUS), "^" + line + "\n$");
    WorldFile::Opening opening = WorldFile::open(path, std::nullopt, 0);
    ASSERT_NE(opening.file, nullptr) << opening.problem;
    EXPECT_EQ(opening.file->chunk({0, 0}), chunkBytes(0, 16));
    EXPECT_EQ(opening.file->chunk({LARGE_SAVE_CHUNKS, 0}), chunkBytes(LARGE_SAVE_CHUNKS, LARGE_CHUNK_BYTES));
}

} // namespace trevalon
