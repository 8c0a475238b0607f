// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "world/World.hpp"

#include <iostream>
#include <optional>
#include <utility>

#include "data/TextureFrames.hpp"
#include "entities/Player.hpp"
#include "entities/Tree.hpp"
#include "world/Chunk.hpp"
#include "world/CompactChunk.hpp"
#include "world/MemoryStorage.hpp"
#include "world/PlayerRecord.hpp"
#include "world/RecordPacker.hpp"

namespace trevalon {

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
    // Written as a negated whole so that NaN, which fails both comparisons, ends up here as well.
    if (!(square > -1.0 && square < static_cast<double>(WORLD_SQUARES))) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(square);
}

// Where a view centred on a position in squares has its centre, in world pixels: the offset is exact
// in double, the result rounded to float before scaling, as the window's camera centres it.
sf::Vector2f viewCentreOn(double squareX, double squareY) {
    return {static_cast<float>(squareX - WORLD_ORIGIN) * static_cast<float>(SQUARE_PIXELS),
            static_cast<float>(squareY - WORLD_ORIGIN) * static_cast<float>(SQUARE_PIXELS)};
}

} // namespace

World::World(const TextureFrames& store, const ViewFocus& followed)
    : frames(&store), draws(generator.getSeed()), grid(store, draws), clock(&TimeSource::monotonic()),
      tickTimer(TICK_PERIOD_NS, TimeSource::monotonic()), focus(&followed),
      records(std::make_unique<MemoryStorage>(generator.getSeed())),
      saveTimer(SAVE_PERIOD_NS, TimeSource::monotonic()) {
    build();
}

World::World(const TextureFrames& store, const ViewFocus& followed, std::int32_t seed, const TimeSource& time)
    : frames(&store), generator(seed), draws(generator.getSeed()), grid(store, draws), clock(&time),
      tickTimer(TICK_PERIOD_NS, time), focus(&followed), records(std::make_unique<MemoryStorage>(seed)),
      saveTimer(SAVE_PERIOD_NS, time) {
    build();
}

World::World(const TextureFrames& store, const ViewFocus& followed, std::unique_ptr<WorldStorage> storage,
             const TimeSource& time)
    : frames(&store), generator(storage->seed()), draws(generator.getSeed()), grid(store, draws),
      clock(&time), tickTimer(TICK_PERIOD_NS, time), focus(&followed), persistent(true),
      records(std::move(storage)), saveTimer(SAVE_PERIOD_NS, time) {
    for (const GridPoint& at : records->keptChunks()) {
        table.keep(at).away = AwayRecord::InStorage;
    }
    build();
    saveTimer.restart();
}

World::~World() = default;

void World::build() {
    packer = std::make_unique<RecordPacker>();
    tickTimer.restart();
    const std::vector<Square*> plainGrass = fillArea(wideWindow());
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
    // The window centres its view on the player before its first frame. A start near the edge of the
    // area around the first view, or a kept player standing elsewhere, would show holes there until
    // loading filled them: what that view's loading window holds is made now, the area's chunks
    // already made staying as they are (the start was picked among them alone).
    const sf::Vector2<double> at = player->getPosition();
    fillArea(ChunkTable::loadingWindow(viewCentreOn(at.x, at.y), focus->size(), false));
}

ChunkRange World::wideWindow() const {
    return ChunkTable::loadingWindow(focus->centre(), focus->size(), true);
}

std::vector<Square*> World::fillArea(const ChunkRange& window) {
    std::vector<Square*> plainGrass;
    bool asked = false;
    for (Chunk* chunk : table.chunksToLoad(window)) {
        if (awaitsRecord(*chunk)) {
            asked = true;
            continue;
        }
        for (int i = 0; i < SQUARES_PER_CHUNK; ++i) {
            if (Square* square = generateNextSquare(chunk)) {
                plainGrass.push_back(square);
            }
        }
    }
    if (asked) {
        // The first frame shows the kept chunks as they were left, not the seed's terrain.
        records->settle();
        takeArrivedRecords();
        // Those whose record could not be read are made from the seed, as the others were.
        for (Chunk* chunk : table.chunksToLoad(window)) {
            for (int i = 0; i < SQUARES_PER_CHUNK && !awaitsRecord(*chunk); ++i) {
                generateNextSquare(chunk);
            }
        }
    }
    return plainGrass;
}

