#pragma once

#include <cstddef>

// Large blocks come from a store of blocks of the same size that were freed before, and only then from the
// heap. The heap gives blocks of some kilobytes, such as the nodes of option records, from memory that it
// maps afresh whenever all the blocks there were freed: each load of a feature store would otherwise take a
// page fault for every 4 KB of its records. The store keeps at most a few megabytes, and hands them back to
// the heap when the module is unloaded.
inline constexpr size_t kLargeBlockSize = 2048;

// Null when there is no memory.
void* TakeLargeBlock(size_t size) noexcept;
// Takes a block of TakeLargeBlock with the same size, or null.
void GiveLargeBlock(void* block, size_t size) noexcept;
