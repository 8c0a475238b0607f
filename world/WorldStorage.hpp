// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/GridPoint.hpp"
#include "world/WorldFileNotice.hpp"
#include "world/WorldSave.hpp"

namespace trevalon {

// Where a World keeps what the player changed beyond the terrain its seed makes: the records of the
// changed chunks and the player's own. Reads and writes may take their time elsewhere; nothing here
// waits for them but settle and finish.
class WorldStorage {
public:
    virtual ~WorldStorage() = default;

    // The seed of the kept world's terrain.
    virtual std::int32_t seed() const = 0;
    // The chunks kept when the World began, and the player's record then (empty for a new world).
    virtual std::vector<GridPoint> keptChunks() = 0;
    virtual std::vector<std::uint8_t> keptPlayer() = 0;
    // Asks for the record of a kept chunk; it comes back through takeArrived.
    virtual void ask(GridPoint at) = 0;
    // The records asked for that have come since the last call.
    virtual std::vector<std::pair<GridPoint, std::vector<std::uint8_t>>> takeArrived() = 0;
    // Waits until every record asked for has come: the start, before the first frame.
    virtual void settle() = 0;
    // Hands over one save, written whole or not at all.
    virtual void save(WorldSave save) = 0;
    // Whether the last save could not be written; its changes are kept and go with the next.
    virtual bool failing() const = 0;
    // Writes everything handed over and says whether it went through.
    virtual bool finish() = 0;
    // Names the storage in messages (the file).
    virtual const std::string& name() const = 0;
    // Why the last save could not be written.
    virtual std::string lastError() const = 0;
    // What the saves found had happened to the storage under the game (a file removed or replaced),
    // since the last call: the player is told.
    virtual std::vector<WorldFileNotice> takeNotices() = 0;
    // Writes everything handed over, then copies the storage whole to a backup beside it, before
    // something wipes the player's changes: why it could not, in one line, or nothing. A storage
    // that no file holds keeps no backup.
    virtual std::optional<std::string> backUp() { return name() + ": keeps no backup"; }
    // Whether a record asked for is there to take as soon as ask returns (a storage in memory).
    virtual bool answersAtOnce() const { return false; }
};

} // namespace trevalon
