// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "data/TextureFrames.hpp"

namespace trevalon {

// The frame counts of the game's texture manifest, for tests of the map that draw nothing and need no
// display: the counts the game's own store has when all its pictures are there.
const TextureFrames& gameFrames();

} // namespace trevalon
