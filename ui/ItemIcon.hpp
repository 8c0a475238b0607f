// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace sf {
class Texture;
}

namespace trevalon {

class Resources;

// The icon of an item: the texture registered under its name, frame 0. Unknown ids and missing
// pictures give the store's fallback.
const sf::Texture& itemIcon(const Resources& resources, int item);

} // namespace trevalon
