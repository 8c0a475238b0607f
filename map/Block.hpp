// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "data/GameData.hpp"
#include "data/GridPoint.hpp"

namespace trevalon {

class TextureFrames;
class Block;

// The eight same-layer blocks around a block, indexed by Direction; null where there is none.
using BlockNeighbours = std::array<Block*, Direction::Count>;

// Everything of a block but its links: what it takes to build the same block again without its square's
// draw or terrain data. Types, rotations and variants of the game all fit in a byte.
struct BlockState {
    std::uint8_t type = BlockType::None;
    std::uint8_t rotation = 0;
    std::uint8_t variant = 0;
    bool revealed = false;
    std::uint8_t shade = 255; // green and blue of a grass tint; white for every other block

    bool operator==(const BlockState& other) const {
        return type == other.type && rotation == other.rotation && variant == other.variant &&
               revealed == other.revealed && shade == other.shade;
    }
    bool operator!=(const BlockState& other) const { return !(*this == other); }
};

// The content of one layer of one map square: its type, its links to the same layer of the eight
// surrounding squares, its texture variant, its rotation and whether it was ever revealed. Only block
// placement creates, links and replaces blocks; a new square's placeholders (type 0, never initialised) are
// the one exception.
class Block {
public:
    Block() = default;
    Block(const Block&) = delete;
    Block& operator=(const Block&) = delete;

    // Hook run last by init; does nothing here (Grass takes its tint from it).
    virtual void applyData(const std::vector<float>& data);

    // Makes the block a block of the given type: picks its texture variant (when its type shows one of
    // several frames, the remainder of variantDraw by their count in frames: its square's draw, so that
    // the square always shows the same frame), links it both ways with every non-null neighbour and
    // applies data. Called exactly once, after the block is stored in its square. revealed = true keeps
    // it from ever being hidden.
    virtual void init(int type, const TextureFrames& frames, const BlockNeighbours& neighbours, int rotation,
                      bool revealed, std::vector<float> data, std::uint64_t variantDraw);
    // Drops every link, both ways, so that no block points at this one any more.
    virtual void detach();
    // Stores block as the neighbour in direction.
    virtual void setNeighbour(Block* block, int direction);
    // Nulls the link in direction; block (the one leaving) is not used.
    virtual void clearNeighbour(Block* block, int direction);

    // True while the block was never revealed and every existing neighbour is solid. Asking changes
    // nothing: only revealIfExposed reveals.
    bool isHidden() const;
    // The wall-reveal rule: a block never revealed that has an existing neighbour that is not solid is
    // revealed for good. Returns true when this call revealed it.
    bool revealIfExposed();

    virtual ~Block() = default;

    // Always empty: a block does not keep the data it was given.
    virtual std::vector<float> getData() const;
    // Quarter turns clockwise, 0..3.
    virtual int getRotation() const;
    // Row of the block table.
    virtual int getType() const;
    // A copy of the block-table row of the type.
    virtual BlockInfo getInfo() const;
    // Green and blue of the colour multiplied into the block's picture; 255 (white) but for grass.
    virtual std::uint8_t getShade() const;
    // Bit d set when the neighbour in direction d exists and is solid (0..255).
    virtual int solidNeighbourMask() const;

    // The block's state, enough for restore to build it again exactly.
    virtual BlockState state() const;
    // The other way to make a fresh block what it is: takes a captured state instead of a draw for its
    // texture variant and terrain data, and links it both ways with every non-null neighbour
    // as init does. Called once, after the block is stored in its square, instead of init.
    virtual void restore(const BlockState& saved, const BlockNeighbours& neighbours);

    // The linked neighbour in direction, or null.
    Block* neighbour(int direction) const { return neighbours[direction]; }
    // Index of the texture frame shown.
    int getVariant() const { return variant; }
    // True once the block can no longer count as hidden.
    bool isRevealed() const { return revealed; }
    // The solid flag of the type's block-table row, read without copying the row.
    bool isSolid() const;

protected:
    // For subclasses whose type is fixed before init (Grass).
    explicit Block(int blockType) : type(blockType) {}

private:
    // Stores every non-null neighbour and points its opposite link back at this block.
    void link(const BlockNeighbours& links);

    int type = BlockType::None;
    BlockNeighbours neighbours{};
    int variant = 0;
    int rotation = 0;
    bool revealed = false;
};

} // namespace trevalon
