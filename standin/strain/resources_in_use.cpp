#include "standin/strain/resources_in_use.h"

#include <windows.h>

#include <atomic>
#include <filesystem>
#include <set>

#include "common/module.h"
#include "common/system_info.h"
#include "standin/loader/override.h"

namespace standin {
namespace {

// Wine's controls leak from the process's heap, so the C runtime's is walked, and local and global
// memory is counted as the modules take it.
std::atomic<int> systemBlocks = 0;

Overrides CountSystemBlocks() {
    struct Live {
        CriticalSection lock;
        std::set<void*> blocks;
    };
    const auto live = std::make_shared<Live>();
    const auto take = [live](auto next, UINT flags, SIZE_T size) {
        const std::lock_guard lock(live->lock);
        ++systemBlocks;
        return *live->blocks.insert(next(flags, size)).first;
    };
    const auto giveBack = [live](auto next, void* block) {
        const std::lock_guard lock(live->lock);
        systemBlocks -= live->blocks.erase(block);
        return next(block);
    };
    return {STANDIN_OVERRIDE(LocalAlloc, take), STANDIN_OVERRIDE(GlobalAlloc, take),
            STANDIN_OVERRIDE(LocalFree, giveBack), STANDIN_OVERRIDE(GlobalFree, giveBack)};
}

int CountHeapBlocks() {
    int count = systemBlocks;
    const auto getHeap = FindExport<HANDLE()>(GetModuleHandleW(L"msvcrt.dll"), "_get_heap_handle");
    for (PROCESS_HEAP_ENTRY entry = {}; HeapWalk(getHeap(), &entry);)
        count += (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) != 0;
    return count;
}

// Wine counts neither handles nor GDI objects, but gives out the lowest free number of each.
template <typename IsInUse>
int CountNumbers(ULONG_PTR step, IsInUse isInUse) {
    constexpr ULONG_PTR kMostObjects = 4096;
    int count = 0;
    for (ULONG_PTR number = step; number < kMostObjects * step; number += step)
        count += isInUse(reinterpret_cast<HANDLE>(number)) != 0;
    return count;
}

int CountHandles() {
    DWORD flags = 0;
    return CountNumbers(4, [&](HANDLE handle) { return GetHandleInformation(handle, &flags); });
}

int CountGdiObjects() {
    return CountNumbers(1, GetObjectType);
}

// Less the free ones, which is all that can be counted.
int CountThreadSlots() {
    std::vector<DWORD> slots;
    for (DWORD slot = TlsAlloc(); slot != TLS_OUT_OF_INDEXES; slot = TlsAlloc())
        slots.push_back(slot);
    std::ranges::for_each(slots, TlsFree);
    return -static_cast<int>(slots.size());
}

int CountTemporaryFiles() {
    return std::distance(std::filesystem::directory_iterator(TemporaryFolder()), {});
}

constexpr struct {
    const char* name;
    int (*count)();
} kResources[] = {
    {"handles", CountHandles},        {"thread slots", CountThreadSlots},
    {"GDI objects", CountGdiObjects}, {"temporary files", CountTemporaryFiles},
    {"heap blocks", CountHeapBlocks},
};

}  // namespace

std::string FindLeaks(int rounds, const std::function<void()>& work) {
    constexpr int kWarmingRounds = 5;
    const Overrides counting = CountSystemBlocks();
    for (int round = 0; round < kWarmingRounds; ++round)
        work();
    int before[std::size(kResources)];
    std::ranges::transform(kResources, before, [](const auto& resource) { return resource.count(); });
    for (int round = 0; round < rounds; ++round)
        work();

    std::string leaks;
    for (size_t index = 0; index < std::size(kResources); ++index) {
        // The system's own caches come and go by a few; a leak grows with the rounds.
        if (const int growth = kResources[index].count() - before[index]; growth >= rounds / 5)
            leaks += std::to_string(growth) + " more " + kResources[index].name + "; ";
    }
    return leaks;
}

}  // namespace standin
