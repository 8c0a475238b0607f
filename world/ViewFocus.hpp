// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <SFML/System/Vector2.hpp>

namespace trevalon {

// What the World streams around: the centre and the size, in world pixels, of what the player sees.
// Read whenever the World loads or lets go of chunks.
class ViewFocus {
public:
    virtual ~ViewFocus() = default;
    virtual sf::Vector2f centre() const = 0;
    virtual sf::Vector2f size() const = 0;
};

} // namespace trevalon
