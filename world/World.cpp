// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "world/World.hpp"

#include <algorithm>
#include <iostream>
#include <optional>
#include <utility>

#include "data/Resources.hpp"
#include "entities/Player.hpp"
#include "entities/Tree.hpp"
#include "world/Chunk.hpp"
#include "world/CompactChunk.hpp"
#include "world/MapDisplay.hpp"
#include "world/PlayerRecord.hpp"
#include "world/RecordPacker.hpp"

namespace {

constexpr int ROTATIONS = 4;
constexpr double SQUARE_PIXELS_D = SQUARE_PIXELS;

// Top and floor block types of each terrain kind, indexed by TerrainKind.
struct KindBlocks {
    int top;
    int floor;
};
constexpr KindBlocks KIND_BLOCKS[] = {
    {BlockType::Empty, BlockType::Grass},          // PlainGrass
    {BlockType::Empty, BlockType::Grass},          // GrassWithTree
    {BlockType::SticksOnGround, BlockType::Grass}, // GrassWithSticks
    {BlockType::Empty, BlockType::Sand},           // Sand
    {BlockType::Empty, BlockType::Water},          // Water
    {BlockType::Stone, BlockType::Stone},          // StoneWall
    {BlockType::Empty, BlockType::Stone},          // StoneFloor
};

bool squareInWorld(std::int32_t sx, std::int32_t sy) {
    return sx >= 0 && sx < WORLD_SQUARES && sy >= 0 && sy < WORLD_SQUARES;
}

// The square column or row under a world pixel; none for pixels no square can lie under (a view of
// zero size maps the pointer to infinity or NaN, which must not reach the integer conversion).
std::optional<std::int32_t> squareUnder(float pixel) {
    const double square = static_cast<double>(pixel) / SQUARE_PIXELS_D + WORLD_ORIGIN;
    if (!(square > -1.0 && square < static_cast<double>(WORLD_SQUARES))) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(square);
}

} // namespace

World::World(const Resources& store, MapDisplay& mapDisplay)
    : resources(&store), draws(generator.getSeed()), grid(store, draws), clock(&TimeSource::monotonic()),
      tickTimer(TICK_PERIOD_NS, TimeSource::monotonic()), display(&mapDisplay),
      saveTimer(SAVE_PERIOD_NS, TimeSource::monotonic()) {
    build();
}

World::World(const Resources& store, MapDisplay& mapDisplay, std::int32_t seed, const TimeSource& time)
    : resources(&store), generator(seed), draws(generator.getSeed()), grid(store, draws), clock(&time),
      tickTimer(TICK_PERIOD_NS, time), display(&mapDisplay), saveTimer(SAVE_PERIOD_NS, time) {
    build();
}

World::World(const Resources& store, MapDisplay& mapDisplay, std::unique_ptr<WorldStorage> storage,
             const TimeSource& time)
    : resources(&store), generator(storage->seed()), draws(generator.getSeed()), grid(store, draws),
      clock(&time), tickTimer(TICK_PERIOD_NS, time), display(&mapDisplay), kept(std::move(storage)),
      saveTimer(SAVE_PERIOD_NS, time) {
    for (const GridPoint& at : kept->keptChunks()) {
        stored.insert(at);
    }
    build();
    saveTimer.restart();
}

World::~World() {
    // The display outlives the World: it must not keep pointers to our entities or squares.
    display->clearDisplay();
}

void World::build() {
    packer = std::make_unique<RecordPacker>();
    display->paintWith(*resources);
    tickTimer.restart();
    const std::vector<Square*> plainGrass = fillWideArea();
    const std::optional<PlayerRecord> record = keptPlayerRecord();
    if (record && record->placementSound()) {
        placeKeptPlayer(*record);
    } else {
        placePlayer(plainGrass);
    }
    if (record) {
        // Sound slots are kept even when the place is not: nothing that can be kept is lost.
        player->changeInventory() = InventoryState(record->slots, record->selected);
    }
}

