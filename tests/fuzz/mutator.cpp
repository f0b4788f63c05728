#include "tests/fuzz/mutator.h"

#include <bit>
#include <limits>

namespace {

using FloatLimits = std::numeric_limits<float>;

constexpr DWORD kEdges[] = {0x7F,    0x80,      0xFF,       0x100,      0x7FFF,     0x8000,     0xFFFF,
                            0x10000, 0x1000000, 0x40000000, 0x7FFFFFFF, 0x80000000, 0x80000001, 0xFFFFFFFF};
constexpr float kFloatEdges[] = {
    -1, 0.001f, 1e6f, 3e9f, FloatLimits::max(), FloatLimits::min(), FloatLimits::infinity(), FloatLimits::quiet_NaN()};
constexpr size_t kSmall = 20;
constexpr size_t kLongRun = 1200;

void Put(std::span<BYTE> bytes, size_t place, ByteView value) {
    std::memmove(&bytes[place], value.data(), std::min(value.size(), bytes.size() - place));
}

}  // namespace

DWORD Mutator::Word() {
    switch (Below(8)) {
    case 0:
    case 1: return Pick(kEdges);
    case 2: return std::bit_cast<DWORD>(Pick(kFloatEdges));
    case 3: return random_() >> (OneIn(2) ? 0 : 16);
    case 4:
    case 5: return words.empty() ? 0 : Pick(words);
    default: return static_cast<DWORD>(Below(kSmall)) - 2;
    }
}

// Most records are largely unused zeros, so the bytes in use get a few more chances.
size_t Mutator::Place(ByteView bytes) {
    size_t place = Below(bytes.size());
    for (size_t chances = Below(8); chances > 0 && bytes[place] == 0; --chances)
        place = Below(bytes.size());
    return place;
}

void Mutator::Overwrite(std::span<BYTE> bytes) {
    if (bytes.empty())
        return;
    const size_t place = Place(bytes);
    const size_t rest = bytes.size() - place;
    switch (Below(12)) {
    case 0: bytes[place] ^= 1 << Below(8); break;
    case 1: bytes[place] += static_cast<BYTE>(Below(9) - 4); break;
    case 2: bytes[place] = bytes[Place(bytes)]; break;
    case 3:
    case 4: Put(bytes, place - place % sizeof(WORD), BytesOf(static_cast<WORD>(Word()))); break;
    case 5: Put(bytes, place, BytesOf(Word())); break;
    case 6: {
        const size_t count = Below(std::min(rest, OneIn(4) ? rest : kSmall) + 1);
        std::fill_n(&bytes[place], count, static_cast<BYTE>(Word()));
        break;
    }
    default: Put(bytes, place - place % sizeof(DWORD), BytesOf(Word()));
    }
}

void Mutator::Change(Bytes& bytes) {
    const auto at = bytes.begin() + Below(bytes.size() + 1);
    const auto end = at + Below(std::min<size_t>(bytes.end() - at, 2 * kSmall) + 1);
    if (!tokens.empty() && OneIn(2)) {
        const std::string& token = Pick(tokens);
        bytes.insert(OneIn(2) ? at : bytes.erase(at, end), token.begin(), token.end());
        return;
    }
    switch (Below(16)) {
    case 0: bytes.erase(at, bytes.end()); break;
    case 1: bytes.erase(at, end); break;
    case 2: {
        const Bytes repeated(at, end);
        bytes.insert(at, repeated.begin(), repeated.end());
        break;
    }
    case 3: bytes.insert(at, Below(kLongRun), 'A'); break;
    default: Overwrite(bytes);
    }
}
