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

// A World's storage in memory: the records of the chunks let go by a world that no file keeps, and the
// world of the model's tests. Every record asked for is there at once, and every save is taken whole.
class MemoryStorage : public WorldStorage {
public:
    explicit MemoryStorage(std::int32_t seed, std::map<GridPoint, std::vector<std::uint8_t>> chunks = {},
                           std::vector<std::uint8_t> player = {});

    std::int32_t seed() const override { return worldSeed; }
    std::vector<GridPoint> keptChunks() override;
    std::vector<std::uint8_t> keptPlayer() override { return player; }
    void ask(GridPoint at) override;
    std::vector<std::pair<GridPoint, std::vector<std::uint8_t>>> takeArrived() override;
    void settle() override {}
    void save(WorldSave save) override;
    bool failing() const override { return false; }
    bool finish() override { return true; }
    const std::string& name() const override { return storeName; }
    std::string lastError() const override { return {}; }
    std::vector<WorldFileNotice> takeNotices() override { return {}; }
    bool answersAtOnce() const override { return true; }

    // The records held now, by place.
    const std::map<GridPoint, std::vector<std::uint8_t>>& records() const { return chunks; }

private:
    std::int32_t worldSeed = 0;
    std::map<GridPoint, std::vector<std::uint8_t>> chunks;
    std::vector<std::uint8_t> player;
    std::vector<std::pair<GridPoint, std::vector<std::uint8_t>>> arrived;
    std::string storeName = "memory";
};

} // namespace trevalon
