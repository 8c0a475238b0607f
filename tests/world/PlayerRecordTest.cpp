// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "data/GameData.hpp"
#include "world/PlayerRecord.hpp"

namespace trevalon {

namespace {

// Checks how a player's record survives the trip through its bytes: each test takes a record,
// encodes it or reads its bytes from a file, decodes them and encodes the result again to compare.
// Two verdicts are kept apart: decode gives nothing when slots or the selected cell are unsound,
// while a bad place or facing still decodes and shows only in placementSound. The tables start
// from one sound record and spoil a copy of it, so a failing case points at the value that was
// changed.
constexpr double WORLD_END = static_cast<double>(WORLD_SQUARES);
constexpr double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();
constexpr double INFINITE = std::numeric_limits<double>::infinity();

// A player as the game saves one: standing in the middle of the world with a few stacks.
PlayerRecord soundRecord() {
    PlayerRecord record;
    record.x = WORLD_ORIGIN + 0.5;
    record.y = WORLD_ORIGIN + 3.25;
    record.facing = 135.0f;
    record.slots[0] = ItemStack{ItemId::Rock, 50};
    record.slots[4] = ItemStack{ItemId::Pickaxe, 1};
    record.slots[38] = ItemStack{ItemId::Stick, 1};
    // Must stay below TOOLBAR_SLOTS, or every case built on this record would be refused for its
    // selected cell.
    record.selected = 4;
    return record;
}

} // namespace

// Slots and the selected cell: anything the game never writes makes the whole record unreadable; the
// values at the edge of what it writes are kept, and every record read gives its bytes back.
TEST(PlayerRecord, ReadsOnlySoundSlots) {
    // Slot 7, which the cases use, is not one soundRecord fills, so the stacks already there stay
    // as they are.
    const auto withSlot = [](int slot, ItemStack stack) {
        PlayerRecord record = soundRecord();
        record.slots[static_cast<std::size_t>(slot)] = stack;
        return record;
    };
    const auto selecting = [](int cell) {
        PlayerRecord record = soundRecord();
        record.selected = cell;
        return record;
    };
    // Limits are tested from both sides: 20 logs are read and 21 refused, cell TOOLBAR_SLOTS - 1
    // is read and TOOLBAR_SLOTS refused.
    const struct {
        const char* name;
        PlayerRecord record;
        bool sound;
    } cases[] = {
        {"as saved", soundRecord(), true},
        {"a full stack of logs", withSlot(7, {ItemId::Logs, 20}), true},
        {"one stick", withSlot(7, {ItemId::Stick, 1}), true},
        {"a stack above its limit", withSlot(7, {ItemId::Logs, 21}), false},
        {"two pickaxes in one slot", withSlot(7, {ItemId::Pickaxe, 2}), false},
        {"two billion pickaxes", withSlot(7, {ItemId::Pickaxe, 2000000000}), false},
        {"an item with no count", withSlot(7, {ItemId::Rock, 0}), false},
        {"an item with a negative count", withSlot(7, {ItemId::Rock, -5}), false},
        {"an empty slot with a count", withSlot(7, {ItemId::None, 3}), false},
        {"an item past the table", withSlot(7, {ItemId::Count, 1}), false},
        {"a negative item", withSlot(7, {-1, 1}), false},
        {"the last toolbar cell", selecting(TOOLBAR_SLOTS - 1), true},
        {"a cell past the toolbar", selecting(TOOLBAR_SLOTS), false},
        {"a negative cell", selecting(-1), false},
    };
    for (const auto& c : cases) {
        // Unsound records are encoded too: the refusal expected here is decode's.
        const std::vector<std::uint8_t> bytes = c.record.encode();
        const std::optional<PlayerRecord> read = PlayerRecord::decode(bytes);
        ASSERT_EQ(read.has_value(), c.sound) << c.name;
        if (read) {
            // Comparing bytes also covers the place and facing, which the checks below don't look
            // at.
            EXPECT_EQ(read->encode(), bytes) << c.name;
            EXPECT_EQ(read->slots, c.record.slots) << c.name;
            EXPECT_EQ(read->selected, c.record.selected) << c.name;
        }
    }
    std::vector<std::uint8_t> other = soundRecord().encode();
    other[0] = 2;
    EXPECT_FALSE(PlayerRecord::decode(other)) << "another format";
    // Encoded afresh, so that the missing last byte is the only thing wrong and not the changed
    // first one.
    other = soundRecord().encode();
    other.pop_back();
    EXPECT_FALSE(PlayerRecord::decode(other)) << "cut short";
}

// The place: a record that keeps its slots but puts the player where it cannot stand reads, and says
// its placement is not sound. The whole body must lie on squares 0 .. WORLD_SQUARES - 1.
TEST(PlayerRecord, JudgesThePlacementApartFromTheSlots) {
    const auto at = [](double x, double y, float facing = 0.0f) {
        PlayerRecord record = soundRecord();
        record.x = x;
        record.y = y;
        record.facing = facing;
        return record;
    };
    // The same x as in soundRecord, so a case with one bad coordinate has a good one beside it.
    const double middle = WORLD_ORIGIN + 0.5;
    // The place is the body's centre, and the body reaches 0.5 to each side: at 0.5 its edge lies
    // on 0 and is accepted, at 0.4999 it lies at -0.0001 and is not. At the far side, WORLD_END -
    // 0.5 puts the edge exactly on WORLD_END, which still counts as inside.
    const struct {
        const char* name;
        PlayerRecord record;
        bool placed;
    } cases[] = {
        {"as saved", soundRecord(), true},
        {"against the top left corner", at(0.5, 0.5), true},
        {"against the bottom right corner", at(WORLD_END - 0.5, WORLD_END - 0.5), true},
        {"half the body off the left edge", at(0.0, middle), false},
        {"a little off the top edge", at(middle, 0.4999), false},
        {"a little off the right edge", at(WORLD_END - 0.4999, middle), false},
        {"on the far corner itself", at(WORLD_END, WORLD_END), false},
        {"beyond the world", at(40000000.0 * 2, middle), false},
        {"far below zero", at(middle, -1e300), false},
        {"not a number", at(NOT_A_NUMBER, middle), false},
        {"infinitely far", at(middle, INFINITE), false},
        {"facing nowhere", at(middle, middle, std::numeric_limits<float>::quiet_NaN()), false},
        {"facing infinitely", at(middle, middle, std::numeric_limits<float>::infinity()), false},
    };
    for (const auto& c : cases) {
        const std::vector<std::uint8_t> bytes = c.record.encode();
        const std::optional<PlayerRecord> read = PlayerRecord::decode(bytes);
        ASSERT_TRUE(read.has_value()) << c.name << ": sound slots are read whatever the place";
        EXPECT_EQ(read->placementSound(), c.placed) << c.name;
        // Bytes are compared instead of x, y and facing because a NaN never equals itself, so
        // comparing those fields would fail for a record read back correctly.
        EXPECT_EQ(read->encode(), bytes) << c.name;
        EXPECT_EQ(read->slots, c.record.slots) << c.name;
    }
}

// The fuzz target's seed corpus (made by tools/record_samples) holds player records the game reads.
TEST(PlayerRecord, TheFuzzCorpusHoldsSoundPlayers) {
    for (int n = 0; n < 3; ++n) {
        std::ifstream in(std::string(TREVALON_SOURCE_DIR) + "/tests/fuzz/corpus/player-" + std::to_string(n) +
                             ".rec",
                         std::ios::binary);
        // The empty braces make the end-of-stream iterator. A file that cannot be opened raises no
        // error here; it just leaves bytes empty.
        const std::vector<std::uint8_t> bytes(std::istreambuf_iterator<char>(in), {});
        const std::optional<PlayerRecord> record = PlayerRecord::decode(bytes);
        ASSERT_TRUE(record.has_value()) << n;
        EXPECT_TRUE(record->placementSound()) << n;
        // Ties the stored samples to the present format: if encode came to write other bytes, the
        // samples would have to be made again.
        EXPECT_EQ(record->encode(), bytes) << n;
    }
}

} // namespace trevalon
