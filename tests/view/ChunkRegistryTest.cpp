// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/View.hpp>

#include "data/GameData.hpp"
#include "entities/Entity.hpp"
#include "map/SquareGrid.hpp"
#include "support/GameResources.hpp"
#include "support/MapBuilder.hpp"
#include "view/EntityPainter.hpp"
#include "view/MapDisplay.hpp"
#include "view/SquarePainter.hpp"

namespace trevalon {

namespace {

// Chunk under the default view's centre (350, 350).
constexpr std::int32_t START_CHUNK = 1250001;
// Chunk whose picture starts at world pixel (0, 0).
constexpr std::int32_t ORIGIN_CHUNK = WORLD_ORIGIN / CHUNK_SQUARES;

class ChunkRegistryTest : public testing::Test {
protected:
    ChunkRegistryTest() { display.paintWith(gameResources()); }

    void SetUp() override { ASSERT_TRUE(target.create(WINDOW_SIDE, WINDOW_SIDE)); }

    void centreView(float x, float y) { view.setCenter(x, y); }

    // Lowest chunk coordinates among the chunks, and how many there are.
    static sf::Vector2i lowestCorner(const std::vector<Chunk*>& chunks) {
        sf::Vector2i low(WORLD_CHUNKS, WORLD_CHUNKS);
        for (const Chunk* chunk : chunks) {
            low.x = std::min(low.x, chunk->cx);
            low.y = std::min(low.y, chunk->cy);
        }
        return low;
    }

    // Fills the chunk with count open squares over sand, adopted in generation order.
    void fillChunk(Chunk& chunk, int count) {
        for (int n = 0; n < count; ++n) {
            Square* square = MapBuilder::addSquare(grid, chunk.area.left + n % CHUNK_SQUARES,
                                                   chunk.area.top + n / CHUNK_SQUARES, BlockType::Empty);
            chunk.addSquare(square);
        }
    }

    sf::Image targetPixels() {
        target.display();
        return target.getTexture().copyToImage();
    }

    // side x side complete chunks of open sand from chunk (first, first), registered in the registry.
    void fillArea(std::int32_t first, std::int32_t side) {
        for (std::int32_t y = first; y < first + side; ++y) {
            for (std::int32_t x = first; x < first + side; ++x) {
                fillChunk(*table.createChunk(x, y), SQUARES_PER_CHUNK);
            }
        }
    }

    // The map as drawn over the whole target when the view shows r (world pixels).
    sf::Image frameOf(MapDisplay& shown, const sf::FloatRect& r) {
        drawFrame(shown, r);
        sf::Image image = targetPixels();
        target.setView(target.getDefaultView());
        return image;
    }

    // Draws frames of r without reading them back: the frames between two looks.
    void drawFrames(MapDisplay& shown, const sf::FloatRect& r, int count) {
        for (int frame = 0; frame < count; ++frame) {
            drawFrame(shown, r);
            target.display();
        }
        target.setView(target.getDefaultView());
    }

    void drawFrame(MapDisplay& shown, const sf::FloatRect& r) {
        target.setView(sf::View(r));
        target.clear(sf::Color::Black);
        shown.drawMap(target, r);
    }

    // True when the centre of chunk (cx, cy) shows something other than black in a frame of r.
    static bool chunkShown(const sf::Image& frame, const sf::FloatRect& r, std::int32_t cx, std::int32_t cy) {
        const float x = static_cast<float>((cx - ORIGIN_CHUNK) * CHUNK_PIXELS + CHUNK_PIXELS / 2);
        const float y = static_cast<float>((cy - ORIGIN_CHUNK) * CHUNK_PIXELS + CHUNK_PIXELS / 2);
        const sf::Color colour = frame.getPixel(static_cast<unsigned>((x - r.left) / r.width * WINDOW_SIDE),
                                                static_cast<unsigned>((y - r.top) / r.height * WINDOW_SIDE));
        return colour.r != 0 || colour.g != 0 || colour.b != 0;
    }

