// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/View.hpp>

#include "data/GameData.hpp"
#include "entities/Player.hpp"
#include "entities/Tree.hpp"
#include "rules/PlayerCommands.hpp"
#include "support/GameResources.hpp"
#include "support/ManualClock.hpp"
#include "view/FollowedView.hpp"
#include "view/MapDisplay.hpp"
#include "world/Chunk.hpp"
#include "world/CompactChunk.hpp"
#include "world/MemoryStorage.hpp"
#include "world/World.hpp"

namespace trevalon {

namespace {

// A seed whose starting area holds every kind of terrain, trees and walls hiding walls behind them.
constexpr std::int32_t SEED = 1;
// The slot the player builds from, filled alike in every World.
constexpr int LOG_SLOT = 4;
// Ticks a loading chunk takes to get all its squares.
constexpr int CHUNK_LOADING_TICKS = SQUARES_PER_CHUNK / World::SQUARES_PER_TICK;

// World pixel of a position in squares.
sf::Vector2f pixelOf(const sf::Vector2<double>& position) {
    return {static_cast<float>(position.x - WORLD_ORIGIN) * SQUARE_PIXELS,
            static_cast<float>(position.y - WORLD_ORIGIN) * SQUARE_PIXELS};
}

// The world pixels a square covers.
sf::FloatRect pixelsOf(const Square& square) {
    const sf::Vector2f corner = pixelOf(sf::Vector2<double>(square.x, square.y));
    return {corner, sf::Vector2f(SQUARE_PIXELS, SQUARE_PIXELS)};
}

// The world pixels a view shows.
sf::FloatRect shownBy(const sf::View& view) {
    const sf::Vector2f centre = view.getCenter();
    const sf::Vector2f size = view.getSize();
    return {centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, size.x, size.y};
}

// A kept world's storage in memory that also keeps every save as it was handed over.
class RecordingStorage : public MemoryStorage {
public:
    explicit RecordingStorage(std::int32_t seed) : MemoryStorage(seed) {}

    void save(WorldSave batch) override {
        saves.push_back(batch);
        MemoryStorage::save(std::move(batch));
    }

    std::vector<WorldSave> saves;
};

// Where two pictures of one size differ: their number and the first; empty when they are the same.
std::string pixelDifferences(const sf::Image& expected, const sf::Image& actual) {
    if (expected.getSize() != actual.getSize()) {
        return "pictures of different sizes";
    }
    std::ostringstream out;
    int count = 0;
    for (unsigned y = 0; y < expected.getSize().y; ++y) {
        for (unsigned x = 0; x < expected.getSize().x; ++x) {
            const sf::Color a = expected.getPixel(x, y);
            const sf::Color b = actual.getPixel(x, y);
            if (a != b && ++count == 1) {
                out << "first at (" << x << ", " << y << "): " << int(b.r) << "," << int(b.g) << ","
                    << int(b.b) << "," << int(b.a) << " instead of " << int(a.r) << "," << int(a.g) << ","
                    << int(a.b) << "," << int(a.a) << "; ";
            }
        }
    }
    if (count > 0) {
        out << count << " pixels differ";
    }
    return out.str();
}

// Where two lists of saves differ, save by save; empty when every byte is the same.
std::string saveDifferences(const std::vector<WorldSave>& expected, const std::vector<WorldSave>& actual) {
    std::ostringstream out;
    if (expected.size() != actual.size()) {
        out << actual.size() << " saves instead of " << expected.size() << "; ";
    }
    for (std::size_t n = 0; n < std::min(expected.size(), actual.size()); ++n) {
        const WorldSave& a = expected[n];
        const WorldSave& b = actual[n];
        if (a.forgetChunks != b.forgetChunks) {
            out << "save " << n << " forgets otherwise; ";
        }
        if (a.player != b.player) {
            out << "save " << n << " holds another player record; ";
        }
        for (const auto& [at, record] : a.chunks) {
            const auto found = b.chunks.find(at);
            if (found == b.chunks.end()) {
                out << "save " << n << " lacks chunk (" << at.x << ", " << at.y << "); ";
            } else if (found->second != record) {
                out << "save " << n << " holds another record of chunk (" << at.x << ", " << at.y << "); ";
            }
        }
        for (const auto& [at, record] : b.chunks) {
            if (a.chunks.count(at) == 0) {
                out << "save " << n << " holds chunk (" << at.x << ", " << at.y << ") too; ";
            }
        }
    }
    return out.str();
}

// A display of a World and the picture it draws into, as the game's window holds them.
class Screen {
public:
    // A new display of world, painting with the game's pictures.
    void show(const World& world) {
        display = std::make_unique<MapDisplay>(world);
        display->paintWith(gameResources());
    }
    void drop() { display.reset(); }
    MapDisplay* shown() const { return display.get(); }

