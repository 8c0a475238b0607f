/*
 * Finds whether a texture is invisible by scanning a copied image, then keeps the answer under the
 * texture's address.
 */
#include "world/BlankTextures.hpp"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Texture.hpp>

namespace {

constexpr std::size_t CHANNELS = 4;
constexpr std::size_t ALPHA = 3;

bool allTransparent(const sf::Image& image) {
    const sf::Uint8* pixels = image.getPixelsPtr();
    const std::size_t bytes = static_cast<std::size_t>(image.getSize().x) * image.getSize().y * CHANNELS;
    // Visits bytes 3, 7, 11 and so on; an image without pixels skips the loop and counts as
    // transparent.
    for (std::size_t i = ALPHA; i < bytes; i += CHANNELS) {
        if (pixels[i] != 0) {
            return false;
        }
    }
    return true;
}

} // namespace

bool BlankTextures::isBlank(const sf::Texture& texture) {
    const auto found = known.find(&texture);
    if (found != known.end()) {
        return found->second;
    }
    const bool blank = allTransparent(texture.copyToImage());
    known.emplace(&texture, blank);
    return blank;
}
