#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "common/exceptions.h"
#include "common/guarded.h"
#include "common/wide_string.h"

// An array that grows by whole chunks, so that its items never move.
template <typename Item>
class ChunkedArray {
public:
    virtual ~ChunkedArray() = default;

    int GetCount() const { return count_; }

    // Throws COrvoException for an index that holds no item.
    Item& At(int index) { return const_cast<Item&>(std::as_const(*this).At(index)); }
    const Item& At(int index) const {
        if (index < 0 || index >= count_)
            throw COrvoException(ERROR_INVALID_PARAMETER);
        return Slot(index);
    }

protected:
    bool Append(const Item& item) {
        return Guarded([&] {
            if (count_ == static_cast<int>(chunks_.size()) * kChunkSize)
                chunks_.push_back(std::make_unique<Chunk>());
            Slot(count_) = item;
            ++count_;
        });
    }

private:
    static constexpr int kChunkSize = 100;
    using Chunk = std::array<Item, kChunkSize>;

    Item& Slot(int index) const { return (*chunks_[index / kChunkSize])[index % kChunkSize]; }

    std::vector<std::unique_ptr<Chunk>> chunks_;
    int count_ = 0;
};

class CChunkedArray : public ChunkedArray<CWideString> {
public:
    bool AppendString(const CWideString& text) { return Append(text); }
};

class CChunkedIntArray : public ChunkedArray<std::int32_t> {
public:
    bool AppendInt(std::int32_t value) { return Append(value); }
};