std::optional<PlayerRecord> World::keptPlayerRecord() const {
    if (!persistent) {
        return std::nullopt;
    }
    const std::vector<std::uint8_t> bytes = records->keptPlayer();
    std::optional<PlayerRecord> record = PlayerRecord::decode(bytes);
    if (!record && !bytes.empty()) {
        std::cerr << "trevalon: " << records->name()
                  << ": the player's record cannot be read; the player starts afresh\n";
    } else if (record && !record->placementSound()) {
        std::cerr
            << "trevalon: " << records->name()
            << ": the player's place cannot be used; the player starts on the start square with its slots\n";
    }
    return record;
}

void World::placeKeptPlayer(const PlayerRecord& record) {
    auto created = std::make_unique<Player>(&grid, frames->frameCount(Player::PICTURE_KEY),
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
    const ChunkKeeping* keeping = table.keepingOf(at);
    if (!chunk.squares().empty() || keeping == nullptr ||
        (keeping->away != AwayRecord::InStorage && keeping->away != AwayRecord::Asked)) {
        return false;
    }
    chunk.setWaiting(true);
    if (keeping->away == AwayRecord::InStorage) {
        table.keep(at).away = AwayRecord::Asked;
        records->ask(at);
        if (records->answersAtOnce()) {
            takeArrivedRecords();
        }
    }
    return true;
}

void World::takeArrivedRecords() {
    for (const auto& [at, record] : records->takeArrived()) {
        ChunkKeeping* keeping = table.keeping().count(at) != 0 ? &table.keep(at) : nullptr;
        if (keeping == nullptr || keeping->away == AwayRecord::None ||
            keeping->away == AwayRecord::InMemory) {
            continue; // the map was rebuilt meanwhile
        }
        keeping->away = AwayRecord::InStorage; // asked again when it comes back
        Chunk* chunk = table.findChunk(at.x, at.y);
        if (chunk == nullptr || !chunk->squares().empty()) {
            continue; // gone, or rebuilt meanwhile
        }
        keeping->away = AwayRecord::None;
        chunk->setWaiting(false);
        table.forget(at);
        if (!fillFromRecord(*chunk, record)) {
            std::cerr << "trevalon: " << records->name() << ": the chunk at (" << at.x << ", " << at.y
                      << ") cannot be read; it is made again from the seed\n";
        }
    }
}

bool World::fillFromRecord(Chunk& chunk, const std::vector<std::uint8_t>& record) {
    const std::optional<CompactChunk> form = CompactChunk::fromRecord(record, chunk.cx, chunk.cy);
    if (!form) {
        return false;
    }
    for (std::unique_ptr<Tree>& tree : form->rebuildTrees(grid)) {
        chunk.addTree(tree.get());
        adopt(std::move(tree));
    }
    for (Square* square : form->rebuildSquares(grid)) {
        chunk.addSquare(square);
    }
    table.keep(GridPoint{chunk.cx, chunk.cy}).changed = true;
    completed(chunk, 0);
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
    auto created = std::make_unique<Player>(&grid, frames->frameCount(Player::PICTURE_KEY), x, y, *clock);
    player = created.get();
    adopt(std::move(created));
    std::cout << "\nPlayer created at square pos :"
              << "\n";
    std::cout << "x : " << x << " | y : " << y << "\n";
}

// The candidate with the smallest draw wins, and the earlier one on a tie. candidates must not be
// empty: min_element would return the end iterator, which is dereferenced here. placePlayer checks
// this first.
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
    pending.entities.emplace_back(raw, true);
    return raw;
}

void World::dismiss(Entity* entity) {
    pending.entities.emplace_back(entity, false);
    entities.erase(entity);
}

