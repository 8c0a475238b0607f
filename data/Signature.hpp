// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace trevalon {

// A 64-bit fingerprint built from values fed in order. The window compares the fingerprint of what a
// frame would show with that of the last frame drawn, and draws again only when they differ: two
// different pictures sharing a fingerprint is as unlikely as any 64-bit clash. Values are mixed eight
// bytes at a time, since the window feeds thousands of them on every pass of the loop.
class Signature {
public:
    // Feeds one plain value (number, pointer, enum, SFML vector or rectangle) into the fingerprint.
    template <typename T> Signature& add(const T& value) {
        static_assert(std::is_trivially_copyable_v<T>, "only plain values have meaningful bytes");
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        return addBytes(bytes, sizeof(T));
    }
    Signature& addBytes(const unsigned char* bytes, std::size_t count);

    std::uint64_t value() const { return hash; }

private:
    void mix(std::uint64_t word);

    std::uint64_t hash = 0x9E3779B97F4A7C15ULL;
};

} // namespace trevalon