    // A frame of the map around view, as the window draws it; nothing while no display is shown.
    void draw(const sf::View& view) {
        if (display == nullptr) {
            return;
        }
        if (target.getSize().x == 0) {
            ASSERT_TRUE(target.create(WINDOW_SIDE, WINDOW_SIDE));
        }
        target.setView(view);
        target.clear(sf::Color::Black);
        display->drawMap(target, shownBy(view));
        target.display();
    }
    // What the last frame showed.
    sf::Image lastFrame() const { return target.getTexture().copyToImage(); }

private:
    std::unique_ptr<MapDisplay> display;
    sf::RenderTexture target;
};

// One World as a game plays it, with the screens that show it (none for a World nobody looks at).
struct Game {
    Game(std::unique_ptr<World> played, std::vector<Screen*> shownOn)
        : world(std::move(played)), screens(std::move(shownOn)) {}

    std::unique_ptr<World> world;
    std::vector<Screen*> screens;
    GridPoint hoveredAt;
    bool hovering = false;

    Square* square(GridPoint at) const { return world->getGrid().findSquare(at.x, at.y); }
    const std::vector<WorldSave>& saves() const {
        return dynamic_cast<const RecordingStorage&>(*world->storage()).saves;
    }
    // What follows every change the player's actions make to a square: the World looks at it (and
    // publishes it for the displays to paint again).
    void repaint(Square* target) { world->lookAt(target); }
    // The pointer's mark, which the actions hand to the pictures on every pass.
    void showMark() const {
        for (Screen* screen : screens) {
            if (screen->shown() != nullptr && hovering) {
                screen->shown()->registry().showHover(hoveredAt);
            }
        }
    }
};

// Something the player does, carried out alike on every game.
using Action = std::function<void(Game&)>;

// The pointer comes onto a square: the last one loses its mark, the new one takes it.
Action hover(GridPoint at) {
    return [at](Game& game) {
        if (game.hovering) {
            if (Square* last = game.square(game.hoveredAt)) {
                game.repaint(last);
            }
        }
        Square* square = game.square(at);
        ASSERT_NE(square, nullptr);
        game.repaint(square);
        game.hoveredAt = at;
        game.hovering = true;
    };
}

Action breakTop(GridPoint at) {
    return [at](Game& game) {
        Square* square = game.square(at);
        EXPECT_EQ(PlayerCommands(*game.world).breakTop(square), Outcome::Done) << at.x << "," << at.y;
        game.repaint(square);
    };
}

Action placeLogs(GridPoint at) {
    return [at](Game& game) {
        Square* square = game.square(at);
        EXPECT_EQ(PlayerCommands(*game.world).place(square, LOG_SLOT), Outcome::Done) << at.x << "," << at.y;
        game.repaint(square);
    };
}

Action turn(GridPoint at) {
    return [at](Game& game) {
        Square* square = game.square(at);
        EXPECT_EQ(PlayerCommands(*game.world).turn(square, true), Outcome::Done) << at.x << "," << at.y;
        game.repaint(square);
    };
}

Action strike(sf::Vector2f point) {
    return [point](Game& game) {
        EXPECT_EQ(PlayerCommands(*game.world).strike(point.x, point.y), Outcome::Done);
    };
}

bool reachable(const Square& square) {
    const int mask = square.top()->solidNeighbourMask();
    const bool cornerOnly = mask == 254 || mask == 251 || mask == 239 || mask == 191;
    return !square.top()->isHidden() && !cornerOnly;
}

// A wall the player can break with a wall behind it that was never seen: breaking it exposes that one.
bool wallBeforeHiddenWall(const World& world, const Square& square) {
    if (square.top()->getType() != BlockType::Stone || !reachable(square)) {
        return false;
    }
    for (std::int32_t dy = -1; dy <= 1; ++dy) {
        for (std::int32_t dx = -1; dx <= 1; ++dx) {
            const Square* next = world.getGrid().findSquare(square.x + dx, square.y + dy);
            if (next != nullptr && next->top()->isSolid() && next->top()->isHidden()) {
                return true;
            }
        }
    }
    return false;
}

bool openGrass(const Square& square) {
    return square.top()->getType() == BlockType::Empty && square.floor()->getType() == BlockType::Grass;
}

bool sticks(const Square& square) {
    return square.top()->getType() == BlockType::SticksOnGround;
}

// Everywhere, for squares that need not show in a frame.
const sf::FloatRect ANYWHERE(-1.0e9f, -1.0e9f, 2.0e9f, 2.0e9f);

// The first square, in the order the World made them, that lies inside the first of the areas that
// holds one, belongs to a chunk held now that is complete (or loading, as asked) and that wanted
// accepts; the other Worlds find it by its place.
GridPoint findSquare(const World& world, const std::vector<sf::FloatRect>& areas, bool loading,
                     const std::function<bool(const Square&)>& wanted) {
    for (const sf::FloatRect& area : areas) {
        for (const auto& square : world.getGrid().allSquares()) {
            const Chunk* chunk = world.chunks().findChunk(square->chunk().x, square->chunk().y);
            const sf::FloatRect pixels = pixelsOf(*square);
            if (chunk != nullptr && chunk->isComplete() != loading &&
                area.contains(pixels.left, pixels.top) && wanted(*square)) {
                return {square->x, square->y};
            }
        }
    }
    ADD_FAILURE() << "the seed should offer such a square there";
    return {};
}

// A world pixel on a tree inside area that no other entity covers, so that a strike there reaches
// that tree in every World, whatever the order of their entities; of those, the first by place.
sf::Vector2f lonelyTreePoint(const World& world, const sf::FloatRect& area) {
    std::map<GridPoint, sf::Vector2f> lonely;
    for (const auto& [address, entity] : world.getEntities()) {
        const auto* tree = dynamic_cast<const Tree*>(address);
        if (tree == nullptr) {
            continue;
        }
        const sf::Vector2f point = pixelOf(entity->getPosition() + sf::Vector2<double>(0.5, 0.5));
        const auto covers = [&](const auto& other) {
            return other.first != address && other.second->contains(point.x, point.y);
        };
        if (area.contains(point) && entity->contains(point.x, point.y) &&
            std::none_of(world.getEntities().begin(), world.getEntities().end(), covers)) {
            lonely.emplace(tree->groundSquare(), point);
        }
    }
    if (lonely.empty()) {
        ADD_FAILURE() << "the seed should grow a tree standing alone there";
        return {};
    }
    return lonely.begin()->second;
}

// Where the tops of two Worlds' squares differ in being revealed, or one holds a square the other
// does not: the first few and their number; empty when they agree.
std::string revealDifferences(const World& expected, const World& actual) {
    // Twins make their squares in the same order: the common case is told square by square.
    const auto& expectedSquares = expected.getGrid().allSquares();
    const auto& actualSquares = actual.getGrid().allSquares();
    if (expectedSquares.size() == actualSquares.size() &&
        std::equal(expectedSquares.begin(), expectedSquares.end(), actualSquares.begin(),
                   [](const auto& a, const auto& b) {
                       return a->x == b->x && a->y == b->y &&
                              a->top()->isRevealed() == b->top()->isRevealed();
                   })) {
        return "";
    }
    std::map<GridPoint, bool> revealed;
    for (const auto& square : expected.getGrid().allSquares()) {
        revealed[GridPoint{square->x, square->y}] = square->top()->isRevealed();
    }
    std::ostringstream out;
    int count = 0;
    const auto note = [&](GridPoint at, const char* what) {
        if (++count <= 5) {
            out << "(" << at.x << ", " << at.y << ") " << what << "; ";
        }
    };
    for (const auto& square : actual.getGrid().allSquares()) {
        const GridPoint at{square->x, square->y};
        const auto found = revealed.find(at);
        if (found == revealed.end()) {
            note(at, "extra");
            continue;
        }
        if (found->second != square->top()->isRevealed()) {
            note(at, square->top()->isRevealed() ? "revealed" : "not revealed");
        }
        revealed.erase(found);
    }
    for (const auto& [at, flag] : revealed) {
        note(at, "missing");
    }
    if (count > 0) {
        out << count << " squares differ";
    }
    return out.str();
}

// The records every complete chunk of the World would be kept as, by place.
std::map<GridPoint, std::vector<std::uint8_t>> chunkRecords(const World& world) {
    std::map<GridPoint, std::vector<std::uint8_t>> records;
    for (const auto& chunk : world.chunks().chunks()) {
        if (chunk->isComplete()) {
            const std::vector<const Tree*> trees(chunk->trees().begin(), chunk->trees().end());
            records[GridPoint{chunk->cx, chunk->cy}] =
                CompactChunk(world.getGrid(), chunk->cx, chunk->cy, trees).plainRecord();
        }
    }
    return records;
}

class MapDisplayTest : public testing::Test {
protected:
    // A new kept World of SEED around the view, over a storage that keeps what it is handed, its
    // player holding logs to build with.
    std::unique_ptr<World> keptWorld() {
        const Resources& resources = gameResources();
        testing::internal::CaptureStdout();
        auto world =
            std::make_unique<World>(resources, focus, std::make_unique<RecordingStorage>(SEED), clock);
        testing::internal::GetCapturedStdout();
        world->getPlayer()->changeInventory()[LOG_SLOT] = ItemStack{ItemId::Logs, 20};
        return world;
    }