void World::lookAt(Square* square) {
    if (square != nullptr && square->isInChunk() &&
        table.findChunk(square->chunk().x, square->chunk().y) != nullptr) {
        reveal({square});
        pending.repaint.insert(square); // what the player acted on may look different now
    }
}

void World::reveal(const std::vector<Square*>& squares) {
    for (Square* square : squares) {
        if (square != nullptr && square->isInChunk()) {
            SquareGrid::reveal(*square);
        }
    }
}

Square* World::generateNextSquare(Chunk* chunk) {
    if (chunk == nullptr) {
        return nullptr;
    }
    const int n = static_cast<int>(chunk->squares().size());
    const std::int32_t sx = chunk->area.left + n % CHUNK_SQUARES;
    const std::int32_t sy = chunk->area.top + n / CHUNK_SQUARES;
    if (!squareInWorld(sx, sy) || n >= SQUARES_PER_CHUNK) {
        return nullptr;
    }
    const std::size_t settledBefore = chunk->settledSquares(); // a picture may have painted these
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
        completed(*chunk, settledBefore);
    } else if (chunk->squares().size() % CHUNK_SQUARES == 0) {
        revealSettledRow(*chunk);
    }
    return sample.kind == TerrainKind::PlainGrass ? square : nullptr;
}

void World::revealSettledRow(Chunk& chunk) {
    // A picture may paint a loading chunk's settled rows at once, so they are looked at as they settle:
    // what a look reveals then, completion would reveal anyway. The marks their neighbours in the
    // chunk left are served by that painting, which comes after every one of them.
    const std::size_t settled = chunk.settledSquares();
    if (settled == 0) {
        return;
    }
    const auto end = chunk.squares().begin() + static_cast<std::ptrdiff_t>(settled);
    const std::vector<Square*> row(end - CHUNK_SQUARES, end);
    reveal(row);
    for (Square* square : row) {
        grid.unmarkForRedraw(square);
    }
}

void World::completed(Chunk& chunk, std::size_t settledBefore) {
    // A whole chunk is what a picture shows first; a look at each of its squares reveals what they
    // expose. The squares that had not settled are painted now, which serves their marks; the marks
    // of settled ones came after they settled, and a picture that painted them then needs them.
    reveal(chunk.squares());
    for (std::size_t i = settledBefore; i < chunk.squares().size(); ++i) {
        grid.unmarkForRedraw(chunk.squares()[i]);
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
        if (Chunk* chunk = table.findChunk(square->x / CHUNK_SQUARES, square->y / CHUNK_SQUARES)) {
            chunk->addTree(tree.get());
        }
        adopt(std::move(tree));
    }
}

void World::update() {
    if (tickTimer.expired()) {
        tickTimer.restart();
        if (persistent) {
            takeArrivedRecords();
        }
        for (Chunk* chunk : table.chunksToLoad(loadingWindow())) {
            if (comesBackKept(*chunk)) {
                continue;
            }
            for (int i = 0; i < SQUARES_PER_TICK; ++i) {
                generateNextSquare(chunk);
            }
        }
        tickEntities();
        ++ticks;
        releaseFarChunk();
    }
    // What the player's changes and the new neighbours marked is looked at again, as its repaint
    // would look at it: in a chunk held now only.
    std::set<Square*> marked = grid.takeRedrawSet();
    std::vector<Square*> held;
    for (Square* square : marked) {
        if (square != nullptr && square->isInChunk() &&
            table.findChunk(square->chunk().x, square->chunk().y) != nullptr) {
            held.push_back(square);
        }
    }
    reveal(held);
    pending.repaint.insert(marked.begin(), marked.end());
    publish();
}

void World::publish() {
    const std::uint64_t number = published.update + 1;
    published = std::exchange(pending, WorldChanges{});
    published.update = number;
}

ChunkRange World::loadingWindow() const {
    return ChunkTable::loadingWindow(focus->centre(), focus->size(), false);
}

