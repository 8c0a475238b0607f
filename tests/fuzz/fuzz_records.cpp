// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

// libFuzzer target for the decoders of what a world file stores: the player's record and a chunk's
// record, compressed as the file holds it and plain. Every input is tried as each of them. A record
// that decodes must encode to the same bytes again (a player's record and a plain chunk record
// exactly; a compressed one through a second round, which gives the same bytes and contents), and
// nothing may crash, leak or overflow under AddressSanitizer and UndefinedBehaviorSanitizer.
//
// Built with clang only, in a build of its own (scripts/test.sh runs it for a minute):
//   cmake -S . -B build/fuzz -DCMAKE_CXX_COMPILER=clang++-14 -DTREVALON_FUZZ=ON
//   -DCMAKE_BUILD_TYPE=RelWithDebInfo cmake --build build/fuzz --target fuzz_records -j8
// A longer run by hand, on a copy of the seed corpus so the committed one stays small (10 minutes):
//   mkdir -p build/fuzz/corpus && cp tests/fuzz/corpus/* build/fuzz/corpus/
//   build/fuzz/tests/fuzz/fuzz_records -max_len=4096 -max_total_time=600 build/fuzz/corpus
// A crash leaves its input in crash-<hash>; the target replays it given that file alone. The seed
// corpus holds records the game writes, made by tools/record_samples (see there).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <vector>

#include "world/CompactChunk.hpp"
#include "world/PlayerRecord.hpp"
#include "world/RecordPacker.hpp"

namespace trevalon {

namespace {

// Any chunk will do: the coordinates only place the trees.
constexpr std::int32_t CHUNK_X = 1250000;
constexpr std::int32_t CHUNK_Y = 1250001;

void require(bool holds) {
    if (!holds) {
        std::abort(); // libFuzzer keeps the input that broke the property
    }
}

void checkPlayerRecord(const std::vector<std::uint8_t>& bytes) {
    const std::optional<PlayerRecord> record = PlayerRecord::decode(bytes);
    if (record) {
        require(record->encode() == bytes);
        static_cast<void>(record->placementSound());
    }
}

void checkPlainChunk(const std::vector<std::uint8_t>& bytes) {
    const std::optional<CompactChunk> chunk = CompactChunk::fromPlainRecord(bytes, CHUNK_X, CHUNK_Y);
    if (chunk) {
        require(chunk->plainRecord() == bytes);
    }
}

void checkPackedChunk(const std::vector<std::uint8_t>& bytes) {
    const std::optional<CompactChunk> first = CompactChunk::fromRecord(bytes, CHUNK_X, CHUNK_Y);
    if (!first) {
        return;
    }
    RecordPacker packer; // only for the few inputs that decode: most are refused long before
    const std::vector<std::uint8_t> packed = first->record(packer);
    const std::optional<CompactChunk> second = CompactChunk::fromRecord(packed, CHUNK_X, CHUNK_Y);
    require(second.has_value());
    require(second->plainRecord() == first->plainRecord());
    require(second->record(packer) == packed);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::uint8_t> bytes(data, data + size);
    checkPlayerRecord(bytes);
    checkPlainChunk(bytes);
    checkPackedChunk(bytes);
    return 0;
}

} // namespace trevalon
