// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "world/KeptWorld.hpp"

namespace trevalon {

// The members are built in their order: what the World needs at its start is read while the file is
// still this thread's, then the saver takes it.
KeptWorld::KeptWorld(std::unique_ptr<WorldFile> file)
    : path(file->path()), worldSeed(file->seed()), chunks(file->chunkCoordinates()), player(file->player()),
      saver(std::move(file)) {}

} // namespace trevalon
