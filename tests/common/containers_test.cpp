/*
 * Tests the containers and the byte reader for what their callers build on: the order of a walk,
 * addresses that stay valid, and refusal at the end of the data. The map is compared with a plain
 * vector through a long run of random changes, the others with small fixed contents.
 */
#include <random>
#include <string>

#include "common/bytes.h"
#include "common/chunked_array.h"
#include "common/hash_map.h"
#include "tests/support/test.h"

TEST_CASE("a map is visited newest first whatever is done to it between the steps of a walk") {
    CHashMap<> map;
    std::vector<DWORD> order;
    // The fixed seed repeats the same run each time, and the 20 keys make repeated keys and an
    // anchor equal to the key common.
    std::mt19937 random(1);
    for (DWORD step = 0; step < 3000; ++step) {
        const DWORD key = random() % 20;
        const DWORD anchor = random() % 20;
        const bool isNew = std::ranges::count(order, key) == 0;
        switch (random() % 4) {
        case 0:
            // Assign leaves an existing key in its place, while Set below moves it to the front.
            map.Assign(key, step);
            if (isNew)
                order.insert(order.begin(), key);
            break;
        case 1:
            map.Set(key, step);
            std::erase(order, key);
            order.insert(order.begin(), key);
            break;
        case 2:
            map.SetBefore(anchor, key, step);
            std::erase(order, key);
            // The key was taken out first, so an anchor that is missing or is the key itself puts
            // it at the front.
            order.insert(std::ranges::count(order, anchor) ? std::ranges::find(order, anchor) : order.begin(), key);
            break;
        default: REQUIRE(map.Remove(key) == (std::erase(order, key) == 1));
        }
        // May be one past the last entry, which has to give null. Jumping back and forth tests any
        // place that the map remembers between calls.
        const size_t position = random() % (order.size() + 1);
        const auto* entry = map.ValueAt(position);
        REQUIRE((position == order.size() ? !entry : entry && entry->key == order[position]));
    }
}

TEST_CASE("a map inserts a missing key once with an empty value") {
    CHashMap<> map;
    map.Assign(5, UINTPTR_MAX);
    auto& value = map.FindOrInsert(3);
    CHECK(value == 0);
    CHECK(&map.FindOrInsert(3) == &value);
    CHECK(map.ValueAddressAt(0) == &value);
    // Key 3 comes first with 0, and the walk goes on to key 5, whose full pointer-sized value is
    // returned.
    CHECK(map.ForEach([](DWORD, auto& each) { return each; }) == UINTPTR_MAX);
}

TEST_CASE("a large value's node takes the memory of one freed before it, and each value stays its own") {
    struct Large {
        std::string text;
        char bytes[kLargeBlockSize] = {};
    };
    CHashMap<Large> map;
    // Forty characters are too many to be held inside the string object, so each value owns memory
    // that must be neither shared nor lost.
    REQUIRE(map.Assign(1, Large{.text = std::string(40, 'a')}));
    const Large* freed = map.Find(1);
    REQUIRE(map.Remove(1));
    REQUIRE(map.Assign(2, Large{.text = std::string(40, 'b')}));
    // Only the address is compared, as the value it pointed to is gone.
    CHECK(map.Find(2) == freed);
    // Far more than are kept once they are freed.
    for (int round = 0; round < 3; ++round) {
        for (DWORD key = 10; key < 2000; ++key)
            REQUIRE(map.Assign(key, Large{.text = std::string(40, 'a') + std::to_string(key + round)}));
        for (DWORD key = 10; key < 2000; ++key)
            REQUIRE(map.Find(key)->text == std::string(40, 'a') + std::to_string(key + round));
        for (DWORD key = 10; key < 2000; ++key)
            REQUIRE(map.Remove(key));
    }
    CHECK(map.Find(2)->text == std::string(40, 'b'));
}

TEST_CASE("a chunked array keeps its items in place as it grows") {
    CChunkedIntArray numbers;
    numbers.AppendInt(0);
    const auto* first = &numbers.At(0);
    for (int value = 1; value < 250; ++value)
        numbers.AppendInt(value);
    CHECK(&numbers.At(0) == first);
    for (const int index : {150, 99, 100, 249})
        CHECK(numbers.At(index) == index);
    CHECK_THROWS_AS(numbers.At(250), COrvoException);
}

TEST_CASE("a byte reader never leaves its bytes") {
    const BYTE bytes[] = {1, 2, 0, 'a', 0, 0, 0, 'b', 0};
    ByteReader reader(bytes);
    CHECK(reader.Skip(1));
    CHECK(reader.Read<WORD>() == 2);
    CHECK(reader.ReadText<wchar_t>() == L"a");
    // The reader stands at the last two bytes, a "b" without a terminator. This and the failed
    // calls below do not move it, so 2 bytes remain at the end.
    CHECK_FALSE(reader.ReadText<wchar_t>());
    CHECK_FALSE(reader.Read<DWORD>());
    CHECK_FALSE(reader.ReadBytes(SIZE_MAX));
    CHECK_FALSE(reader.Seek(sizeof bytes + 1));
    CHECK(reader.Remaining() == 2);
}
