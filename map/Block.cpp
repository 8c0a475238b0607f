// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "map/Block.hpp"

#include "data/TextureFrames.hpp"

namespace trevalon {

namespace {

// Reads the table row directly: neighbour tests run for every square drawn.
bool solidBlock(const Block* block) {
    if (block == nullptr) {
        return false;
    }
    const int type = block->getType();
    // The range test has to come first, since a type outside the table would read past its rows;
    // such a block counts as not solid, and so does a null one.
    return type >= 0 && type < BlockType::Count && blockTable[type].solid;
}

} // namespace

void Block::applyData(const std::vector<float>& /*data*/) {}

void Block::init(int blockType, const TextureFrames& frames, const BlockNeighbours& links, int blockRotation,
                 bool placedRevealed, std::vector<float> data, std::uint64_t variantDraw) {
    type = blockType;
    if (placedRevealed) {
        revealed = true;
    }
    const BlockInfo info = getInfo();
    // A row without a name counts 0 frames, and the test for a count above 0 then keeps the
    // remainder from dividing by zero. With 3 frames, a draw of 10 gives variant 1.
    const int count = info.name.empty() ? 0 : frames.frameCount(info.name);
    if (info.randomVariant && count > 0) {
        variant = static_cast<int>(variantDraw % static_cast<std::uint64_t>(count));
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

// Clears whatever the direction holds without checking that it is the leaving block. An old block
// must therefore be detached before its replacement is linked, or this would wipe the new link.
void Block::clearNeighbour(Block* /*block*/, int direction) {
    neighbours[direction] = nullptr;
}

bool Block::isHidden() const {
    if (revealed) {
        return false;
    }
    // A missing neighbour is no opening: a block with no neighbours at all stays hidden until one
    // that is not solid is linked.
    for (const Block* next : neighbours) {
        if (next != nullptr && !solidBlock(next)) {
            return false;
        }
    }
    return true;
}

bool Block::revealIfExposed() {
    // isHidden also answers false for a block revealed earlier, so the second test is what limits
    // the true result to the call that changes the flag.
    if (!isHidden() && !revealed) {
        revealed = true;
        return true;
    }
    return false;
}

std::vector<float> Block::getData() const {
    return {};
}

int Block::getRotation() const {
    return rotation;
}

std::uint8_t Block::getShade() const {
    return BlockState{}.shade;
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
            // Solid neighbours in directions 0 and 2 alone give 1 + 4 = 5.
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

// Sets the fields directly, without applyData, so a subclass with state of its own has to take it
// from saved in an override, as Grass does.
void Block::restore(const BlockState& saved, const BlockNeighbours& links) {
    type = saved.type;
    revealed = saved.revealed;
    variant = saved.variant;
    rotation = saved.rotation;
    link(links);
}

} // namespace trevalon
