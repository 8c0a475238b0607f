#include "world/CompactChunk.hpp"

#include "entities/Tree.hpp"
#include "map/SquareGrid.hpp"

CompactChunk::CompactChunk(const SquareGrid& grid, std::int32_t x, std::int32_t y,
                           const std::vector<const Tree*>& trees)
    : cx(x), cy(y) {
    const std::int32_t left = cx * CHUNK_SQUARES;
    const std::int32_t top = cy * CHUNK_SQUARES;
    for (int n = 0; n < SQUARES_PER_CHUNK; ++n) {
        if (const Square* square = grid.findSquare(left + n % CHUNK_SQUARES, top + n / CHUNK_SQUARES)) {
            squares[static_cast<std::size_t>(n)] =
                SquareState{square->top->state(), square->floor->state(), square->hovered};
        }
    }
    treeRecords.reserve(trees.size());
    for (const Tree* tree : trees) {
        if (tree != nullptr && !tree->isDead()) {
            const GridPoint ground = tree->groundSquare();
            treeRecords.push_back(TreeRecord{ground.x, ground.y, tree->getHealth()});
        }
    }
}

std::vector<Square*> CompactChunk::rebuildSquares(SquareGrid& grid,
                                                  const std::shared_ptr<const TextureSet>& borders) const {
    const std::int32_t left = cx * CHUNK_SQUARES;
    const std::int32_t top = cy * CHUNK_SQUARES;
    std::vector<Square*> rebuilt;
    rebuilt.reserve(SQUARES_PER_CHUNK);
    for (int n = 0; n < SQUARES_PER_CHUNK; ++n) {
        const std::int32_t x = left + n % CHUNK_SQUARES;
        const std::int32_t y = top + n / CHUNK_SQUARES;
        const SquareState& saved = squares[static_cast<std::size_t>(n)];
        Square* square = grid.findSquare(x, y);
        if (square == nullptr) {
            square = grid.restoreSquare(std::make_unique<Square>(x, y, borders), saved.top, saved.floor);
            if (square != nullptr) {
                square->hovered = saved.hovered;
            }
        }
        rebuilt.push_back(square);
    }
    return rebuilt;
}

std::vector<std::unique_ptr<Tree>> CompactChunk::rebuildTrees(SquareGrid& grid,
                                                              const TextureSet& frames) const {
    std::vector<std::unique_ptr<Tree>> rebuilt;
    rebuilt.reserve(treeRecords.size());
    for (const TreeRecord& record : treeRecords) {
        auto tree = std::make_unique<Tree>(&grid, frames, record.x, record.y);
        tree->setHealth(record.health);
        rebuilt.push_back(std::move(tree));
    }
    return rebuilt;
}

std::size_t CompactChunk::bytes() const {
    return sizeof(CompactChunk) + treeRecords.capacity() * sizeof(TreeRecord);
}