std::vector<Square*> World::fillWideArea() {
    std::vector<Square*> plainGrass;
    for (Chunk* chunk : display->registry().chunksToLoad(true)) {
        if (awaitsRecord(*chunk)) {
            continue;
        }
        for (int i = 0; i < SQUARES_PER_CHUNK; ++i) {
            if (Square* square = generateNextSquare(chunk)) {
                plainGrass.push_back(square);
            }
        }
    }
    if (!asked.empty()) {
        // The first frame shows the kept chunks as they were left, not the seed's terrain.
        kept->settle();
        takeArrivedRecords();
        // Those whose record could not be read are made from the seed, as the others were.
        for (Chunk* chunk : display->registry().chunksToLoad(false)) {
            for (int i = 0; i < SQUARES_PER_CHUNK && !awaitsRecord(*chunk); ++i) {
                generateNextSquare(chunk);
            }
        }
    }
    return plainGrass;
}

std::optional<PlayerRecord> World::keptPlayerRecord() const {
    if (kept == nullptr) {
        return std::nullopt;
    }
    const std::vector<std::uint8_t> bytes = kept->keptPlayer();
    std::optional<PlayerRecord> record = PlayerRecord::decode(bytes);
    if (!record && !bytes.empty()) {
        std::cerr << "trevalon: " << kept->name()
                  << ": the player's record cannot be read; the player starts afresh\n";
    } else if (record && !record->placementSound()) {
        std::cerr
            << "trevalon: " << kept->name()
            << ": the player's place cannot be used; the player starts on the start square with its slots\n";
    }
    return record;
}

void World::placeKeptPlayer(const PlayerRecord& record) {
    auto created = std::make_unique<Player>(&grid, resources->frameCount(Player::PICTURE_KEY),
                                            static_cast<int>(record.x), static_cast<int>(record.y), *clock);
    created->placeAt(record.x, record.y, record.facing);
    player = created.get();
    adopt(std::move(created));
    std::cout << "\nPlayer back at square pos :\n"
              << "x : " << static_cast<std::int32_t>(record.x)
              << " | y : " << static_cast<std::int32_t>(record.y) << "\n";
}

bool World::awaitsRecord(Chunk& chunk) {
    const GridPoint at{chunk.cx, chunk.cy};
    if (kept == nullptr || !chunk.squares.empty() || stored.count(at) == 0) {
        return false;
    }
    if (asked.insert(at).second) {
        kept->ask(at);
    }
    return true;
}

void World::takeArrivedRecords() {
    for (const auto& [at, record] : kept->takeArrived()) {
        asked.erase(at);
        Chunk* chunk = display->registry().findChunk(at.x, at.y);
        if (chunk == nullptr || !chunk->squares.empty() || stored.count(at) == 0) {
            continue; // gone, or rebuilt meanwhile: asked again when it comes back
        }
        stored.erase(at);
        if (!fillFromRecord(*chunk, record)) {
            std::cerr << "trevalon: " << kept->name() << ": the chunk at (" << at.x << ", " << at.y
                      << ") cannot be read; it is made again from the seed\n";
        }
    }
}

bool World::fillFromRecord(Chunk& chunk, const std::vector<std::uint8_t>& record) {
    const std::optional<CompactChunk> form = CompactChunk::fromRecord(record, chunk.cx, chunk.cy);
    if (!form) {
        return false;
    }
    std::vector<Tree*>& trees = treesByChunk[GridPoint{chunk.cx, chunk.cy}];
    for (std::unique_ptr<Tree>& tree : form->rebuildTrees(grid)) {
        trees.push_back(tree.get());
        adopt(std::move(tree));
    }
    for (Square* square : form->rebuildSquares(grid)) {
        chunk.addSquare(square);
    }
    changed.insert(GridPoint{chunk.cx, chunk.cy});
    unmarkPainted(chunk.renderRemainingSquares());
    return true;
}

