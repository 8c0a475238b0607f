// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "world/WorldStorage.hpp"

namespace trevalon {

// A kept world's storage that holds the given records, in memory, as a file from anywhere could hold
// them: what a World does with every record it reads can be seen without a file. Saves are dropped.
class RecordStorage : public WorldStorage {
public:
    RecordStorage(std::int32_t seed, std::map<GridPoint, std::vector<std::uint8_t>> chunks,
                  std::vector<std::uint8_t> player);

    std::int32_t seed() const override { return worldSeed; }
    std::vector<GridPoint> keptChunks() override;
    std::vector<std::uint8_t> keptPlayer() override { return player; }
    void ask(GridPoint at) override { asked.push_back(at); }
    // Every record asked for comes at once.
    std::vector<std::pair<GridPoint, std::vector<std::uint8_t>>> takeArrived() override;
    void settle() override {}
    void save(WorldSave) override {}
    bool failing() const override { return false; }
    bool finish() override { return true; }
    const std::string& name() const override { return fileName; }
    std::string lastError() const override { return {}; }
    std::vector<WorldFileNotice> takeNotices() override { return {}; }

private:
    std::int32_t worldSeed = 0;
    std::map<GridPoint, std::vector<std::uint8_t>> chunks;
    std::vector<std::uint8_t> player;
    std::vector<GridPoint> asked;
    std::string fileName = "shared.world";
};

} // namespace trevalon
