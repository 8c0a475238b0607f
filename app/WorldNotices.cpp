// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/WorldNotices.hpp"

#include <iostream>

#include "ui/HintLine.hpp"
#include "world/WorldStorage.hpp"

namespace trevalon {

namespace {

// Turns each notice about the world file into words: a full line for the console and a shorter
// French hint for the screen. tell takes the notices from the storage and passes each through
// consoleLine and, given a hint line, through hint.
std::string fileNameOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    // With no slash the whole path is the name; otherwise the + 1 skips the slash itself, so
    // "worlds/a" gives "a".
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

sf::String fromUtf8(const std::string& text) {
    return sf::String::fromUtf8(text.begin(), text.end());
}

} // namespace

void WorldNotices::tell(WorldStorage& storage, HintLine* hints) {
    for (const WorldFileNotice& notice : storage.takeNotices()) {
        // Written with or without a hint line, and std::endl flushes it at once.
        std::cerr << consoleLine(notice) << std::endl;
        if (hints != nullptr) {
            hints->show(hint(notice), HINT_NS);
        }
    }
}

std::string WorldNotices::consoleLine(const WorldFileNotice& notice) {
    const std::string file = "trevalon: " + notice.path + ": ";
    switch (notice.kind) {
    case WorldFileNotice::Kind::WrittenBack:
        return file +
               "the world file was removed or moved while the game played; the whole world was written "
               "back to it";
    case WorldFileNotice::Kind::KeptElsewhere:
        return file +
               "another file took the world file's place while the game played; that file is left alone "
               "and the whole world is kept in " +
               notice.keptIn;
    // Leaves the switch for the return after it, which also gives the function a result for a
    // value that no case names.
    case WorldFileNotice::Kind::WrittenByOther:
        break;
    }
    return file + "another program wrote into the world file while the game played; nothing more is saved "
                  "into it";
}

sf::String WorldNotices::hint(const WorldFileNotice& notice) {
    switch (notice.kind) {
    case WorldFileNotice::Kind::WrittenBack:
        return fromUtf8(u8"Fichier du monde disparu : le monde y est réécrit");
    case WorldFileNotice::Kind::KeptElsewhere:
        // Just the last part of keptIn is shown here; consoleLine gives it whole.
        return fromUtf8(u8"Fichier du monde remplacé : le monde est gardé dans " + fileNameOf(notice.keptIn));
    case WorldFileNotice::Kind::WrittenByOther:
        break;
    }
    return fromUtf8(u8"Fichier du monde modifié ailleurs : plus rien n'y est enregistré");
}

} // namespace trevalon