    // One pass of the game's loop for every game: the player's actions on each, then what the test
    // does once they are done (a view moved, a display made), a tick of the clock, every World's
    // update and a frame from every display shown. With framesBeforeUpdate, the displays draw a frame
    // after the actions too, before the update follows them up.
    void pass(const std::vector<Game*>& games, const Action& act = {},
              const std::function<void()>& afterActions = {}) {
        if (act) {
            for (Game* game : games) {
                act(*game);
            }
        }
        if (afterActions) {
            afterActions();
        }
        for (Game* game : games) {
            game->showMark();
        }
        if (framesBeforeUpdate) {
            draw(games);
            if (afterFrame) {
                afterFrame("after the player's actions");
            }
        }
        clock.advance(World::TICK_PERIOD_NS);
        for (Game* game : games) {
            game->world->update();
        }
        draw(games);
        if (afterFrame) {
            afterFrame("after an update");
        }
    }
    void passes(const std::vector<Game*>& games, int count) {
        for (int n = 0; n < count; ++n) {
            pass(games);
        }
    }
    // The player walks by (dx, dy) world pixels in steps of at most a quarter chunk, a pass each, and
    // the view follows it as the window's does.
    void walk(const std::vector<Game*>& games, float dx, float dy) {
        const int steps = static_cast<int>(std::max(std::abs(dx), std::abs(dy)) / (CHUNK_PIXELS / 4)) + 1;
        for (int step = 0; step < steps; ++step) {
            view.move(dx / static_cast<float>(steps), dy / static_cast<float>(steps));
            const sf::Vector2f centre = view.getCenter();
            const double x = static_cast<double>(centre.x) / SQUARE_PIXELS + WORLD_ORIGIN;
            const double y = static_cast<double>(centre.y) / SQUARE_PIXELS + WORLD_ORIGIN;
            pass(games,
                 [&](Game& game) { game.world->getPlayer()->placeAt(x, y, dx < 0.0f ? 180.0f : 0.0f); });
        }
    }
    void draw(const std::vector<Game*>& games) {
        for (Game* game : games) {
            for (Screen* screen : game->screens) {
                screen->draw(view);
            }
        }
    }
    // The view's rectangle, shrunk by a margin of whole squares: what every frame shows fully.
    sf::FloatRect inView() const {
        const sf::FloatRect shown = shownBy(view);
        const float margin = 2 * SQUARE_PIXELS;
        return {shown.left + margin, shown.top + margin, shown.width - 2 * margin, shown.height - 2 * margin};
    }
    // How many chunks of the game's World are loading.
    static int loading(const Game& game) { return game.world->chunks().chunksLoading(); }

