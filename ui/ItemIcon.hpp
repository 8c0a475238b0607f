#pragma once

namespace sf {
class Texture;
}
class Resources;

// The icon of an item: the texture registered under its name, frame 0. Unknown ids and missing
// pictures give the store's fallback.
const sf::Texture& itemIcon(const Resources& resources, int item);