void World::placePlayer(const std::vector<Square*>& candidates) {
    std::int32_t x = WORLD_ORIGIN;
    std::int32_t y = WORLD_ORIGIN;
    if (candidates.empty()) {
        std::cout << "\nUnable to find grass blocks !"
                  << "\n";
    } else {
        const Square& start = startSquare(candidates);
        x = start.x;
        y = start.y;
    }
    auto created = std::make_unique<Player>(&grid, resources->frameCount(Player::PICTURE_KEY), x, y, *clock);
    player = created.get();
    adopt(std::move(created));
    std::cout << "\nPlayer created at square pos :"
              << "\n";
    std::cout << "x : " << x << " | y : " << y << "\n";
}

const Square& World::startSquare(const std::vector<Square*>& candidates) const {
    const auto startDraw = [this](const Square* square) {
        return draws.draw(square->x, square->y, SquareDraws::Purpose::StartSquare);
    };
    return **std::min_element(candidates.begin(), candidates.end(),
                              [&](const Square* a, const Square* b) { return startDraw(a) < startDraw(b); });
}

Entity* World::adopt(std::unique_ptr<Entity> entity) {
    Entity* raw = entity.get();
    entities.emplace(raw, std::move(entity));
    display->drawSets().addEntity(raw);
    return raw;
}

Square* World::generateNextSquare(Chunk* chunk) {
    if (chunk == nullptr) {
        return nullptr;
    }
    const int n = static_cast<int>(chunk->squares.size());
    const std::int32_t sx = chunk->area.left + n % CHUNK_SQUARES;
    const std::int32_t sy = chunk->area.top + n / CHUNK_SQUARES;
    if (!squareInWorld(sx, sy) || n >= SQUARES_PER_CHUNK) {
        return nullptr;
    }
    Square* square = grid.insertSquare(std::make_unique<Square>(sx, sy));
    if (square == nullptr) {
        // Only a chunk created twice could meet an existing square; it keeps the one it has.
        return nullptr;
    }
    if (!chunk->addSquare(square)) {
        std::cout << "Error while placing square : "
                  << "\n";
        std::cout << "x : " << sx << " | y : " << sy << "\n"
                  << "\n"
                  << "\n";
    }
    const TerrainSample sample = generator.classify(sx, sy);
    fillSquare(square, sample);
    if (chunk->isComplete()) {
        unmarkPainted(chunk->renderRemainingSquares());
    }
    return sample.kind == TerrainKind::PlainGrass ? square : nullptr;
}

void World::unmarkPainted(const std::vector<Square*>& painted) {
    // Marks made before a painting are served by it.
    for (Square* square : painted) {
        grid.unmarkForRedraw(square);
    }
}

void World::fillSquare(Square* square, const TerrainSample& sample) {
    const KindBlocks& blocks = KIND_BLOCKS[static_cast<int>(sample.kind)];
    const int topRotation =
        sample.kind == TerrainKind::GrassWithSticks
            ? draws.pick(square->x, square->y, ROTATIONS, SquareDraws::Purpose::SticksTurn)
            : 0;
    grid.placeBlock(square, blocks.top, true, false, topRotation, {});

    std::vector<float> floorData;
    if (blocks.floor == BlockType::Grass) {
        floorData.push_back(static_cast<float>(sample.height));
    }
    grid.placeBlock(square, blocks.floor, false, false, 0, std::move(floorData));

    if (sample.kind == TerrainKind::GrassWithTree) {
        auto tree = std::make_unique<Tree>(&grid, square->x, square->y);
        treesByChunk[GridPoint{square->x / CHUNK_SQUARES, square->y / CHUNK_SQUARES}].push_back(tree.get());
        adopt(std::move(tree));
    }
}

void World::update() {
    if (tickTimer.expired()) {
        tickTimer.restart();
        if (kept != nullptr) {
            takeArrivedRecords();
        }
        for (Chunk* chunk : display->registry().chunksToLoad(false)) {
            if (comesBackKept(*chunk)) {
                continue;
            }
            for (int i = 0; i < SQUARES_PER_TICK; ++i) {
                generateNextSquare(chunk);
            }
            unmarkPainted(chunk->renderSettledRows());
        }
        tickEntities();
        ++ticks;
        releaseFarChunk();
    }
    display->registry().redrawSquares(grid.takeRedrawSet());
}