sf::FloatRect World::focusRect() const {
    const sf::Vector2f centre = focus->centre();
    const sf::Vector2f size = focus->size();
    return {centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, size.x, size.y};
}

ChunkRange World::around(std::int32_t margin) const {
    const ChunkRange visible = ChunkRange::covering(focusRect());
    return visible.grown(margin + visible.width() / 8);
}

void World::releaseFarChunk() {
    const ChunkRange near = around(LIVE_MARGIN);
    const ChunkRange loading = loadingWindow();
    Chunk* farthest = nullptr;
    for (Chunk* chunk : table.liveChunks()) {
        if (!chunk->isComplete()) {
            continue; // loading chunks stay
        }
        if (chunk->lastNearTick() < 0 || near.contains(chunk->cx, chunk->cy) ||
            loading.contains(chunk->cx, chunk->cy)) {
            chunk->seenNearAt(ticks);
        } else if (farthest == nullptr && ticks - chunk->lastNearTick() >= FAR_TICKS) {
            farthest = chunk;
        }
    }
    if (farthest != nullptr) {
        release(*farthest);
    }
}

void World::release(Chunk& chunk) {
    const GridPoint place{chunk.cx, chunk.cy};
    const std::vector<Tree*> trees = chunk.takeTrees();
    const ChunkKeeping* keeping = table.keepingOf(place);
    if (keeping != nullptr && keeping->changed) {
        // Its record stands for it until it is back.
        std::vector<std::uint8_t> record =
            CompactChunk(grid, chunk.cx, chunk.cy, std::vector<const Tree*>(trees.begin(), trees.end()))
                .record(*packer);
        ChunkKeeping& kept = table.keep(place);
        kept.changed = false;
        kept.unsaved = false;
        if (persistent) {
            // Written with the next save; until then, here.
            kept.away = AwayRecord::InMemory;
            kept.record = std::move(record);
        } else {
            WorldSave batch;
            batch.chunks.emplace(place, std::move(record));
            records->save(std::move(batch));
            kept.away = AwayRecord::InStorage;
        }
    }
    for (Tree* tree : trees) {
        dismiss(tree);
    }
    grid.removeArea(chunk.area.left, chunk.area.top, CHUNK_SQUARES, CHUNK_SQUARES);
    table.removeChunk(chunk);
}

bool World::comesBackKept(Chunk& chunk) {
    if (!chunk.squares().empty()) {
        return false;
    }
    const GridPoint place{chunk.cx, chunk.cy};
    const ChunkKeeping* keeping = table.keepingOf(place);
    if (keeping == nullptr || keeping->away != AwayRecord::InMemory) {
        return awaitsRecord(chunk);
    }
    ChunkKeeping& kept = table.keep(place);
    const std::vector<std::uint8_t> record = std::exchange(kept.record, {});
    kept.away = AwayRecord::None;
    table.forget(place);
    return fillFromRecord(chunk, record);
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
            if (Chunk* chunk = table.findChunk(ground.x / CHUNK_SQUARES, ground.y / CHUNK_SQUARES)) {
                chunk->dropTree(tree);
            }
        }
        dismiss(entity);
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
    const BlockState before = square != nullptr ? square->top()->state() : BlockState{};
    const Placement result = grid.placeBlock(square, type, true, true, 0, std::move(data));
    if (square != nullptr && square->top()->state() != before) {
        noteChange(square->x, square->y);
    }
    return result;
}

Outcome World::rotateBlock(Square* square, bool forward) {
    if (square == nullptr) {
        return Outcome::Missed;
    }
    const BlockState top = square->top()->state();
    const BlockState floor = square->floor()->state();
    grid.rotateBlock(square, forward);
    if (square->top()->state() == top && square->floor()->state() == floor) {
        return Outcome::Refused;
    }
    noteChange(square->x, square->y);
    return Outcome::Done;
}