    // The window's default view: centred on (350, 350).
    sf::View view{sf::FloatRect(0, 0, WINDOW_SIDE, WINDOW_SIDE)};
    // The chunks a loading pass would hand out now around the view.
    std::vector<Chunk*> toLoad(bool wide) {
        return table.chunksToLoad(ChunkTable::loadingWindow(view.getCenter(), view.getSize(), wide));
    }
    // What the chunk's picture shows now, or null without one.
    const sf::Texture* shownTexture(const Chunk& chunk) const {
        const ChunkPicture* picture = registry.pictureOf(chunk);
        return picture != nullptr ? picture->sprite().getTexture() : nullptr;
    }
    const sf::RenderTexture* pictureOf(const Chunk& chunk) const {
        const ChunkPicture* picture = registry.pictureOf(chunk);
        return picture != nullptr ? picture->picture() : nullptr;
    }
    // Every chunk and every picture and entity shown goes.
    void clearAll() {
        table.clear();
        display.registry().clear();
        display.drawSets().clear();
    }

    ChunkTable table;
    MapDisplay display{table};
    ChunkRegistry& registry = display.registry();
    sf::RenderTexture target;
    SquareGrid grid{gameResources()};
};

// True when every pixel of the 16x16 cell whose top-left corner is (x, y) is black.
bool blackCell(const sf::Image& image, unsigned x, unsigned y) {
    for (unsigned dy = 0; dy < SQUARE_PIXELS; ++dy) {
        for (unsigned dx = 0; dx < SQUARE_PIXELS; ++dx) {
            const sf::Color colour = image.getPixel(x + dx, y + dy);
            if (colour.r != 0 || colour.g != 0 || colour.b != 0) {
                return false;
            }
        }
    }
    return true;
}

} // namespace

TEST_F(ChunkRegistryTest, WideWindowCreatesTwelveByTwelveChunksRowByRow) {
    const std::vector<Chunk*> chunks = toLoad(true);
    ASSERT_EQ(chunks.size(), 144u);
    EXPECT_EQ(registry.chunksLoading(), 144);
    EXPECT_EQ(table.chunks().size(), 144u);
    for (std::size_t i = 0; i < chunks.size(); ++i) {
        const std::int32_t x = START_CHUNK - 6 + static_cast<std::int32_t>(i % 12);
        const std::int32_t y = START_CHUNK - 6 + static_cast<std::int32_t>(i / 12);
        EXPECT_EQ(chunks[i]->cx, x);
        EXPECT_EQ(chunks[i]->cy, y);
        EXPECT_EQ(table.findChunk(x, y), chunks[i]);
    }
    EXPECT_EQ(table.chunks().front().get(), chunks.front());
    EXPECT_EQ(table.chunks().back().get(), chunks.back());
}

TEST_F(ChunkRegistryTest, AskingAgainHandsOutTheSameLoadingChunks) {
    const std::vector<Chunk*> first = toLoad(true);
    const std::vector<Chunk*> second = toLoad(true);
    EXPECT_EQ(second, first);
    EXPECT_EQ(table.chunks().size(), 144u);
    // The narrow window lies inside the wide one: nothing new either.
    EXPECT_EQ(toLoad(false), first);
    EXPECT_EQ(table.chunks().size(), 144u);
}

TEST_F(ChunkRegistryTest, NarrowWindowIsEightByEight) {
    const std::vector<Chunk*> chunks = toLoad(false);
    ASSERT_EQ(chunks.size(), 64u);
    EXPECT_EQ(lowestCorner(chunks), sf::Vector2i(START_CHUNK - 4, START_CHUNK - 4));
    EXPECT_EQ(chunks.back()->cx, START_CHUNK + 3);
    EXPECT_EQ(chunks.back()->cy, START_CHUNK + 3);
    EXPECT_EQ(registry.chunksLoading(), 64);
}

TEST_F(ChunkRegistryTest, CompleteChunksAreNotHandedOut) {
    std::vector<Chunk*> chunks = toLoad(false);
    fillChunk(*chunks[0], SQUARES_PER_CHUNK);
    fillChunk(*chunks[1], SQUARES_PER_CHUNK - 1);
    const std::vector<Chunk*> again = toLoad(false);
    ASSERT_EQ(again.size(), 63u);
    EXPECT_EQ(again.front(), chunks[1]);
    EXPECT_EQ(registry.chunksLoading(), 63);
}

TEST_F(ChunkRegistryTest, LoadingChunksComeBeforeNewOnes) {
    const std::vector<Chunk*> first = toLoad(false);
    centreView(350.0f + 2 * CHUNK_PIXELS, 350.0f); // two chunks to the right
    const std::vector<Chunk*> moved = toLoad(false);
    ASSERT_EQ(moved.size(), 64u + 16u);
    EXPECT_TRUE(std::equal(first.begin(), first.end(), moved.begin()));
    for (std::size_t i = 64; i < moved.size(); ++i) {
        EXPECT_GE(moved[i]->cx, START_CHUNK + 4);
    }
    EXPECT_EQ(table.chunks().size(), 80u);
}

TEST_F(ChunkRegistryTest, CentreChunkFollowsSinglePrecision) {
    // Near 20,000,000 squares a float resolves 2 squares, so centres just left of the origin still
    // fall in the origin's chunk, and half-way values round to even.
    const struct {
        float pixel;
        std::int32_t chunk;
    } cases[] = {
        {350.0f, START_CHUNK},       {8.0f, ORIGIN_CHUNK},        {-8.0f, ORIGIN_CHUNK},
        {-16.0f, ORIGIN_CHUNK},      {-32.0f, ORIGIN_CHUNK - 1},  {255.9f, ORIGIN_CHUNK + 1},
        {-256.0f, ORIGIN_CHUNK - 1}, {-257.0f, ORIGIN_CHUNK - 1}, {1000000.0f, 1253906},
    };
    for (const auto& c : cases) {
        clearAll();
        centreView(c.pixel, c.pixel);
        const sf::Vector2i corner = lowestCorner(toLoad(false));
        EXPECT_EQ(corner, sf::Vector2i(c.chunk - 4, c.chunk - 4)) << c.pixel;
    }
}

TEST_F(ChunkRegistryTest, NothingIsCreatedOutsideTheWorld) {
    const float firstSquare = -static_cast<float>(WORLD_ORIGIN) * SQUARE_PIXELS;
    const float lastSquare = static_cast<float>(WORLD_SQUARES - 1 - WORLD_ORIGIN) * SQUARE_PIXELS;
    const struct {
        float x, y;
        std::size_t count;
    } cases[] = {
        {firstSquare, firstSquare, 36}, // chunks 0..5 of -6..5
        {lastSquare, lastSquare, 36},   // the centre rounds to chunk 2,500,000: 2,499,994..2,499,999
        {firstSquare, 350.0f, 72},      {350.0f, lastSquare, 72}, {lastSquare + 6 * CHUNK_PIXELS, 350.0f, 0},
    };
    for (const auto& c : cases) {
        clearAll();
        centreView(c.x, c.y);
        const std::vector<Chunk*> chunks = toLoad(true);
        EXPECT_EQ(chunks.size(), c.count) << c.x << "," << c.y;
        for (const Chunk* chunk : chunks) {
            EXPECT_TRUE(chunk->cx >= 0 && chunk->cx < WORLD_CHUNKS && chunk->cy >= 0 &&
                        chunk->cy < WORLD_CHUNKS)
                << chunk->cx << "," << chunk->cy;
        }
    }
}

TEST_F(ChunkRegistryTest, ClearDisplayForgetsEverythingAndLoadingStartsAgain) {
    const std::vector<Chunk*> first = toLoad(true);
    clearAll();
    EXPECT_TRUE(table.chunks().empty());
    EXPECT_EQ(table.findChunk(START_CHUNK, START_CHUNK), nullptr);
    EXPECT_TRUE(display.drawSets().upperEntities().empty());
    EXPECT_TRUE(display.drawSets().lowerEntities().empty());
    EXPECT_EQ(toLoad(true).size(), 144u);
    EXPECT_EQ(table.chunks().size(), 144u);
}

// A chunk let go is forgotten whole: its picture waits in the pool for the next one, and the loading
// window makes its place again when it covers it.
TEST_F(ChunkRegistryTest, ARemovedChunkIsForgottenAndItsPlaceLoadsAgain) {
    const std::vector<Chunk*> first = toLoad(false);
    Chunk& chunk = *first.front();
    const GridPoint place{chunk.cx, chunk.cy};
    fillChunk(chunk, SQUARES_PER_CHUNK);
    ASSERT_TRUE(registry.lendPicture(chunk));
    const std::size_t spare = registry.pictures().spareCount();
    const std::size_t created = table.createdCount();

    grid.removeArea(chunk.area.left, chunk.area.top, CHUNK_SQUARES, CHUNK_SQUARES);
    table.removeChunk(chunk);
    registry.follow(); // the pictures follow the table
    EXPECT_EQ(table.findChunk(place.x, place.y), nullptr);
    EXPECT_EQ(table.chunks().size(), first.size() - 1);
    EXPECT_EQ(table.liveChunks().size(), first.size() - 1);
    EXPECT_EQ(registry.pictures().spareCount(), spare + 1);

    const std::vector<Chunk*> again = toLoad(false);
    ASSERT_EQ(again.size(), first.size());
    EXPECT_EQ(again.back()->cx, place.x);
    EXPECT_EQ(again.back()->cy, place.y);
    EXPECT_EQ(table.createdCount(), created + 1);
}

TEST_F(ChunkRegistryTest, RedrawSquarePaintsIntoItsChunkOnly) {
    Chunk* chunk = table.createChunk(ORIGIN_CHUNK, ORIGIN_CHUNK);
    fillChunk(*chunk, 3);
    Square* loose = MapBuilder::addSquare(grid, WORLD_ORIGIN + 5, WORLD_ORIGIN + 5, BlockType::Empty);

    registry.redrawSquare(nullptr);
    registry.redrawSquare(loose); // no chunk adopted it
    EXPECT_EQ(shownTexture(*chunk), nullptr);

    Square* stray = MapBuilder::addSquare(grid, WORLD_ORIGIN + 40, WORLD_ORIGIN, BlockType::Empty);
    stray->joinChunk(ORIGIN_CHUNK + 2, ORIGIN_CHUNK); // claims a chunk that is not registered
    registry.redrawSquare(stray);
    EXPECT_EQ(shownTexture(*chunk), nullptr);

    ASSERT_TRUE(registry.lendPicture(*chunk));
    registry.redrawSquare(chunk->squares()[1]);
    ASSERT_EQ(shownTexture(*chunk), &pictureOf(*chunk)->getTexture());
    const sf::Image picture = pictureOf(*chunk)->getTexture().copyToImage();
    EXPECT_NE(picture.getPixel(24, 8).a, 0); // square 1 lies at (16, 0)
    EXPECT_EQ(picture.getPixel(8, 8).a, 0);  // square 0 was not painted
}

TEST_F(ChunkRegistryTest, TheHoverMarkFollowsItsPlaceAndLeavesTheSquareItLeaves) {
    Chunk* chunk = table.createChunk(ORIGIN_CHUNK, ORIGIN_CHUNK);
    fillChunk(*chunk, SQUARES_PER_CHUNK);
    ASSERT_TRUE(registry.lendPicture(*chunk));
    const auto shownAt = [&](unsigned x, unsigned y) {
        return pictureOf(*chunk)->getTexture().copyToImage().getPixel(x, y);
    };
    const sf::Color plain = shownAt(8, 8);
    const Square& first = *chunk->squares()[0];
    const Square& second = *chunk->squares()[1]; // at (16, 0) in the picture

    registry.showHover(GridPoint{first.x, first.y});
    EXPECT_TRUE(registry.isHovered(first));
    EXPECT_NE(shownAt(8, 8), plain);
    registry.showHover(GridPoint{second.x, second.y});
    EXPECT_FALSE(registry.isHovered(first));
    EXPECT_EQ(shownAt(8, 8), plain) << "the square left is painted again without the mark";
    EXPECT_NE(shownAt(24, 8), plain);

    // A chunk made again at the place (as a compact chunk is built again) shows the mark where it is.
    clearAll();
    grid.removeArea(ORIGIN_CHUNK * CHUNK_SQUARES, ORIGIN_CHUNK * CHUNK_SQUARES, CHUNK_SQUARES, CHUNK_SQUARES);
    chunk = table.createChunk(ORIGIN_CHUNK, ORIGIN_CHUNK);
    fillChunk(*chunk, SQUARES_PER_CHUNK);
    ASSERT_TRUE(registry.lendPicture(*chunk));
    EXPECT_TRUE(registry.isHovered(*chunk->squares()[1]));
    EXPECT_NE(shownAt(24, 8), plain);
    EXPECT_EQ(shownAt(8, 8), plain);

    registry.showHover(std::nullopt);
    EXPECT_EQ(shownAt(24, 8), plain) << "no square keeps the mark";
}

TEST_F(ChunkRegistryTest, DrawMapShowsCompleteVisibleChunksOnly) {
    Chunk* complete = table.createChunk(ORIGIN_CHUNK, ORIGIN_CHUNK);            // pixels (0, 0) .. (256, 256)
    Chunk* loading = table.createChunk(ORIGIN_CHUNK + 1, ORIGIN_CHUNK);         // (256, 0) .. (512, 256)
    Chunk* elsewhere = table.createChunk(ORIGIN_CHUNK + 10, ORIGIN_CHUNK + 10); // off the view
    fillChunk(*complete, SQUARES_PER_CHUNK);
    fillChunk(*loading, SQUARES_PER_CHUNK - 1);
    ASSERT_TRUE(registry.lendPicture(*loading)); // painted as it loads, but a loading chunk is never shown
    fillChunk(*elsewhere, SQUARES_PER_CHUNK);

    target.clear(sf::Color::Black);
    display.drawMap(target, sf::FloatRect(0, 0, 700, 700));
    const sf::Image shown = targetPixels();
    EXPECT_FALSE(blackCell(shown, 96, 96));
    EXPECT_FALSE(blackCell(shown, 240, 240));
    EXPECT_TRUE(blackCell(shown, 300, 100));
    EXPECT_TRUE(blackCell(shown, 100, 300));

    // The same chunk outside the rectangle is skipped.
    target.clear(sf::Color::Black);
    display.drawMap(target, sf::FloatRect(256, 0, 444, 700));
    EXPECT_TRUE(blackCell(targetPixels(), 96, 96));
}

namespace {

// An entity that notes each drawing call in a shared log and is visible where the test says.
class NotingEntity : public Entity {
public:
    NotingEntity(std::vector<std::string>& calls, std::string entityName, bool isUpper, bool isVisible)
        : log(&calls), name(std::move(entityName)), upper(isUpper), visible(isVisible) {}