ChunkRange World::around(std::int32_t margin) const {
    const ChunkRange visible = ChunkRange::covering(display->registry().viewRect());
    return visible.grown(margin + visible.width() / 8);
}

void World::releaseFarChunk() {
    const ChunkRange near = around(LIVE_MARGIN);
    const ChunkRange loading = display->registry().loadingWindow();
    Chunk* farthest = nullptr;
    for (Chunk* chunk : display->registry().liveChunks()) {
        if (!chunk->isComplete()) {
            continue; // loading chunks stay
        }
        if (chunk->lastNearTick < 0 || near.contains(chunk->cx, chunk->cy) ||
            loading.contains(chunk->cx, chunk->cy)) {
            chunk->lastNearTick = ticks;
        } else if (farthest == nullptr && ticks - chunk->lastNearTick >= FAR_TICKS) {
            farthest = chunk;
        }
    }
    if (farthest != nullptr) {
        release(*farthest);
    }
}

void World::release(Chunk& chunk) {
    const GridPoint place{chunk.cx, chunk.cy};
    std::vector<Tree*> trees;
    const auto found = treesByChunk.find(place);
    if (found != treesByChunk.end()) {
        trees.swap(found->second);
        treesByChunk.erase(found);
    }
    if (changed.count(place) != 0) {
        // Written with the next save of a kept world; until then, and for good without one, here.
        offstage[place] =
            CompactChunk(grid, chunk.cx, chunk.cy, std::vector<const Tree*>(trees.begin(), trees.end()))
                .record(*packer);
        unsaved.erase(place);
        changed.erase(place); // its record stands for it until it is back
    }
    for (Tree* tree : trees) {
        display->drawSets().removeEntity(tree);
        entities.erase(tree);
    }
    grid.removeArea(chunk.area.left, chunk.area.top, CHUNK_SQUARES, CHUNK_SQUARES);
    display->registry().removeChunk(chunk);
}

bool World::comesBackKept(Chunk& chunk) {
    if (!chunk.squares.empty()) {
        return false;
    }
    const auto found = offstage.find(GridPoint{chunk.cx, chunk.cy});
    if (found == offstage.end()) {
        return awaitsRecord(chunk);
    }
    const bool filled = fillFromRecord(chunk, found->second);
    offstage.erase(found);
    return filled;
}

void World::tickEntities() {
    std::vector<Entity*> dead;
    for (const auto& [address, entity] : entities) {
        entity->tick();
        if (entity->isDead() && address != player) {
            dead.push_back(address);
        }
    }
    for (Entity* entity : dead) {
        if (const auto* tree = dynamic_cast<const Tree*>(entity)) {
            noteFelled(*tree);
            const GridPoint ground = tree->groundSquare();
            std::vector<Tree*>& trees =
                treesByChunk[GridPoint{ground.x / CHUNK_SQUARES, ground.y / CHUNK_SQUARES}];
            trees.erase(std::remove(trees.begin(), trees.end(), tree), trees.end());
        }
        display->drawSets().removeEntity(entity);
        entities.erase(entity);
    }
}

Entity* World::entityAt(float px, float py) const {
    for (const auto& [address, entity] : entities) {
        if (address != player && entity->contains(px, py)) {
            return address;
        }
    }
    return nullptr;
}

void World::strike(Entity& entity, int damage) {
    entity.hit(player, damage);
    if (const auto* tree = dynamic_cast<const Tree*>(&entity)) {
        noteChange(tree->groundSquare().x, tree->groundSquare().y);
    }
}

