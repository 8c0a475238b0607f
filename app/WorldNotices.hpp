// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <string>

#include <SFML/System/String.hpp>

#include "world/WorldFileNotice.hpp"

namespace trevalon {

class HintLine;
class WorldStorage;

// Tells the player what happened to a kept world's file under the game: one line on standard error,
// and a hint above the toolbar for a few seconds.
class WorldNotices {
public:
    // Tells every notice the storage has gathered since the last call; the hint only with a hint line.
    static void tell(WorldStorage& storage, HintLine* hints);

    static std::string consoleLine(const WorldFileNotice& notice);
    static sf::String hint(const WorldFileNotice& notice);

    static constexpr std::uint32_t HINT_NS = 4000000000U; // 4 s: long enough to read a file name
};

} // namespace trevalon
