// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <csignal>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/TempDir.hpp"
#include "world/WorldSaver.hpp"

namespace trevalon {

namespace {

std::vector<std::uint8_t> bytes(std::size_t count, std::uint8_t value) {
    return std::vector<std::uint8_t>(count, value);
}

std::unique_ptr<WorldFile> openWorld(const std::string& path) {
    WorldFile::Opening opening = WorldFile::open(path, 9, 0);
    EXPECT_NE(opening.file, nullptr) << opening.problem;
    return std::move(opening.file);
}

WorldSave chunkSave(std::int32_t x, std::vector<std::uint8_t> data, std::vector<std::uint8_t> player = {}) {
    WorldSave save;
    save.chunks[{x, 0}] = std::move(data);
    save.player = std::move(player);
    return save;
}

} // namespace

TEST(WorldSaver, SavesHandedOverReachTheFileMergedNewestFirst) {
    const TempDir dir;
    const std::string path = dir.prefix() + "saved.world";
    {
        WorldSaver saver(openWorld(path));
        saver.save(chunkSave(1, bytes(4, 1), bytes(8, 1)));
        saver.save(chunkSave(1, bytes(4, 2)));
        saver.save(chunkSave(2, bytes(4, 3), bytes(8, 4)));
        EXPECT_TRUE(saver.flush());
        EXPECT_FALSE(saver.failing());
        saver.save(chunkSave(3, bytes(4, 5))); // written when the saver ends
    }
    const std::unique_ptr<WorldFile> file = openWorld(path);
    EXPECT_EQ(file->chunk({1, 0}), bytes(4, 2));
    EXPECT_EQ(file->chunk({2, 0}), bytes(4, 3));
    EXPECT_EQ(file->chunk({3, 0}), bytes(4, 5));
    EXPECT_EQ(file->player(), bytes(8, 4));
}

// A chunk asked for comes from what waits to be written when it is there, else from the file; one
// never changed comes back empty, and after a rebuild every earlier chunk is gone.
TEST(WorldSaver, ReadsSeeTheNewestSave) {
    const TempDir dir;
    const std::string path = dir.prefix() + "read.world";
    WorldSaver saver(openWorld(path));
    saver.save(chunkSave(1, bytes(4, 1)));
    saver.save(chunkSave(2, bytes(4, 2)));
    ASSERT_TRUE(saver.flush());
    saver.save(chunkSave(2, bytes(4, 22)));
    for (const std::int32_t x : {1, 2, 3}) {
        saver.request({x, 0});
    }
    saver.flush();
    const auto reads = saver.takeReads();
    ASSERT_EQ(reads.size(), 3u);
    EXPECT_EQ(reads[0].second, bytes(4, 1));
    EXPECT_EQ(reads[1].second, bytes(4, 22));
    EXPECT_TRUE(reads[2].second.empty());
    EXPECT_TRUE(saver.takeReads().empty());

    WorldSave rebuilt;
    rebuilt.forgetChunks = true;
    saver.save(std::move(rebuilt));
    saver.request({1, 0});
    saver.flush();
    const auto afterRebuild = saver.takeReads();
    ASSERT_EQ(afterRebuild.size(), 1u);
    EXPECT_TRUE(afterRebuild[0].second.empty());
}

// A disk that refuses a save: the saver says so, keeps the refused changes and writes them with the
// next save once the disk takes it again. Nothing half is ever in the file.
TEST(WorldSaver, KeepsARefusedSaveAndWritesItWithTheNext) {
    const TempDir dir;
    const std::string path = dir.prefix() + "full.world";
    openWorld(path); // created, then closed
    const pid_t child = ::fork();
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        bool ok = true;
        {
            WorldSaver saver(openWorld(path));
            rlimit limit{};
            ::getrlimit(RLIMIT_FSIZE, &limit);
            const rlim_t unlimited = limit.rlim_cur;
            limit.rlim_cur = 32 * 1024;
            ::setrlimit(RLIMIT_FSIZE, &limit);
            WorldSave big;
            for (int i = 0; i < 100; ++i) {
                big.chunks[{i, 0}] = bytes(1000, 1);
            }
            saver.save(std::move(big));
            ok = ok && !saver.flush() && saver.failing() && !saver.lastError().empty();
            limit.rlim_cur = unlimited;
            ::setrlimit(RLIMIT_FSIZE, &limit);
            saver.save(chunkSave(500, bytes(4, 5)));
            ok = ok && saver.flush() && !saver.failing();
        }
        const std::unique_ptr<WorldFile> file = openWorld(path);
        ok = ok && file->chunk({0, 0}) == bytes(1000, 1) && file->chunk({99, 0}) == bytes(1000, 1) &&
             file->chunk({500, 0}) == bytes(4, 5);
        ::_exit(ok ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

} // namespace trevalon