Placement World::setTopBlock(Square* square, int type, std::vector<float> data) {
    const BlockState before = square != nullptr ? square->top->state() : BlockState{};
    const Placement result = grid.placeBlock(square, type, true, true, 0, std::move(data));
    if (square != nullptr && square->top->state() != before) {
        noteChange(square->x, square->y);
    }
    return result;
}

Outcome World::rotateBlock(Square* square, bool forward) {
    if (square == nullptr) {
        return Outcome::Missed;
    }
    const BlockState top = square->top->state();
    const BlockState floor = square->floor->state();
    grid.rotateBlock(square, forward);
    if (square->top->state() == top && square->floor->state() == floor) {
        return Outcome::Refused;
    }
    noteChange(square->x, square->y);
    return Outcome::Done;
}

void World::noteChange(std::int32_t sx, std::int32_t sy) {
    // A block placed or broken may reveal the hidden walls next to it, in a neighbouring chunk too.
    for (std::int32_t y = sy - 1; y <= sy + 1; ++y) {
        for (std::int32_t x = sx - 1; x <= sx + 1; ++x) {
            const GridPoint at{x / CHUNK_SQUARES, y / CHUNK_SQUARES};
            changed.insert(at);
            unsaved.insert(at);
        }
    }
}

bool World::saveDue() const {
    return kept != nullptr && saveTimer.expired();
}

void World::save() {
    if (kept == nullptr) {
        return;
    }
    saveTimer.restart();
    WorldSave batch;
    batch.forgetChunks = std::exchange(forgetStored, false);
    for (auto& [at, record] : offstage) {
        batch.chunks[at] = std::move(record);
        stored.insert(at); // read back from storage when the view comes back
    }
    offstage.clear();
    for (auto it = unsaved.begin(); it != unsaved.end();) {
        std::vector<std::uint8_t> record = recordOf(*it);
        if (record.empty()) {
            ++it; // not whole in memory now: saved once it is
            continue;
        }
        batch.chunks.emplace(*it, std::move(record));
        it = unsaved.erase(it);
    }
    PlayerRecord me;
    me.x = player->getPosition().x;
    me.y = player->getPosition().y;
    me.facing = player->facing();
    me.slots = player->inventory().cells();
    me.selected = player->inventory().selected();
    batch.player = me.encode();
    kept->save(std::move(batch));
}

bool World::finishSaving() {
    return kept != nullptr && kept->finish();
}

std::vector<std::uint8_t> World::recordOf(const GridPoint& at) const {
    const Chunk* chunk = display->registry().findChunk(at.x, at.y);
    if (chunk == nullptr || !chunk->isComplete()) {
        return {};
    }
    std::vector<const Tree*> trees;
    const auto found = treesByChunk.find(at);
    if (found != treesByChunk.end()) {
        trees.assign(found->second.begin(), found->second.end());
    }
    return CompactChunk(grid, at.x, at.y, trees).record(*packer);
}

void World::noteFelled(const Tree& tree) {
    // Its sticks fall on the 3x3 squares centred on its own, and may reveal what lies next to them.
    const GridPoint ground = tree.groundSquare();
    for (std::int32_t y = ground.y - 1; y <= ground.y + 1; ++y) {
        for (std::int32_t x = ground.x - 1; x <= ground.x + 1; ++x) {
            noteChange(x, y);
        }
    }
}

Square* World::squareAt(float px, float py) const {
    const std::optional<std::int32_t> x = squareUnder(px);
    const std::optional<std::int32_t> y = squareUnder(py);
    return x && y ? grid.findSquare(*x, *y) : nullptr;
}

void World::regenerate() {
    // The map is the seed's again, in the storage too.
    changed.clear();
    unsaved.clear();
    offstage.clear();
    stored.clear();
    asked.clear();
    forgetStored = kept != nullptr;
    grid.clear();
    treesByChunk.clear();
    for (auto it = entities.begin(); it != entities.end();) {
        it = it->first == player ? std::next(it) : entities.erase(it);
    }
    display->clearDisplay();
    display->drawSets().addEntity(player);
    fillWideArea();
}