void World::noteChange(std::int32_t sx, std::int32_t sy) {
    // A block placed or broken may reveal the hidden walls next to it, in a neighbouring chunk too.
    for (std::int32_t y = sy - 1; y <= sy + 1; ++y) {
        for (std::int32_t x = sx - 1; x <= sx + 1; ++x) {
            ChunkKeeping& keeping = table.keep(GridPoint{x / CHUNK_SQUARES, y / CHUNK_SQUARES});
            keeping.changed = true;
            keeping.unsaved = true;
        }
    }
}

std::set<GridPoint> World::changedChunks() const {
    std::set<GridPoint> changed;
    for (const auto& [at, keeping] : table.keeping()) {
        if (keeping.changed) {
            changed.insert(changed.end(), at);
        }
    }
    return changed;
}

bool World::saveDue() const {
    return persistent && saveTimer.expired();
}

void World::storeAwayRecords(WorldSave& batch) {
    for (auto& [at, keeping] : table.keeping()) {
        if (keeping.away == AwayRecord::InMemory) {
            batch.chunks[at] = std::exchange(keeping.record, {});
            keeping.away = AwayRecord::InStorage; // read back from storage when the view comes back
        }
    }
}

void World::save() {
    if (!persistent) {
        return;
    }
    saveTimer.restart();
    WorldSave batch;
    batch.forgetChunks = std::exchange(forgetStored, false);
    storeAwayRecords(batch);
    for (auto& [at, keeping] : table.keeping()) {
        if (!keeping.unsaved) {
            continue;
        }
        std::vector<std::uint8_t> record = recordOf(at);
        if (record.empty()) {
            continue; // not whole in memory now: saved once it is
        }
        batch.chunks.emplace(at, std::move(record));
        keeping.unsaved = false;
    }
    PlayerRecord me;
    me.x = player->getPosition().x;
    me.y = player->getPosition().y;
    me.facing = player->facing();
    me.slots = player->inventory().cells();
    me.selected = player->inventory().selected();
    batch.player = me.encode();
    records->save(std::move(batch));
}

std::optional<std::string> World::backUp() {
    if (!persistent) {
        return records->name() + ": keeps no backup";
    }
    save();
    return records->backUp();
}

bool World::finishSaving() {
    return persistent && records->finish();
}

std::vector<std::uint8_t> World::recordOf(const GridPoint& at) const {
    const Chunk* chunk = table.findChunk(at.x, at.y);
    if (chunk == nullptr || !chunk->isComplete()) {
        return {};
    }
    const std::vector<const Tree*> trees(chunk->trees().begin(), chunk->trees().end());
    return CompactChunk(grid, at.x, at.y, trees).record(*packer);
}

void World::noteFelled(const Tree& tree) {
    // Its sticks fall on the 3x3 squares centred on its own, and may reveal what lies next to them.
    const GridPoint ground = tree.groundSquare();
    for (std::int32_t y = ground.y - 1; y <= ground.y + 1; ++y) {
        for (std::int32_t x = ground.x - 1; x <= ground.x + 1; ++x) {
            // noteChange adds a ring of its own, so a tree on square (10, 10) marks the chunks of
            // squares 8 to 12 on both axes.
            noteChange(x, y);
        }
    }
}

// Null when either coordinate is off the map; otherwise the answer is what the grid finds there.
Square* World::squareAt(float px, float py) const {
    const std::optional<std::int32_t> x = squareUnder(px);
    const std::optional<std::int32_t> y = squareUnder(py);
    return x && y ? grid.findSquare(*x, *y) : nullptr;
}

void World::regenerate() {
    // The map is the seed's again, in the storage too.
    forgetStored = persistent;
    if (!persistent) {
        WorldSave forget;
        forget.forgetChunks = true;
        records->save(std::move(forget));
    }
    grid.clear();
    table.clear();
    for (auto it = entities.begin(); it != entities.end();) {
        it = it->first == player ? std::next(it) : entities.erase(it);
    }
    // Whatever follows the World starts again from the player alone.
    pending.reset = true;
    pending.entities.clear();
    pending.repaint.clear();
    pending.entities.emplace_back(player, true);
    fillArea(wideWindow());
    publish(); // nothing may follow what went any more
}

} // namespace trevalon
