// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <SFML/Graphics/Color.hpp>

#include "map/Block.hpp"

// A grass floor block, tinted by the terrain height it was placed with: the higher the grass, the
// lighter its green and blue.
class Grass : public Block {
public:
    Grass() : Block(BlockType::Grass) {}

    // Takes the tint from data[0], the terrain height: green and blue become the low 8 bits of
    // trunc(height * 511). Empty data keeps the tint white.
    void applyData(const std::vector<float>& data) override;
    // As a plain block, and multiplies the tint into the sprite unless it is white.
    void applyToSprite(sf::Sprite& sprite) const override;
    ~Grass() override = default;
    // A height that gives the tint ({height}), so that a grass block rebuilt from it, as turning
    // does, keeps its colour; empty for the white tint.
    std::vector<float> getData() const override;

    // As a plain block, with the tint's green and blue as the shade.
    BlockState state() const override;
    // As a plain block, and takes the tint back from the shade.
    void restore(const BlockState& saved, const Resources& resources,
                 const BlockNeighbours& neighbours) override;

    // Colour multiplied into the sprite.
    sf::Color getTint() const { return tint; }

private:
    sf::Color tint = sf::Color::White;
};
