#include "common/large_blocks.h"

#include <mutex>
#include <new>

#include "common/critical_section.h"

namespace {

constexpr size_t kMostKeptBytes = 2 * 1024 * 1024;

// A kept block holds the next one of its size.
struct KeptBlock {
    KeptBlock* next;
};

class BlockStore : Pinned {
public:
    ~BlockStore();
    void* Take(size_t size);
    // False when the block is not kept.
    bool Give(void* block, size_t size);

private:
    struct Kind {
        size_t size = 0;
        KeptBlock* first = nullptr;
    };

    CriticalSection lock_;
    // Few types of nodes are large.
    Kind kinds_[4];
    size_t keptBytes_ = 0;
};

// Set once the store is gone, for what a module frees after it at its unloading.
bool isClosed = false;

BlockStore& Store() {
    static BlockStore store;
    return store;
}

BlockStore::~BlockStore() {
    const std::lock_guard lock(lock_);
    isClosed = true;
    for (Kind& kind : kinds_) {
        while (KeptBlock* block = kind.first) {
            kind.first = block->next;
            ::operator delete(block);
        }
    }
}

void* BlockStore::Take(size_t size) {
    const std::lock_guard lock(lock_);
    for (Kind& kind : kinds_) {
        if (KeptBlock* block = kind.size == size ? kind.first : nullptr) {
            kind.first = block->next;
            keptBytes_ -= size;
            return block;
        }
    }
    return nullptr;
}

bool BlockStore::Give(void* block, size_t size) {
    const std::lock_guard lock(lock_);
    if (isClosed || keptBytes_ + size > kMostKeptBytes)
        return false;
    for (Kind& kind : kinds_) {
        if (kind.size != size && (kind.size != 0 || kind.first))
            continue;
        kind.size = size;
        kind.first = new (block) KeptBlock{kind.first};
        keptBytes_ += size;
        return true;
    }
    return false;
}

}  // namespace

void* TakeLargeBlock(size_t size) noexcept {
    void* block = isClosed ? nullptr : Store().Take(size);
    return block ? block : ::operator new(size, std::nothrow);
}

void GiveLargeBlock(void* block, size_t size) noexcept {
    if (block && (isClosed || !Store().Give(block, size)))
        ::operator delete(block);
}
