#pragma once

#include <map>

namespace sf {
class Texture;
}

// Remembers which textures are fully transparent. Drawing one with alpha blending leaves every pixel
// as it was, so a painter may skip it (most squares' outline texture is the empty one). Each texture
// is read back once; it must outlive the cache or be forgotten with clear().
class BlankTextures {
public:
    // True when every pixel of the texture has alpha 0.
    bool isBlank(const sf::Texture& texture);
    // Forgets every texture.
    void clear() { known.clear(); }

private:
    std::map<const sf::Texture*, bool> known;
};
