#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <type_traits>

namespace engine {

// A 64-bit FNV-1a digest, fed a word at a time: a change of any value fed to it changes it, which is all that telling
// one picture, piece or file from another needs (it is no guard against a crafted input).
class Digest {
public:
    template <class T>
    requires std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_pointer_v<T>
    void Add(T value) {
        std::uint64_t word = 0;
        std::memcpy(&word, &value, sizeof value);
        Mix(word);
    }
    // Values and records made only of floats or ints (colours, rectangles, vectors, a camera, text), which hold no
    // padding.
    template <class T>
    requires std::is_trivially_copyable_v<T>
    void AddBytes(std::span<const T> values) {
        const auto* bytes = reinterpret_cast<const unsigned char*>(values.data());
        const std::size_t size = values.size_bytes();
        std::size_t at = 0;
        for (; at + sizeof(std::uint64_t) <= size; at += sizeof(std::uint64_t)) {
            std::uint64_t word;
            std::memcpy(&word, bytes + at, sizeof word);
            Mix(word);
        }
        for (; at < size; ++at) Mix(bytes[at]);
        Mix(size);
    }
    std::uint64_t value() const { return value_; }

private:
    void Mix(std::uint64_t word) {
        value_ ^= word;
        value_ *= 0x100000001b3ull;
    }
    std::uint64_t value_ = 0xcbf29ce484222325ull;
};

}  // namespace engine
