#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <vector>

#include <SFML/Graphics/Image.hpp>

#include "data/GameData.hpp"
#include "entities/Player.hpp"
#include "entities/Tree.hpp"
#include "map/Grass.hpp"
#include "support/GameResources.hpp"
#include "world/Chunk.hpp"
#include "world/CompactChunk.hpp"
#include "world/MapDisplay.hpp"
#include "world/TextureAlpha.hpp"
#include "world/World.hpp"

namespace {

constexpr std::int32_t SEED = 1;

struct SquareStates {
    BlockState top;
    BlockState floor;
    bool operator==(const SquareStates& other) const { return top == other.top && floor == other.floor; }
};

bool samePixels(const sf::Image& a, const sf::Image& b) {
    if (a.getSize() != b.getSize()) {
        return false;
    }
    const std::size_t bytes = static_cast<std::size_t>(a.getSize().x) * a.getSize().y * 4;
    return std::equal(a.getPixelsPtr(), a.getPixelsPtr() + bytes, b.getPixelsPtr());
}

class CompactChunkTest : public testing::Test {
protected:
    void SetUp() override {
        const Resources& resources = gameResources();
        testing::internal::CaptureStdout();
        world = std::make_unique<World>(resources, display, SEED);
        testing::internal::GetCapturedStdout();
        borders = std::make_shared<const TextureSet>(resources.textures("border"));
    }

    SquareGrid& grid() { return world->getGrid(); }

    std::vector<Square*> squaresOf(std::int32_t cx, std::int32_t cy) {
        std::vector<Square*> list;
        for (int n = 0; n < SQUARES_PER_CHUNK; ++n) {
            list.push_back(grid().findSquare(cx * CHUNK_SQUARES + n % CHUNK_SQUARES,
                                             cy * CHUNK_SQUARES + n / CHUNK_SQUARES));
        }
        return list;
    }

    std::vector<Tree*> treesOn(std::int32_t cx, std::int32_t cy) const {
        std::vector<Tree*> trees;
        for (const auto& [address, entity] : world->getEntities()) {
            auto* tree = dynamic_cast<Tree*>(address);
            if (tree != nullptr) {
                const GridPoint ground = tree->groundSquare();
                if (ground.x / CHUNK_SQUARES == cx && ground.y / CHUNK_SQUARES == cy) {
                    trees.push_back(tree);
                }
            }
        }
        return trees;
    }

    std::map<GridPoint, SquareStates> statesOf(std::int32_t cx, std::int32_t cy) {
        std::map<GridPoint, SquareStates> states;
        for (Square* square : squaresOf(cx, cy)) {
            states[GridPoint{square->x, square->y}] =
                SquareStates{square->top->state(), square->floor->state()};
        }
        return states;
    }

    // A fresh picture of the chunk painted from the squares now in the grid.
    sf::Image paint(std::int32_t cx, std::int32_t cy) {
        Chunk chunk(cx, cy, &alpha);
        for (Square* square : squaresOf(cx, cy)) {
            EXPECT_TRUE(chunk.addSquare(square));
        }
        chunk.renderAllSquares();
        return chunk.texture.getTexture().copyToImage();
    }

    // Every block of the chunk links to the same layer of each existing neighbour square, both ways.
    void expectLinked(std::int32_t cx, std::int32_t cy) {
        for (Square* square : squaresOf(cx, cy)) {
            for (int d = 0; d < Direction::Count; ++d) {
                const Square* next =
                    grid().findSquare(square->x + Direction::offsetX(d), square->y + Direction::offsetY(d));
                const int back = Direction::opposite(d);
                EXPECT_EQ(square->top->neighbour(d), next ? next->top.get() : nullptr);
                EXPECT_EQ(square->floor->neighbour(d), next ? next->floor.get() : nullptr);
                if (next != nullptr) {
                    EXPECT_EQ(next->top->neighbour(back), square->top.get());
                    EXPECT_EQ(next->floor->neighbour(back), square->floor.get());
                }
            }
        }
    }

    // A square of the chunk matching pred, whose top the player may reach.
    template <typename Pred> Square* find(std::int32_t cx, std::int32_t cy, Pred pred) {
        for (Square* square : squaresOf(cx, cy)) {
            const int mask = square->top->solidNeighbourMask();
            const bool cornerOnly = mask == 254 || mask == 251 || mask == 239 || mask == 191;
            const bool reachable = !square->top->isHidden() && !cornerOnly;
            if (reachable && pred(*square)) {
                return square;
            }
        }
        return nullptr;
    }

    sf::View view{sf::FloatRect(0, 0, WINDOW_SIDE, WINDOW_SIDE)}; // the window's default view
    MapDisplay display{view};
    TextureAlpha alpha;
    std::unique_ptr<World> world;
    std::shared_ptr<const TextureSet> borders;
};

} // namespace

