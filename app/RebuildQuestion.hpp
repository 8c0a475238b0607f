// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <iosfwd>

namespace trevalon {

class Hud;
class World;
struct ActionInput;

// The question a rebuild of a kept world asks first: a rebuild loses every change the player made
// anywhere in the world, in its file too, so the player says yes in a dialog that says so, and the
// file is copied whole to its backup beside it before anything is lost. A world that no file keeps
// loses only the map around the player and asks nothing more than the second press.
class RebuildQuestion {
public:
    // Opens the dialog over the map.
    static void ask(Hud& hud);
    // One pass while the dialog shows. Enter or a click on its confirming button backs the world up,
    // then rebuilds the map; a backup that fails rebuilds nothing and says why in one line, on screen
    // and on err. Esc or a click on its refusing button closes it and changes nothing; any other key,
    // R included, does nothing. True when the map was rebuilt.
    static bool answer(const ActionInput& input, World& world, Hud& hud, std::ostream& err);

    // What the player reads on screen after a backup that failed.
    static const char* const BACKUP_FAILED_HINT;
    static constexpr unsigned HINT_NS = 4000000000U;
};

} // namespace trevalon
