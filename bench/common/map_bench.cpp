#include <vector>

#include "bench/support/bench.h"
#include "common/hash_map.h"

namespace {

constexpr int kEntriesPerRound = 20000;

// Fills, searches and walks as many maps of that size as make one round. All live until its end, so that
// small maps pay for fresh memory as a large one does.
void UseMaps(int size) {
    volatile std::uintptr_t sum = 0;
    std::vector<CHashMap<>> maps(kEntriesPerRound / size);
    for (auto& map : maps) {
        for (int key = 0; key < size; ++key)
            map.Assign(key * 7, key);
        for (int key = 0; key < size; ++key)
            sum = sum + *map.Find(key * 7);
        for (int position = 0; position < size; ++position)
            sum = sum + map.ValueAt(position)->value;
    }
}

const Benchmark mapScale("map-scale", 3, [] { return MedianRatio([] { UseMaps(20000); }, [] { UseMaps(200); }); });

}  // namespace
