// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>

namespace trevalon {

// What happened to a kept world's file under a running game, for the player to be told.
struct WorldFileNotice {
    enum class Kind {
        WrittenBack,   // the file was removed or moved away: the whole world was written back to its path
        KeptElsewhere, // another file took its path: the whole world is kept in keptIn instead
        WrittenByOther // another program wrote into the file: nothing more is written into it
    };
    Kind kind = Kind::WrittenBack;
    std::string path;   // the world's path, as the game was given it
    std::string keptIn; // where the world is kept from now on (KeptElsewhere)
};

} // namespace trevalon
