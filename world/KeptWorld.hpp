// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <memory>

#include "world/WorldFile.hpp"
#include "world/WorldSaver.hpp"
#include "world/WorldStorage.hpp"

namespace trevalon {

// A World's storage in an SQLite world file: what the file held is read before the saving thread
// starts, and from then on that thread alone reads and writes it.
class KeptWorld : public WorldStorage {
public:
    explicit KeptWorld(std::unique_ptr<WorldFile> file);

    std::int32_t seed() const override { return worldSeed; }
    std::vector<GridPoint> keptChunks() override { return chunks; }
    std::vector<std::uint8_t> keptPlayer() override { return player; }
    void ask(GridPoint at) override { saver.request(at); }
    std::vector<std::pair<GridPoint, std::vector<std::uint8_t>>> takeArrived() override {
        return saver.takeReads();
    }
    void settle() override { saver.flush(); }
    void save(WorldSave save) override { saver.save(std::move(save)); }
    bool failing() const override { return saver.failing(); }
    bool finish() override { return saver.flush(); }
    const std::string& name() const override { return path; }
    std::string lastError() const override { return saver.lastError(); }
    std::vector<WorldFileNotice> takeNotices() override { return saver.takeNotices(); }
    std::optional<std::string> backUp() override { return saver.backUp(); }

private:
    std::string path;
    std::int32_t worldSeed;
    std::vector<GridPoint> chunks;
    std::vector<std::uint8_t> player;
    WorldSaver saver; // last: takes the file once the rest is read
};

} // namespace trevalon
