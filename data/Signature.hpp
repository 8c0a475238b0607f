#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>

// A 64-bit fingerprint built from values fed in order (FNV-1a over their bytes). The window compares
// the fingerprint of what a frame would show with that of the last frame drawn, and draws again only
// when they differ: two different pictures sharing a fingerprint is as unlikely as any 64-bit clash.
class Signature {
public:
    // Feeds one plain value (number, pointer, enum) into the fingerprint.
    template <typename T> Signature& add(const T& value) {
        static_assert(std::is_trivially_copyable_v<T>, "only plain values have meaningful bytes");
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        return addBytes(bytes, sizeof(T));
    }
    Signature& addBytes(const unsigned char* bytes, std::size_t count);

    std::uint64_t value() const { return hash; }

private:
    std::uint64_t hash = 14695981039346656037ULL; // FNV offset basis
};
