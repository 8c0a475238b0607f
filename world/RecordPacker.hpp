// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <memory>
#include <vector>

struct ZSTD_CCtx_s;

namespace trevalon {

// Compresses records with a checksum, so that a damaged one is told from a sound one. Keeps its
// compression context from one record to the next: making one costs more than packing a chunk.
class RecordPacker {
public:
    RecordPacker();
    ~RecordPacker();
    RecordPacker(const RecordPacker&) = delete;
    RecordPacker& operator=(const RecordPacker&) = delete;

    // The packed bytes; empty when they could not be packed.
    std::vector<std::uint8_t> pack(const std::vector<std::uint8_t>& plain);

private:
    struct Release {
        void operator()(ZSTD_CCtx_s* context) const;
    };
    std::unique_ptr<ZSTD_CCtx_s, Release> context;
};

} // namespace trevalon
