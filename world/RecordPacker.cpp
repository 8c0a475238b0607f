// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "world/RecordPacker.hpp"

#include <zstd.h>

namespace trevalon {

namespace {

// Packs each record as a zstd frame of its own. The level and checksum set in the constructor stay
// with the context for every later pack.
constexpr int COMPRESSION_LEVEL = 3;

} // namespace

void RecordPacker::Release::operator()(ZSTD_CCtx_s* used) const {
    ZSTD_freeCCtx(used);
}

RecordPacker::RecordPacker() : context(ZSTD_createCCtx()) {
    ZSTD_CCtx_setParameter(context.get(), ZSTD_c_compressionLevel, COMPRESSION_LEVEL);
    ZSTD_CCtx_setParameter(context.get(), ZSTD_c_checksumFlag, 1);
}

RecordPacker::~RecordPacker() = default;

std::vector<std::uint8_t> RecordPacker::pack(const std::vector<std::uint8_t>& plain) {
    // Room for the worst case, as incompressible input grows a little when packed.
    std::vector<std::uint8_t> packed(ZSTD_compressBound(plain.size()));
    const std::size_t size =
        ZSTD_compress2(context.get(), packed.data(), packed.size(), plain.data(), plain.size());
    // On failure size holds an error code, not a length, so it is tested before use.
    packed.resize(ZSTD_isError(size) ? 0 : size);
    return packed;
}

} // namespace trevalon
