#include "data/Signature.hpp"

Signature& Signature::addBytes(const unsigned char* bytes, std::size_t count) {
    constexpr std::uint64_t FNV_PRIME = 1099511628211ULL;
    for (std::size_t i = 0; i < count; ++i) {
        hash = (hash ^ bytes[i]) * FNV_PRIME;
    }
    return *this;
}
