#pragma once

#include <random>

#include "common/bytes.h"

// Seeded damage. It uses none of the library's distributions, so a seed means the same everywhere.
class Mutator {
public:
    explicit Mutator(DWORD seed) : random_(seed) {}

    size_t Below(size_t limit) { return limit == 0 ? 0 : random_() % limit; }
    bool OneIn(size_t count) { return Below(count) == 0; }
    auto& Pick(auto& items) { return items[Below(std::size(items))]; }

    // A number at some edge, a small one, or one of `words`.
    DWORD Word();
    // One change that keeps the size.
    void Overwrite(std::span<BYTE> bytes);
    // One change, which may cut, repeat or insert.
    void Change(Bytes& bytes);

    // What means something in the format at hand.
    std::vector<DWORD> words;
    std::vector<std::string> tokens;

private:
    size_t Place(ByteView bytes);

    std::mt19937 random_;
};
