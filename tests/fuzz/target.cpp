#include "tests/fuzz/target.h"

#include <zlib.h>

DWORD HashOf(const Input& input) {
    uLong hash = 0;
    for (const Bytes& piece : input)
        hash += crc32(0, piece.data(), static_cast<uInt>(piece.size()));
    return hash;
}

GuardedCopy::GuardedCopy(ByteView bytes) {
    constexpr size_t kPageSize = 4096;
    const size_t usable = (bytes.size() / kPageSize + 1) * kPageSize;
    pages_ = static_cast<BYTE*>(VirtualAlloc(nullptr, usable + kPageSize, MEM_RESERVE, PAGE_NOACCESS));
    REQUIRE((pages_ && VirtualAlloc(pages_, usable, MEM_COMMIT, PAGE_READWRITE)));
    data_ = pages_ + usable - bytes.size();
    std::ranges::copy(bytes, data_);
}

void MayRefuse(const std::function<void()>& work) {
    try {
        work();
    } catch (const std::runtime_error&) {
    }
}
