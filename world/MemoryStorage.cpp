// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "world/MemoryStorage.hpp"

namespace trevalon {

// Keeps one record per place in a map and answers from it without waiting. ask puts a copy of a
// record in arrived, where it stays until takeArrived, so a save in between does not change what
// was already asked for.
MemoryStorage::MemoryStorage(std::int32_t seed, std::map<GridPoint, std::vector<std::uint8_t>> records,
                             std::vector<std::uint8_t> playerRecord)
    : worldSeed(seed), chunks(std::move(records)), player(std::move(playerRecord)) {}

std::vector<GridPoint> MemoryStorage::keptChunks() {
    std::vector<GridPoint> places;
    places.reserve(chunks.size());
    for (const auto& [at, record] : chunks) {
        places.push_back(at);
    }
    return places;
}

void MemoryStorage::ask(GridPoint at) {
    // A place without a record adds nothing to arrived, and one asked for twice is there twice.
    const auto found = chunks.find(at);
    if (found != chunks.end()) {
        arrived.emplace_back(at, found->second);
    }
}

std::vector<std::pair<GridPoint, std::vector<std::uint8_t>>> MemoryStorage::takeArrived() {
    return std::exchange(arrived, {});
}

void MemoryStorage::save(WorldSave batch) {
    // Clearing comes before storing, or the batch's own chunks would be lost too.
    if (batch.forgetChunks) {
        chunks.clear();
    }
    for (auto& [at, record] : batch.chunks) {
        chunks[at] = std::move(record);
    }
    if (!batch.player.empty()) {
        player = std::move(batch.player);
    }
}

} // namespace trevalon
