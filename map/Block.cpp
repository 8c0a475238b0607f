// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "map/Block.hpp"

#include <SFML/Graphics/Sprite.hpp>

#include "data/Resources.hpp"

namespace {

constexpr float QUARTER_TURN_DEGREES = 90.0f;
constexpr float SIDE = static_cast<float>(SQUARE_PIXELS);
constexpr unsigned VARIANT_MASK = 0xFF;

// Origin that keeps a sprite turned by rotation quarter turns on its own 16x16 cell.
sf::Vector2f rotationOrigin(int rotation) {
    switch (rotation) {
    case 1:
        return {0.0f, SIDE};
    case 2:
        return {SIDE, SIDE};
    case 3:
        return {SIDE, 0.0f};
    default:
        return {0.0f, 0.0f};
    }
}

// Reads the table row directly: neighbour tests run for every square drawn.
bool solidBlock(const Block* block) {
    if (block == nullptr) {
        return false;
    }
    const int type = block->getType();
    return type >= 0 && type < BlockType::Count && blockTable[type].solid;
}

} // namespace

void Block::applyData(const std::vector<float>& /*data*/) {}

void Block::init(int blockType, const Resources& resources, const BlockNeighbours& links, int blockRotation,
                 bool placedRevealed, std::vector<float> data, std::uint64_t variantDraw) {
    type = blockType;
    if (placedRevealed) {
        revealed = true;
    }
    const BlockInfo info = getInfo();
    if (!info.name.empty()) {
        textureSet = resources.textures(info.name);
    }
    if (info.randomVariant && !textureSet.list.empty()) {
        variant = static_cast<int>(variantDraw % textureSet.list.size());
    }
    rotation = blockRotation;
    link(links);
    applyData(data);
}

void Block::link(const BlockNeighbours& links) {
    for (int d = 0; d < Direction::Count; ++d) {
        if (links[d] != nullptr) {
            neighbours[d] = links[d];
            links[d]->setNeighbour(this, Direction::opposite(d));
        }
    }
}

void Block::detach() {
    for (int d = 0; d < Direction::Count; ++d) {
        if (neighbours[d] != nullptr) {
            neighbours[d]->clearNeighbour(this, Direction::opposite(d));
            neighbours[d] = nullptr;
        }
    }
}

void Block::setNeighbour(Block* block, int direction) {
    neighbours[direction] = block;
}

void Block::clearNeighbour(Block* /*block*/, int direction) {
    neighbours[direction] = nullptr;
}

void Block::applyToSprite(sf::Sprite& sprite) const {
    sprite.setRotation(static_cast<float>(rotation) * QUARTER_TURN_DEGREES);
    sprite.setOrigin(rotationOrigin(rotation));
    const sf::Texture* texture = textureSet.frameOrFallback(static_cast<unsigned>(variant) & VARIANT_MASK);
    if (texture != nullptr) {
        // A fresh sprite has no rectangle yet, so it takes the whole texture without a reset.
        sprite.setTexture(*texture, false);
    }
}

bool Block::isHidden() {
    if (revealed) {
        return false;
    }
    for (const Block* next : neighbours) {
        if (next != nullptr && !solidBlock(next)) {
            revealed = true;
            return false;
        }
    }
    return true;
}

std::vector<float> Block::getData() const {
    return {};
}

int Block::getRotation() const {
    return rotation;
}

int Block::getType() const {
    return type;
}

BlockInfo Block::getInfo() const {
    // Types come only from the tables and the generator; anything else reads as an empty row.
    if (type < 0 || type >= BlockType::Count) {
        return BlockInfo{};
    }
    return blockTable[type];
}

bool Block::isSolid() const {
    return solidBlock(this);
}

int Block::solidNeighbourMask() const {
    int mask = 0;
    for (int d = 0; d < Direction::Count; ++d) {
        if (solidBlock(neighbours[d])) {
            mask |= 1 << d;
        }
    }
    return mask;
}

BlockState Block::state() const {
    BlockState saved;
    saved.type = static_cast<std::uint8_t>(type);
    saved.rotation = static_cast<std::uint8_t>(rotation);
    saved.variant = static_cast<std::uint8_t>(variant);
    saved.revealed = revealed;
    return saved;
}

void Block::restore(const BlockState& saved, const Resources& resources, const BlockNeighbours& links) {
    type = saved.type;
    revealed = saved.revealed;
    const BlockInfo info = getInfo();
    if (!info.name.empty()) {
        textureSet = resources.textures(info.name);
    }
    variant = saved.variant;
    rotation = saved.rotation;
    link(links);
}
