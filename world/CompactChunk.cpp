// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "world/CompactChunk.hpp"

#include "world/RecordPacker.hpp"

#include <algorithm>

#include <zstd.h>

#include "entities/Tree.hpp"
#include "map/SquareGrid.hpp"

namespace trevalon {

// Copies plain states out of the grid, so the compact chunk keeps no pointer to a square or tree.
CompactChunk::CompactChunk(const SquareGrid& grid, std::int32_t x, std::int32_t y,
                           const std::vector<const Tree*>& trees)
    : cx(x), cy(y) {
    const std::int32_t left = cx * CHUNK_SQUARES;
    const std::int32_t top = cy * CHUNK_SQUARES;
    // n runs row by row: n % CHUNK_SQUARES is the column and n / CHUNK_SQUARES the row, so n =
    // CHUNK_SQUARES + 3 is column 3 of row 1. rebuildSquares walks the same way, so both must
    // agree on the order. A square the grid lacks keeps the default state.
    for (int n = 0; n < SQUARES_PER_CHUNK; ++n) {
        if (const Square* square = grid.findSquare(left + n % CHUNK_SQUARES, top + n / CHUNK_SQUARES)) {
            squares[static_cast<std::size_t>(n)] =
                SquareState{square->top()->state(), square->floor()->state()};
        }
    }
    treeRecords.reserve(trees.size());
    for (const Tree* tree : trees) {
        // A record with a tree of health below 1 is refused as a whole by fromPlainRecord, so one
        // dead tree kept here could cost the entire chunk.
        if (tree != nullptr && !tree->isDead()) {
            const GridPoint ground = tree->groundSquare();
            treeRecords.push_back(TreeRecord{ground.x, ground.y, tree->getHealth()});
        }
    }
}

std::vector<Square*> CompactChunk::rebuildSquares(SquareGrid& grid) const {
    const std::int32_t left = cx * CHUNK_SQUARES;
    const std::int32_t top = cy * CHUNK_SQUARES;
    std::vector<Square*> rebuilt;
    rebuilt.reserve(SQUARES_PER_CHUNK);
    for (int n = 0; n < SQUARES_PER_CHUNK; ++n) {
        const std::int32_t x = left + n % CHUNK_SQUARES;
        const std::int32_t y = top + n / CHUNK_SQUARES;
        const SquareState& saved = squares[static_cast<std::size_t>(n)];
        Square* square = grid.findSquare(x, y);
        // A square already in the grid stays as it is, and its saved state is not applied. It is
        // still returned, so entry n of the result is square n of the chunk in either case.
        if (square == nullptr) {
            square = grid.restoreSquare(std::make_unique<Square>(x, y), saved.top, saved.floor);
        }
        rebuilt.push_back(square);
    }
    return rebuilt;
}

// Makes each tree anew on its recorded square, then sets the recorded health over whatever the
// constructor gave it. The caller owns the trees.
std::vector<std::unique_ptr<Tree>> CompactChunk::rebuildTrees(SquareGrid& grid) const {
    std::vector<std::unique_ptr<Tree>> rebuilt;
    rebuilt.reserve(treeRecords.size());
    for (const TreeRecord& record : treeRecords) {
        auto tree = std::make_unique<Tree>(&grid, record.x, record.y);
        tree->setHealth(record.health);
        rebuilt.push_back(std::move(tree));
    }
    return rebuilt;
}

// The squares array lies inside the object, so sizeof covers it; only the tree records are on the
// heap, counted by capacity because reserved room takes memory too.
std::size_t CompactChunk::bytes() const {
    return sizeof(CompactChunk) + treeRecords.capacity() * sizeof(TreeRecord);
}

namespace {

// Leads every plain record; fromPlainRecord refuses any other value, so a changed layout needs a
// new number.
constexpr std::uint8_t RECORD_FORMAT = 1;
constexpr std::size_t BLOCK_FIELDS = 5;                                    // per layer, see below
constexpr std::size_t SQUARE_BYTES = 2 * BLOCK_FIELDS * SQUARES_PER_CHUNK; // both layers, field by field
constexpr std::size_t TREE_BYTES = 1 + 4;                                  // square index, health
// Format byte, both layers, two bytes of tree count, then a tree on every square: the longest
// record that can be sound. It also sizes the buffer that fromRecord unpacks into.
constexpr std::size_t MAX_RECORD = 1 + SQUARE_BYTES + 2 + SQUARES_PER_CHUNK * TREE_BYTES;
constexpr int ROTATIONS = 4;
constexpr std::uint8_t WHITE = 255; // the shade of every block but grass

// Each field of every square in a row of its own: runs of equal types and rotations compress well.
void putLayer(std::vector<std::uint8_t>& out, const std::array<BlockState, SQUARES_PER_CHUNK>& layer) {
    // The field order is part of the format and takeLayer reads it back the same way. Within a
    // layer, square n has its type at byte n, its rotation at SQUARES_PER_CHUNK + n, and so on.
    for (const BlockState& s : layer)
        out.push_back(s.type);
    for (const BlockState& s : layer)
        out.push_back(s.rotation);
    for (const BlockState& s : layer)
        out.push_back(s.variant);
    for (const BlockState& s : layer)
        out.push_back(s.revealed ? 1 : 0);
    for (const BlockState& s : layer)
        out.push_back(s.shade);
}

// What the game writes of a block: a type of the table (never the placeholder of a square not yet
// filled), a quarter turn, one of the type's texture variants, a flag, and a tint for grass alone.
bool soundBlock(const BlockState& s, const std::array<int, BlockType::Count>& variants,
                std::uint8_t revealed) {
    // The type is checked first because it then indexes variants; a type out of range must not get
    // that far.
    return s.type > BlockType::None && s.type < BlockType::Count && s.rotation < ROTATIONS &&
           s.variant < variants[s.type] && revealed <= 1 && (s.type == BlockType::Grass || s.shade == WHITE);
}

// Moves in past one whole layer even when it returns false, so a second call starts at the next
// layer. It does not check the length: the caller must make sure that BLOCK_FIELDS *
// SQUARES_PER_CHUNK bytes are left.
bool takeLayer(const std::uint8_t*& in, std::array<BlockState, SQUARES_PER_CHUNK>& layer) {
    for (BlockState& s : layer)
        s.type = *in++;
    for (BlockState& s : layer)
        s.rotation = *in++;
    for (BlockState& s : layer)
        s.variant = *in++;
    // The raw flag bytes are remembered because the bool loses them: a 2 would become true and be
    // written back as 1, and the record would no longer come back byte for byte.
    const std::uint8_t* revealed = in;
    for (BlockState& s : layer)
        s.revealed = *in++ != 0;
    for (BlockState& s : layer)
        s.shade = *in++;
    // The variant counts are fetched once per type here rather than once per square in the loop
    // below.
    std::array<int, BlockType::Count> variants{};
    for (int type = 0; type < BlockType::Count; ++type) {
        variants[static_cast<std::size_t>(type)] = blockVariants(type);
    }
    for (std::size_t n = 0; n < layer.size(); ++n) {
        if (!soundBlock(layer[n], variants, revealed[n])) {
            return false;
        }
    }
    return true;
}

} // namespace

std::vector<std::uint8_t> CompactChunk::plainRecord() const {
    std::array<BlockState, SQUARES_PER_CHUNK> tops{};
    std::array<BlockState, SQUARES_PER_CHUNK> floors{};
    for (std::size_t n = 0; n < squares.size(); ++n) {
        tops[n] = squares[n].top;
        floors[n] = squares[n].floor;
    }
    std::vector<std::uint8_t> plain;
    plain.reserve(MAX_RECORD);
    plain.push_back(RECORD_FORMAT);
    putLayer(plain, tops);
    putLayer(plain, floors);
    // The tree count takes two bytes, low byte first: 5 trees give 5, 0.
    const auto count = static_cast<std::uint16_t>(treeRecords.size());
    plain.push_back(static_cast<std::uint8_t>(count & 0xFFU));
    plain.push_back(static_cast<std::uint8_t>(count >> 8U));
    for (const TreeRecord& tree : treeRecords) {
        // The square's index within the chunk, counted from the chunk's corner so that it also
        // works at negative coordinates: with cy = -1 a tree at y = -1 is in row CHUNK_SQUARES -
        // 1. One byte holds it only while SQUARES_PER_CHUNK is at most 256.
        const std::int32_t index =
            (tree.y - cy * CHUNK_SQUARES) * CHUNK_SQUARES + (tree.x - cx * CHUNK_SQUARES);
        plain.push_back(static_cast<std::uint8_t>(index));
        const auto health = static_cast<std::uint32_t>(tree.health);
        // Lowest byte first, whatever the machine's byte order: health 100 gives 100, 0, 0, 0.
        for (unsigned shift = 0; shift < 32; shift += 8) {
            plain.push_back(static_cast<std::uint8_t>(health >> shift));
        }
    }
    return plain;
}

std::vector<std::uint8_t> CompactChunk::record(RecordPacker& packer) const {
    return packer.pack(plainRecord());
}

std::vector<std::uint8_t> CompactChunk::record() const {
    RecordPacker packer;
    return record(packer);
}

std::optional<CompactChunk> CompactChunk::fromRecord(const std::vector<std::uint8_t>& record, std::int32_t x,
                                                     std::int32_t y) {
    // The buffer has the size of the longest sound record, so data that unpacks to more makes zstd
    // report an error instead of growing memory.
    std::vector<std::uint8_t> plain(MAX_RECORD);
    const std::size_t size = ZSTD_decompress(plain.data(), plain.size(), record.data(), record.size());
    if (ZSTD_isError(size)) {
        return std::nullopt;
    }
    // Cut to the bytes really unpacked, since fromPlainRecord compares the exact length.
    plain.resize(size);
    return fromPlainRecord(plain, x, y);
}

std::optional<CompactChunk> CompactChunk::fromPlainRecord(const std::vector<std::uint8_t>& plain,
                                                          std::int32_t x, std::int32_t y) {
    // The length is tested before plain[0] is read. It covers both layers and the tree count,
    // which are read below without further checks; the trees are checked once their number is
    // known.
    if (plain.size() < 1 + SQUARE_BYTES + 2 || plain[0] != RECORD_FORMAT) {
        return std::nullopt;
    }
    CompactChunk chunk(x, y);
    std::array<BlockState, SQUARES_PER_CHUNK> tops{};
    std::array<BlockState, SQUARES_PER_CHUNK> floors{};
    const std::uint8_t* in = plain.data() + 1;
    if (!takeLayer(in, tops) || !takeLayer(in, floors)) {
        return std::nullopt;
    }
    for (std::size_t n = 0; n < chunk.squares.size(); ++n) {
        chunk.squares[n] = SquareState{tops[n], floors[n]};
    }
    const std::size_t trees = in[0] | static_cast<std::size_t>(in[1]) << 8U;
    in += 2;
    // The length must match exactly, so spare bytes at the end are refused as well as missing
    // ones: 3 trees need 15 bytes after the count. This also keeps the loop below within the
    // record.
    if (trees > SQUARES_PER_CHUNK || plain.size() != 1 + SQUARE_BYTES + 2 + trees * TREE_BYTES) {
        return std::nullopt;
    }
    std::array<bool, SQUARES_PER_CHUNK> planted{};
    for (std::size_t t = 0; t < trees; ++t, in += TREE_BYTES) {
        const std::size_t index = in[0];
        // Put together unsigned, so a negative health would appear as a huge number and fail the
        // upper limit below.
        std::uint32_t health = 0;
        for (unsigned b = 0; b < 4; ++b) {
            health |= static_cast<std::uint32_t>(in[1 + b]) << (8U * b);
        }
        // One tree per square, on grass (the only floor trees grow on, and floors never change type),
        // with the health of a living tree.
        if (planted[index] || floors[index].type != BlockType::Grass || health < 1 ||
            health > static_cast<std::uint32_t>(Tree::FULL_HEALTH)) {
            return std::nullopt;
        }
        planted[index] = true;
        // Turns the index back into world squares, the reverse of the sum in plainRecord.
        chunk.treeRecords.push_back(TreeRecord{
            x * CHUNK_SQUARES + static_cast<std::int32_t>(index) % CHUNK_SQUARES,
            y * CHUNK_SQUARES + static_cast<std::int32_t>(index) / CHUNK_SQUARES, static_cast<int>(health)});
    }
    return chunk;
}

} // namespace trevalon