TEST_F(CompactChunkTest, RebuildsEveryChangeThePlayerMadeExactly) {
    // A chunk of the starting area with two trees, sticks and a stone wall the player can reach.
    std::int32_t cx = 0;
    std::int32_t cy = 0;
    for (const auto& chunk : display.registry().chunks()) {
        const auto wall = [](const Square& s) { return s.top->getType() == BlockType::Stone; };
        const auto sticks = [](const Square& s) { return s.top->getType() == BlockType::SticksOnGround; };
        if (treesOn(chunk->cx, chunk->cy).size() >= 2 && find(chunk->cx, chunk->cy, wall) &&
            find(chunk->cx, chunk->cy, sticks)) {
            cx = chunk->cx;
            cy = chunk->cy;
            break;
        }
    }
    ASSERT_NE(cx, 0) << "the seed's starting area should hold such a chunk";

    // Fell one tree (its sticks fall around it), strike another twice, break a wall, place
    // cobblestone, turn sticks and turn grass (which loses its tint).
    const std::vector<Tree*> trees = treesOn(cx, cy);
    for (int strike = 0; strike < 5; ++strike) {
        trees[0]->hit(world->getPlayer(), World::STRIKE_DAMAGE);
    }
    trees[1]->hit(world->getPlayer(), World::STRIKE_DAMAGE);
    trees[1]->hit(world->getPlayer(), World::STRIKE_DAMAGE);
    Square* wall = find(cx, cy, [](const Square& s) { return s.top->getType() == BlockType::Stone; });
    ASSERT_EQ(world->setTopBlock(wall, BlockType::Empty, {}), (ItemStack{ItemId::Rock, 5}));
    Square* open =
        find(cx, cy, [wall](const Square& s) { return &s != wall && s.top->getType() == BlockType::Empty; });
    ASSERT_EQ(world->setTopBlock(open, BlockType::Cobblestone, {}), (ItemStack{0, 0}));
    Square* sticks =
        find(cx, cy, [](const Square& s) { return s.top->getType() == BlockType::SticksOnGround; });
    grid().rotateBlock(sticks, true);
    Square* grass = find(cx, cy, [](const Square& s) {
        return s.top->getType() == BlockType::Empty && s.floor->getType() == BlockType::Grass &&
               static_cast<const Grass&>(*s.floor).getTint() != sf::Color::White;
    });
    ASSERT_NE(grass, nullptr);
    grid().rotateBlock(grass, false);
    for (Square* changed : {wall, open, sticks, grass}) {
        display.registry().redrawSquare(changed);
    }
    world->update(); // repaints what the placements marked

    const std::map<GridPoint, SquareStates> before = statesOf(cx, cy);
    const sf::Image shownBefore = display.registry().findChunk(cx, cy)->texture.getTexture().copyToImage();
    ASSERT_TRUE(samePixels(paint(cx, cy), shownBefore));
    const GridPoint struckTree = trees[1]->groundSquare();
    const std::vector<Tree*> left = treesOn(cx, cy); // the felled one may already be gone
    const std::vector<const Tree*> standing(left.begin(), left.end());

    const CompactChunk compact(grid(), cx, cy, standing);
    EXPECT_LT(compact.bytes(), 4096u);
    ASSERT_EQ(compact.trees().size(), trees.size() - 1) << "the felled tree is not kept";
    display.registry().findChunk(cx, cy)->squares.clear();
    const std::size_t squaresBefore = grid().size();
    EXPECT_EQ(grid().removeArea(cx * CHUNK_SQUARES, cy * CHUNK_SQUARES, CHUNK_SQUARES, CHUNK_SQUARES),
              static_cast<std::size_t>(SQUARES_PER_CHUNK));
    EXPECT_EQ(grid().size(), squaresBefore - SQUARES_PER_CHUNK);
    const Square* westOfChunk = grid().findSquare(cx * CHUNK_SQUARES - 1, cy * CHUNK_SQUARES + 3);
    ASSERT_NE(westOfChunk, nullptr);
    EXPECT_EQ(westOfChunk->top->neighbour(Direction::E), nullptr);

    std::srand(11);
    const int nextDraw = std::rand();
    std::srand(11);
    const std::vector<Square*> rebuilt = compact.rebuildSquares(grid(), borders);
    const std::vector<std::unique_ptr<Tree>> rebuiltTrees =
        compact.rebuildTrees(grid(), gameResources().textures("tree"));
    EXPECT_EQ(std::rand(), nextDraw) << "rebuilding draws no random number";

    ASSERT_EQ(rebuilt.size(), static_cast<std::size_t>(SQUARES_PER_CHUNK));
    EXPECT_EQ(rebuilt.front(), grid().findSquare(cx * CHUNK_SQUARES, cy * CHUNK_SQUARES));
    EXPECT_EQ(grid().size(), squaresBefore);
    EXPECT_EQ(statesOf(cx, cy), before);
    expectLinked(cx, cy);
    EXPECT_TRUE(samePixels(paint(cx, cy), shownBefore));

    std::vector<std::pair<GridPoint, int>> expectedTrees;
    std::vector<std::pair<GridPoint, int>> actualTrees;
    for (const Tree* tree : standing) {
        if (!tree->isDead()) {
            expectedTrees.emplace_back(tree->groundSquare(), tree->getHealth());
        }
    }
    for (const auto& tree : rebuiltTrees) {
        actualTrees.emplace_back(tree->groundSquare(), tree->getHealth());
        const auto original = std::find_if(standing.begin(), standing.end(), [&](const Tree* t) {
            return t->groundSquare() == tree->groundSquare();
        });
        ASSERT_NE(original, standing.end());
        EXPECT_EQ(tree->getSprite().getPosition(), (*original)->getSprite().getPosition());
    }
    const auto byPlace = [](const auto& a, const auto& b) { return a.first < b.first; };
    std::sort(expectedTrees.begin(), expectedTrees.end(), byPlace);
    std::sort(actualTrees.begin(), actualTrees.end(), byPlace);
    EXPECT_EQ(actualTrees, expectedTrees);
    EXPECT_NE(std::find(actualTrees.begin(), actualTrees.end(), std::make_pair(struckTree, 60)),
              actualTrees.end());
}