    ManualClock clock;
    // The window's default view: centred on (350, 350).
    sf::View view{sf::FloatRect(0, 0, WINDOW_SIDE, WINDOW_SIDE)};
    FollowedView focus{view};
    bool framesBeforeUpdate = false;
    std::function<void(const char* moment)> afterFrame;
};

} // namespace

// The display is the World's picture and nothing more: dropped in the middle of a game and made
// again, it draws what a display that was never dropped draws, and the World goes on, and is saved,
// as a World whose display stayed.
TEST_F(MapDisplayTest, ADisplayDroppedMidGameAndMadeAgainChangesNothing) {
    // Two displays of one World, one of them dropped and made again, and a twin World of the same
    // seed, played alike, whose display stays all along.
    Screen stays;
    Screen dropped;
    Screen twinScreen;
    Game game{keptWorld(), {&stays, &dropped}};
    Game twin{keptWorld(), {&twinScreen}};
    stays.show(*game.world);
    dropped.show(*game.world);
    twinScreen.show(*twin.world);
    const std::vector<Game*> games = {&game, &twin};
    const auto sameFrames = [&](const std::string& when) {
        ASSERT_NE(dropped.shown(), nullptr);
        EXPECT_EQ(pixelDifferences(stays.lastFrame(), dropped.lastFrame()), "") << when;
    };
    const auto breakableWall = [&](const Square& square) {
        return wallBeforeHiddenWall(*game.world, square);
    };

    // The player changes squares around the start: a mark under the pointer, a wall broken that
    // exposes another, logs built, sticks turned and a tree felled, whose sticks fall at the next tick.
    passes(games, 2);
    pass(games, hover(findSquare(*game.world, {inView()}, false, openGrass)));
    pass(games, breakTop(findSquare(*game.world, {inView()}, false, breakableWall)));
    pass(games, placeLogs(findSquare(*game.world, {inView()}, false, openGrass)));
    pass(games, turn(findSquare(*game.world, {inView()}, false, sticks)));
    const sf::Vector2f tree = lonelyTreePoint(*game.world, inView());
    for (int blow = 0; blow < Tree::FULL_HEALTH / PlayerCommands::STRIKE_DAMAGE; ++blow) {
        pass(games, strike(tree));
    }
    passes(games, 2);
    sameFrames("after the first changes");

    // The player walks west among the walls, the view with it, far enough for a new column of chunks,
    // which loads over the next ticks.
    walk(games, -4.0f * CHUNK_PIXELS, 0.5f * CHUNK_PIXELS);
    passes(games, CHUNK_LOADING_TICKS / 4);
    ASSERT_GT(loading(game), 0) << "chunks load when the display goes";
    sameFrames("before the drop");

    // Dropped and made again at once: the next frame is the one before.
    const sf::Image before = stays.lastFrame();
    dropped.drop();
    dropped.show(*game.world);
    draw(games);
    EXPECT_EQ(pixelDifferences(before, dropped.lastFrame()), "") << "made again at once";

    // Dropped for a while, in which the player builds on a loading chunk and chunks load; made again
    // between a wall broken and the update that follows it up. Saves come before, during and after.
    for (const int round : {0, 1}) {
        const std::string when = ", round " + std::to_string(round);
        game.world->save();
        twin.world->save();
        dropped.drop();
        pass(games, placeLogs(findSquare(*game.world, {ANYWHERE}, true, openGrass)));
        passes(games, CHUNK_LOADING_TICKS / 4);
        const GridPoint wall = findSquare(*game.world, {inView(), ANYWHERE}, false, breakableWall);
        pass(games, breakTop(wall), [&] { dropped.show(*game.world); });
        sameFrames("made again after a while" + when);
        pass(games, hover(wall));
        sameFrames("the frame after" + when);
        walk(games, CHUNK_PIXELS, 0.0f);
        sameFrames("after a walk back" + when);
    }
    for (int tick = 0; tick < CHUNK_LOADING_TICKS && loading(game) > 0; ++tick) {
        pass(games);
    }
    ASSERT_EQ(loading(game), 0);
    sameFrames("once every chunk is whole");

    // Saved as the twin is saved, byte for byte: the chunks and the player.
    game.world->save();
    twin.world->save();
    ASSERT_EQ(game.saves().size(), 3u);
    ASSERT_FALSE(game.saves().back().chunks.empty()) << "the player's changes are saved";
    EXPECT_EQ(saveDifferences(twin.saves(), game.saves()), "");
    EXPECT_EQ(revealDifferences(*twin.world, *game.world), "");
}

// Drawing only reads the World: a World drawn at every pass, even between the player's actions and
// the update that follows them up, reveals exactly the walls that a twin nobody ever draws reveals,
// and keeps exactly the same records, while chunks load around a moving view and once they are whole.
TEST_F(MapDisplayTest, DrawingChangesNothingInTheWorld) {
    Screen screen;
    bool differed = false;
    Game drawn{keptWorld(), {&screen}};
    Game unseen{keptWorld(), {}};
    screen.show(*drawn.world);
    const std::vector<Game*> games = {&drawn, &unseen};
    const auto expectSame = [&](const std::string& when) {
        EXPECT_EQ(revealDifferences(*unseen.world, *drawn.world), "") << when;
    };
    const auto expectSameRecords = [&](const std::string& when) {
        expectSame(when);
        EXPECT_TRUE(chunkRecords(*unseen.world) == chunkRecords(*drawn.world)) << when;
        drawn.world->save();
        unseen.world->save();
        EXPECT_EQ(saveDifferences(unseen.saves(), drawn.saves()), "") << when;
    };
    // Every frame is followed by a look at both Worlds; a frame after which they come to differ is
    // told, not every one of those that follow it while they still do.
    framesBeforeUpdate = true;
    int frames = 0;
    afterFrame = [&](const char* moment) {
        ++frames;
        const std::string differences = revealDifferences(*unseen.world, *drawn.world);
        if (!differences.empty() && !differed) {
            ADD_FAILURE() << "frame " << frames << ", " << moment << ": " << differences;
        }
        differed = !differences.empty();
    };
    const auto breakableWall = [&](const Square& square) {
        return wallBeforeHiddenWall(*drawn.world, square);
    };

    // A first frame before the first update: the edges of the first chunks still wait for their look.
    draw(games);
    expectSameRecords("the first frame, before any update");

    pass(games, hover(findSquare(*drawn.world, {inView()}, false, openGrass)));
    pass(games, breakTop(findSquare(*drawn.world, {inView()}, false, breakableWall)));
    const sf::Vector2f tree = lonelyTreePoint(*drawn.world, inView());
    for (int blow = 0; blow < Tree::FULL_HEALTH / PlayerCommands::STRIKE_DAMAGE; ++blow) {
        pass(games, strike(tree));
    }
    passes(games, 2);
    expectSameRecords("after the first changes");

    // A wall is broken in a chunk ahead that has no picture yet, and the view jumps there before the
    // update: the frame after the actions paints it while the walls it exposed wait for their look.
    const float jump = -2.0f * CHUNK_PIXELS;
    const sf::FloatRect ahead(inView().left + jump, inView().top, inView().width, inView().height);
    const auto unpicturedWall = [&](const Square& square) {
        const Chunk* chunk = drawn.world->chunks().findChunk(square.chunk().x, square.chunk().y);
        return breakableWall(square) && screen.shown()->registry().pictureOf(*chunk) == nullptr;
    };
    pass(games, breakTop(findSquare(*drawn.world, {ahead}, false, unpicturedWall)),
         [&] { view.move(jump, 0.0f); });

    // The player walks on west until a new column of chunks loads, and builds on one of them.
    walk(games, -2.0f * CHUNK_PIXELS, 0.5f * CHUNK_PIXELS);
    passes(games, CHUNK_LOADING_TICKS / 3);
    ASSERT_GT(loading(drawn), 0);
    pass(games, placeLogs(findSquare(*drawn.world, {ANYWHERE}, true, openGrass)));
    passes(games, CHUNK_LOADING_TICKS / 3);
    ASSERT_GT(loading(drawn), 0);
    expectSameRecords("while chunks load");

    for (int tick = 0; tick < CHUNK_LOADING_TICKS && loading(drawn) > 0; ++tick) {
        pass(games);
    }
    ASSERT_EQ(loading(drawn), 0);
    pass(games, breakTop(findSquare(*drawn.world, {inView(), ANYWHERE}, false, breakableWall)));
    passes(games, 2);
    expectSameRecords("once the chunks are whole");
    EXPECT_FALSE(drawn.saves().back().chunks.empty()) << "the player's changes are saved";
}

} // namespace trevalon
