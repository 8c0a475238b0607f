// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Writes records as a kept world stores them, for the record decoders' fuzz target to start from:
// record_samples FOLDER. From the world of seed 1 as it first appears: three chunks of its first area
// (one as the seed makes it, one with a wall broken, a cobblestone placed and sticks turned, one
// with a tree struck twice and grass turned), each compressed (chunk-N.zst) and plain (chunk-N.plain),
// and three player records (player-N.rec): a new player, one with full stacks, one at the map's far
// corner. Needs a display for the chunk pictures: run it under xvfb-run. The committed corpus in
// tests/fuzz/corpus is this tool's output.
#include <SFML/Graphics/View.hpp>

#include <cstdint>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "data/GameData.hpp"
#include "entities/Player.hpp"
#include "entities/Tree.hpp"
#include "view/FollowedView.hpp"
#include "view/Resources.hpp"
#include "world/Chunk.hpp"
#include "world/CompactChunk.hpp"
#include "world/PlayerRecord.hpp"
#include "world/World.hpp"

namespace trevalon {

namespace {

constexpr std::int32_t SEED = 1;
constexpr int CHUNKS = 3;
constexpr int STRIKE = 20;

bool write(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

std::vector<Tree*> treesOn(const World& world, std::int32_t cx, std::int32_t cy) {
    std::vector<Tree*> trees;
    for (const auto& [address, entity] : world.getEntities()) {
        auto* tree = dynamic_cast<Tree*>(address);
        if (tree != nullptr && tree->groundSquare().x / CHUNK_SQUARES == cx &&
            tree->groundSquare().y / CHUNK_SQUARES == cy) {
            trees.push_back(tree);
        }
    }
    return trees;
}

// The first square of the chunk whose top block is of the type, or null.
Square* firstTop(const Chunk& chunk, int type) {
    for (Square* square : chunk.squares()) {
        if (square->top()->getType() == type) {
            return square;
        }
    }
    return nullptr;
}

// Changes the chunk as a player would, more for each later sample.
void change(World& world, const Chunk& chunk, int sample) {
    if (sample == 1) {
        world.setTopBlock(firstTop(chunk, BlockType::Stone), BlockType::Empty, {});
        world.setTopBlock(firstTop(chunk, BlockType::Empty), BlockType::Cobblestone, {});
        world.rotateBlock(firstTop(chunk, BlockType::SticksOnGround), true);
    } else if (sample == 2) {
        const std::vector<Tree*> trees = treesOn(world, chunk.cx, chunk.cy);
        if (!trees.empty()) {
            trees.front()->hit(world.getPlayer(), STRIKE);
            trees.front()->hit(world.getPlayer(), STRIKE);
        }
        world.rotateBlock(firstTop(chunk, BlockType::Empty), false);
    }
}

std::vector<PlayerRecord> players(const Player& player) {
    PlayerRecord fresh;
    fresh.x = player.getPosition().x;
    fresh.y = player.getPosition().y;
    PlayerRecord stocked = fresh;
    stocked.facing = 135.0f;
    stocked.selected = 8;
    for (int item = 1; item < ItemId::Count; ++item) {
        stocked.slots[static_cast<std::size_t>(item * 5)] = ItemStack{item, itemTable[item].maxStack};
    }
    PlayerRecord corner = stocked;
    corner.x = WORLD_SQUARES - Player::HALF_BODY;
    corner.y = WORLD_SQUARES - Player::HALF_BODY;
    return {fresh, stocked, corner};
}

} // namespace

} // namespace trevalon

using namespace trevalon;

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: record_samples FOLDER\n";
        return 2;
    }
    const std::string folder = std::string(argv[1]) + "/";
    std::ostringstream quiet;
    std::streambuf* console = std::cout.rdbuf(quiet.rdbuf());
    const Resources resources;
    const sf::View view(sf::FloatRect(0, 0, WINDOW_SIDE, WINDOW_SIDE));
    const FollowedView focus(view);
    World world(resources, focus, SEED);
    std::cout.rdbuf(console);

    bool written = true;
    int sample = 0;
    for (const auto& chunk : world.chunks().chunks()) {
        if (sample == CHUNKS || treesOn(world, chunk->cx, chunk->cy).empty()) {
            continue; // every sample has trees, so that their part of the record is there too
        }
        change(world, *chunk, sample);
        world.update();
        const std::vector<Tree*> trees = treesOn(world, chunk->cx, chunk->cy);
        const CompactChunk compact(world.getGrid(), chunk->cx, chunk->cy,
                                   std::vector<const Tree*>(trees.begin(), trees.end()));
        const std::string name = folder + "chunk-" + std::to_string(sample);
        written = write(name + ".zst", compact.record()) && write(name + ".plain", compact.plainRecord()) &&
                  written;
        ++sample;
    }
    int n = 0;
    for (const PlayerRecord& record : players(*world.getPlayer())) {
        written = write(folder + "player-" + std::to_string(n++) + ".rec", record.encode()) && written;
    }
    if (!written || sample < CHUNKS) {
        std::cerr << "record_samples: could not write every sample into " << folder << "\n";
        return 1;
    }
    return 0;
}
