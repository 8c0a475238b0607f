#include "support/SquareLook.hpp"

#include "data/GameData.hpp"

namespace e2e {

namespace {

constexpr float HEIGHT_TO_TINT = 511.0f;
constexpr int LOW_BYTE = 0xFF;
constexpr int FULL = 255;
constexpr int HOVER_ALPHA = 100; // the mark is white at this opacity

// The block picture each kind shows as its floor.
const char* floorBlock(TerrainKind kind) {
    switch (kind) {
    case TerrainKind::Sand:
        return "sand";
    case TerrainKind::Water:
        return "water";
    case TerrainKind::StoneWall:
    case TerrainKind::StoneFloor:
        return "stone";
    default:
        return "grass";
    }
}

bool isGrass(TerrainKind kind) {
    return kind == TerrainKind::PlainGrass || kind == TerrainKind::GrassWithTree ||
           kind == TerrainKind::GrassWithSticks;
}

} // namespace

SquareLook::SquareLook() {
    for (const char* block : {"grass", "sand", "water", "stone"}) {
        pictures[block].loadFromFile(std::string(resourceRoot) + "blocks/" + block + ".png");
    }
}

const sf::Image& SquareLook::picture(const std::string& block) const {
    return pictures.at(block);
}

sf::Image SquareLook::floor(const TerrainSample& sample) const {
    sf::Image look = picture(floorBlock(sample.kind));
    if (isGrass(sample.kind)) {
        for (unsigned y = 0; y < look.getSize().y; ++y) {
            for (unsigned x = 0; x < look.getSize().x; ++x) {
                look.setPixel(x, y, tintedGrass(look.getPixel(x, y), sample.height));
            }
        }
    }
    return look;
}

sf::Color tintedGrass(sf::Color grass, double height) {
    const auto tint = static_cast<int>(static_cast<float>(height) * HEIGHT_TO_TINT) & LOW_BYTE;
    grass.g = static_cast<sf::Uint8>(grass.g * tint / FULL);
    grass.b = static_cast<sf::Uint8>(grass.b * tint / FULL);
    return grass;
}

sf::Color underHoverMark(sf::Color colour) {
    const auto blend = [](int c) {
        return static_cast<sf::Uint8>(c + ((FULL - c) * HOVER_ALPHA + FULL / 2) / FULL);
    };
    return {blend(colour.r), blend(colour.g), blend(colour.b)};
}

} // namespace e2e
