// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>

#include "map/Block.hpp"

namespace trevalon {

// A grass floor block, shaded by the terrain height it was placed with: the higher the grass, the
// lighter its green and blue.
class Grass : public Block {
public:
    Grass() : Block(BlockType::Grass) {}

    // Takes the shade from data[0], the terrain height: the low 8 bits of trunc(height * 511). Empty
    // data keeps the shade at 255 (white).
    void applyData(const std::vector<float>& data) override;
    ~Grass() override = default;
    // A height that gives the shade ({height}), so that a grass block rebuilt from it, as turning
    // does, keeps its colour; empty for the white shade.
    std::vector<float> getData() const override;

    // As a plain block, with the shade.
    BlockState state() const override;
    // As a plain block, and takes the shade back.
    void restore(const BlockState& saved, const BlockNeighbours& neighbours) override;

    // Green and blue of the grass's colour (red and opacity are full); 255 is white, the colour of
    // grass placed without a height.
    std::uint8_t getShade() const override { return shade; }

    static constexpr std::uint8_t WHITE_SHADE = 255;

private:
    std::uint8_t shade = WHITE_SHADE;
};

} // namespace trevalon
