// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/RecordStorage.hpp"

namespace trevalon {

RecordStorage::RecordStorage(std::int32_t seed, std::map<GridPoint, std::vector<std::uint8_t>> kept,
                             std::vector<std::uint8_t> playerRecord)
    : worldSeed(seed), chunks(std::move(kept)), player(std::move(playerRecord)) {}

std::vector<GridPoint> RecordStorage::keptChunks() {
    std::vector<GridPoint> points;
    for (const auto& [at, record] : chunks) {
        points.push_back(at);
    }
    return points;
}

std::vector<std::pair<GridPoint, std::vector<std::uint8_t>>> RecordStorage::takeArrived() {
    std::vector<std::pair<GridPoint, std::vector<std::uint8_t>>> arrived;
    for (const GridPoint& at : asked) {
        // A place without a record is answered with an empty one. Known records are copied, so
        // they can be asked for again.
        arrived.emplace_back(at, chunks[at]);
    }
    // Without this, the next call would deliver the same records again.
    asked.clear();
    return arrived;
}

} // namespace trevalon
