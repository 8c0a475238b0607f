// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "data/Signature.hpp"

namespace trevalon {

Signature& Signature::addBytes(const unsigned char* bytes, std::size_t count) {
    std::size_t i = 0;
    for (; i + sizeof(std::uint64_t) <= count; i += sizeof(std::uint64_t)) {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes + i, sizeof(word));
        mix(word);
    }
    if (i < count) {
        std::uint64_t tail = 0;
        std::memcpy(&tail, bytes + i, count - i);
        mix(tail ^ (static_cast<std::uint64_t>(count - i) << 56)); // the length keeps "0" apart from "0 0"
    }
    return *this;
}

void Signature::mix(std::uint64_t word) {
    // One round of a multiply-xorshift mixer: every input bit reaches every output bit.
    constexpr std::uint64_t MULTIPLIER = 0xBF58476D1CE4E5B9ULL;
    hash = (hash ^ word) * MULTIPLIER;
    hash ^= hash >> 31;
}

} // namespace trevalon
