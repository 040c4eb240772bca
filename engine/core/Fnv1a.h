#pragma once
// Fnv1a: a quick 64-bit hash of bytes, for naming and checking the files the engine keeps
// (not for anything that must resist a chosen input). Pass the last result to go on hashing.
#include <cstddef>
#include <cstdint>

namespace engine {

inline uint64_t Fnv1a(const void* data, size_t size, uint64_t hash = 14695981039346656037ull) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) {
        hash ^= bytes[i];
        hash *= 1099511628211ull;
    }
    return hash;
}

}  // namespace engine