    void note(const std::string& call) const { log->push_back(call + " " + name); }
    bool intersects(sf::FloatRect) const override { return visible; }
    bool isForeground() const override { return upper; }

private:
    std::vector<std::string>* log;
    std::string name;
    bool upper;
    bool visible;
};

// A painter that lets the noting entities note what it is asked to draw of them.
class NotingPainter : public EntityPainter {
public:
    void draw(const Entity& entity, sf::RenderTarget&) const override {
        dynamic_cast<const NotingEntity&>(entity).note("draw");
    }
    void drawHealthBar(const Entity& entity, sf::RenderTarget&) const override {
        dynamic_cast<const NotingEntity&>(entity).note("bar");
    }
};

} // namespace

TEST_F(ChunkRegistryTest, EntitiesGoToTheDrawSetTheirForegroundChooses) {
    std::vector<std::string> calls;
    NotingEntity tree(calls, "tree", true, true);
    NotingEntity player(calls, "player", false, true);
    display.drawSets().addEntity(&tree);
    display.drawSets().addEntity(&player);
    display.drawSets().addEntity(&tree); // already there
    display.drawSets().addEntity(nullptr);
    EXPECT_EQ(display.drawSets().upperEntities(), std::set<Entity*>{&tree});
    EXPECT_EQ(display.drawSets().lowerEntities(), std::set<Entity*>{&player});

    display.drawSets().removeEntity(&tree);
    EXPECT_TRUE(display.drawSets().upperEntities().empty());
    display.drawSets().removeEntity(&tree); // unknown now: ignored
    EXPECT_EQ(display.drawSets().lowerEntities(), std::set<Entity*>{&player});
}

TEST_F(ChunkRegistryTest, DrawMapDrawsSpritesThenHealthBarsOfVisibleEntities) {
    std::vector<std::string> calls;
    // Built in one array so that their addresses, hence the sets' order, follow the index.
    std::array<std::optional<NotingEntity>, 5> entities;
    entities[0].emplace(calls, "treeA", true, true);
    entities[1].emplace(calls, "playerA", false, true);
    entities[2].emplace(calls, "hidden", true, false);
    entities[3].emplace(calls, "treeB", true, true);
    entities[4].emplace(calls, "playerB", false, false);
    for (std::optional<NotingEntity>& entity : entities) {
        display.drawSets().addEntity(&*entity);
    }
    display.drawSets().paintWith(std::make_unique<const NotingPainter>());
    // The ground entities before the upper ones, each in address order, and the same again for the
    // health bars; entities out of view are skipped.
    const std::vector<std::string> expected = {"draw playerA", "draw treeA", "draw treeB",
                                               "bar playerA",  "bar treeA",  "bar treeB"};

    display.drawMap(target, sf::FloatRect(0, 0, 700, 700));
    EXPECT_EQ(calls, expected);
}

TEST_F(ChunkRegistryTest, RedrawSquaresPaintsCompleteChunksAndPreparesLoadingOnes) {
    Chunk* complete = table.createChunk(ORIGIN_CHUNK, ORIGIN_CHUNK);
    Chunk* loading = table.createChunk(ORIGIN_CHUNK + 1, ORIGIN_CHUNK);
    fillChunk(*complete, SQUARES_PER_CHUNK);
    ASSERT_TRUE(registry.lendPicture(*complete));
    fillChunk(*loading, 40);
    // A wall between open squares in the loading chunk: painting it reveals nothing (the World looks at
    // what it marks for a repaint).
    Square* wall = loading->squares()[20];
    grid.placeBlock(wall, BlockType::Stone, true, false, 0, {});
    ASSERT_FALSE(wall->top()->isRevealed());

    Square* changed = complete->squares()[17];
    grid.placeBlock(changed, BlockType::Stone, true, false, 0, {});
    registry.redrawSquares({changed, wall, nullptr});

    EXPECT_EQ(shownTexture(*loading), nullptr); // nothing painted into a loading chunk
    EXPECT_FALSE(wall->top()->isRevealed());
    sf::RenderTexture alone;
    ASSERT_TRUE(alone.create(CHUNK_PIXELS, CHUNK_PIXELS));
    alone.clear(sf::Color::Transparent);
    SquarePainter(gameResources()).draw(*changed, alone);
    alone.display();
    const sf::Image expected = alone.getTexture().copyToImage();
    const sf::Image painted = pictureOf(*complete)->getTexture().copyToImage();
    for (unsigned y = 0; y < SQUARE_PIXELS; ++y) {
        for (unsigned x = 0; x < SQUARE_PIXELS; ++x) {
            ASSERT_EQ(painted.getPixel(16 + x, 16 + y), expected.getPixel(16 + x, 16 + y)) << x << "," << y;
        }
    }
}

TEST_F(ChunkRegistryTest, PicturesGoToChunksNearTheViewAndAreReusedAfterwards) {
    fillArea(ORIGIN_CHUNK, 12);
    const auto chunk = [this](int x, int y) { return table.findChunk(ORIGIN_CHUNK + x, ORIGIN_CHUNK + y); };
    const sf::FloatRect start(3 * CHUNK_PIXELS, 3 * CHUNK_PIXELS, WINDOW_SIDE, WINDOW_SIDE); // chunks 3..5
    const sf::Image first = frameOf(display, start);
    for (int y = 3; y <= 5; ++y) {
        for (int x = 3; x <= 5; ++x) {
            EXPECT_TRUE(chunkShown(first, start, ORIGIN_CHUNK + x, ORIGIN_CHUNK + y)) << x << "," << y;
        }
    }
    EXPECT_EQ(registry.picturedCount(), 9u + ChunkRegistry::PAINTS_AHEAD_PER_FRAME);
    drawFrames(display, start, 40);
    EXPECT_EQ(registry.picturedCount(), 25u) << "the visible chunks and one ring around them";
    EXPECT_NE(pictureOf(*chunk(2, 2)), nullptr);
    EXPECT_EQ(pictureOf(*chunk(9, 3)), nullptr);
    EXPECT_EQ(registry.pictures().live(), 25u);

    // Walking on: pictures of chunks left behind serve the chunks ahead; one more ring keeps them.
    const sf::FloatRect further(6 * CHUNK_PIXELS, 6 * CHUNK_PIXELS, WINDOW_SIDE, WINDOW_SIDE);
    const sf::Image later = frameOf(display, further);
    EXPECT_TRUE(chunkShown(later, further, ORIGIN_CHUNK + 8, ORIGIN_CHUNK + 8));
    drawFrames(display, further, 40);
    EXPECT_EQ(registry.picturedCount(), 30u);
    EXPECT_EQ(pictureOf(*chunk(2, 2)), nullptr);
    EXPECT_NE(pictureOf(*chunk(9, 9)), nullptr);
    const std::size_t made = registry.pictures().live();
    EXPECT_LE(made, ChunkRegistry::POOL_SIZE);

    // Back and forth again: every picture comes from the pool, none is made.
    for (int trip = 0; trip < 2; ++trip) {
        for (const sf::FloatRect& r : {start, further}) {
            drawFrames(display, r, 40);
            EXPECT_EQ(registry.pictures().live(), made);
        }
    }
}

TEST_F(ChunkRegistryTest, ZoomedOutBeyondThePoolEveryVisibleChunkIsDrawn) {
    constexpr std::int32_t SIDE = 12; // 144 chunks, more than the pool holds
    fillArea(ORIGIN_CHUNK, SIDE);
    const sf::FloatRect wide(0, 0, SIDE * CHUNK_PIXELS, SIDE * CHUNK_PIXELS);
    const sf::Image frame = frameOf(display, wide);
    for (std::int32_t y = ORIGIN_CHUNK; y < ORIGIN_CHUNK + SIDE; ++y) {
        for (std::int32_t x = ORIGIN_CHUNK; x < ORIGIN_CHUNK + SIDE; ++x) {
            EXPECT_TRUE(chunkShown(frame, wide, x, y)) << x << "," << y;
        }
    }
    EXPECT_GT(registry.pictures().live(), ChunkRegistry::POOL_SIZE);

    // Zoomed in again, the pool gives back what it grew by, a few pictures per frame.
    const sf::FloatRect close(0, 0, WINDOW_SIDE, WINDOW_SIDE);
    drawFrames(display, close, 40);
    EXPECT_LE(registry.pictures().live(), ChunkRegistry::POOL_SIZE);
    EXPECT_TRUE(chunkShown(frameOf(display, close), close, ORIGIN_CHUNK + 1, ORIGIN_CHUNK + 1));
}

TEST_F(ChunkRegistryTest, APictureThatCannotBeMadeLeavesItsChunkUndrawnUntilALaterFrame) {
    bool outOfMemory = true;
    int attempts = 0;
    MapDisplay failing(table, [&]() -> std::unique_ptr<sf::RenderTexture> {
        ++attempts;
        return outOfMemory ? nullptr : PicturePool::createPicture();
    });
    failing.paintWith(gameResources());
    fillArea(ORIGIN_CHUNK, 2);
    const sf::FloatRect r(0, 0, 2 * CHUNK_PIXELS, 2 * CHUNK_PIXELS);

    for (int frame = 0; frame < 3; ++frame) {
        const sf::Image undrawn = frameOf(failing, r);
        EXPECT_FALSE(chunkShown(undrawn, r, ORIGIN_CHUNK, ORIGIN_CHUNK));
        EXPECT_FALSE(chunkShown(undrawn, r, ORIGIN_CHUNK + 1, ORIGIN_CHUNK + 1));
    }
    EXPECT_EQ(attempts, 3) << "one attempt per frame";
    EXPECT_EQ(failing.registry().picturedCount(), 0u);

    outOfMemory = false;
    const sf::Image drawn = frameOf(failing, r);
    for (std::int32_t y = ORIGIN_CHUNK; y < ORIGIN_CHUNK + 2; ++y) {
        for (std::int32_t x = ORIGIN_CHUNK; x < ORIGIN_CHUNK + 2; ++x) {
            EXPECT_TRUE(chunkShown(drawn, r, x, y)) << x << "," << y;
        }
    }
}

// The loading window covers the whole view and a margin beyond it, whatever its size, and never less
// than the window a 700x700 view always had.
TEST_F(ChunkRegistryTest, LoadingWindowFollowsTheViewsRectangle) {
    const float firstSquare = -static_cast<float>(WORLD_ORIGIN) * SQUARE_PIXELS;
    const float lastSquare = static_cast<float>(WORLD_SQUARES - 1 - WORLD_ORIGIN) * SQUARE_PIXELS;
    constexpr std::int32_t S = START_CHUNK;
    constexpr std::int32_t LAST = WORLD_CHUNKS - 1;
    const struct {
        sf::Vector2f centre;
        sf::Vector2f size;
        bool wide;
        ChunkRange window;
    } cases[] = {
        {{350, 350}, {700, 700}, false, {S - 4, S - 4, S + 3, S + 3}},
        {{350, 350}, {700, 700}, true, {S - 6, S - 6, S + 5, S + 5}},
        {{350, 350}, {0, 0}, false, {S - 4, S - 4, S + 3, S + 3}},
        {{350, 350}, {1920, 1080}, false, {S - 7, S - 5, S + 6, S + 4}},
        {{350, 350}, {1920, 1080}, true, {S - 7, S - 6, S + 6, S + 5}},
        {{350, 350}, {2048, 1152}, false, {S - 7, S - 5, S + 6, S + 4}},
        {{350, 350}, {2048, 2048}, false, {S - 7, S - 7, S + 6, S + 6}},
        {{350, 350}, {4000, 4000}, false, {S - 11, S - 11, S + 10, S + 10}},
        {{350, 350}, {700, 5000}, false, {S - 4, S - 13, S + 3, S + 12}},
        // Where the view meets the world's edges, positions outside it are left out.
        {{firstSquare, firstSquare}, {1920, 1080}, false, {0, 0, 6, 4}},
        {{firstSquare, 350}, {4000, 4000}, true, {0, S - 11, 10, S + 10}},
        {{lastSquare, lastSquare}, {1920, 1080}, false, {WORLD_CHUNKS - 7, WORLD_CHUNKS - 5, LAST, LAST}},
        {{lastSquare + 20 * CHUNK_PIXELS, 350},
         {700, 700},
         false,
         {WORLD_CHUNKS, S - 4, LAST, S + 3}}, // none
    };
    for (const auto& c : cases) {
        const ChunkRange window = ChunkTable::loadingWindow(c.centre, c.size, c.wide);
        EXPECT_EQ(std::make_tuple(window.left, window.top, window.right, window.bottom),
                  std::make_tuple(c.window.left, c.window.top, c.window.right, c.window.bottom))
            << c.centre.x << "," << c.centre.y << " " << c.size.x << "x" << c.size.y
            << (c.wide ? " wide" : "");
    }
    // chunksToLoad creates what the window of the followed view covers, row by row.
    view.setSize(1920, 1080);
    const std::vector<Chunk*> chunks = toLoad(false);
    ASSERT_EQ(chunks.size(), 14u * 10u);
    EXPECT_EQ(lowestCorner(chunks), sf::Vector2i(S - 7, S - 5));
    EXPECT_EQ(sf::Vector2i(chunks.back()->cx, chunks.back()->cy), sf::Vector2i(S + 6, S + 4));
}

// Wherever the centre lies in its chunk, the window holds every chunk under the view and under the
// margin beyond its edges.
TEST_F(ChunkRegistryTest, LoadingWindowHoldsTheViewAndItsMarginWhereverTheCentreLies) {
    const float margin = ChunkTable::LOADING_MARGIN_PIXELS;
    for (const sf::Vector2f size :
         {sf::Vector2f(700, 700), sf::Vector2f(1920, 1080), sf::Vector2f(2048, 1152), sf::Vector2f(1024, 512),
          sf::Vector2f(4000, 4000), sf::Vector2f(96, 3000)}) {
        for (float offset = 0.0f; offset < CHUNK_PIXELS; offset += 7.5f) {
            const sf::Vector2f centre(1024.0f + offset, -2048.0f + offset * 0.5f);
            const ChunkRange window = ChunkTable::loadingWindow(centre, size, false);
            const ChunkRange needed = ChunkRange::covering(
                sf::FloatRect(centre.x - size.x / 2 - margin, centre.y - size.y / 2 - margin,
                              size.x + 2 * margin, size.y + 2 * margin));
            EXPECT_TRUE(window.contains(needed.left, needed.top) &&
                        window.contains(needed.right, needed.bottom))
                << size.x << "x" << size.y << " centre " << centre.x << "," << centre.y;
        }
    }
}

// The pool grows with the view: a wide view keeps its ring of pictures painted ahead, as a small one
// does, instead of giving them back every frame.
TEST_F(ChunkRegistryTest, AWideViewKeepsItsRingOfPicturesPaintedAhead) {
    constexpr std::int32_t SIDE = 14;
    fillArea(ORIGIN_CHUNK, SIDE);
    const sf::FloatRect wide(2 * CHUNK_PIXELS + 8, 2 * CHUNK_PIXELS + 8, 2040, 2040); // chunks 2..10
    drawFrames(display, wide, 60);
    EXPECT_EQ(registry.pictures().size(), 13u * 13u) << "up to 9 chunks across and two rings each way";
    EXPECT_EQ(registry.picturedCount(), 11u * 11u) << "the visible chunks and one ring around them";
    const std::size_t made = registry.pictures().live();
    drawFrames(display, wide, 20);
    EXPECT_EQ(registry.pictures().live(), made) << "no picture made again";
    const struct {
        sf::Vector2f size;
        std::size_t pool;
    } sizes[] = {
        {{700, 700}, 64}, {{0, 0}, 64}, {{1920, 1080}, 130}, {{2048, 2048}, 169}, {{4000, 4000}, 441}};
    for (const auto& s : sizes) {
        EXPECT_EQ(ChunkRegistry::poolSizeFor(s.size), s.pool) << s.size.x << "x" << s.size.y;
    }
}

} // namespace trevalon
