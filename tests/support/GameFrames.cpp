// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/GameFrames.hpp"

#include "data/ManifestFrames.hpp"

namespace trevalon {

const TextureFrames& gameFrames() {
    static const ManifestFrames frames;
    return frames;
}

} // namespace trevalon
