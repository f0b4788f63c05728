#pragma once

// What every test file starts with.

#include <windows.h>

#include <doctest.h>

#include <source_location>
#include <string>
#include <vector>

#include "common/text.h"
#include "standin/loader/override.h"
#include "standin/system/files.h"
#include "standin/system/installed_printer.h"
#include "standin/system/pretend.h"

using namespace std::literals;

// An empty folder for the test's own files, removed with them at the end of the scope.
class ScratchFolder : Pinned {
public:
    ScratchFolder();
    ~ScratchFolder();

    standin::Path operator/(const standin::Path& name) const { return path_ / name; }

private:
    standin::Path path_;
};

// Registers a test case "PROMISE<SLICE>" for each slice of a table, all checked by one function that asks
// CurrentSlice() which slice it is in. Each case runs in a process of its own and within its own time limit,
// so a table that grows takes more cases rather than longer ones.
bool RegisterSlices(const char* promise, const std::vector<std::string>& slices, void (*check)(),
                    std::source_location place = std::source_location::current());
size_t CurrentSlice();
// The slices of a table whose rows carry their own names.
template <class Rows>
std::vector<std::string> NamesOf(const Rows& rows) {
    std::vector<std::string> names;
    for (const auto& row : rows)
        names.emplace_back(row.name);
    return names;
}

// Makes a database file, or changes one that exists.
void RunSql(const standin::Path& database, const std::string& sql);
// What the query answers in its first row's first column.
long long SqlNumber(const standin::Path& database, const std::string& query);

// Failed checks show these values.
namespace doctest {

template <>
struct StringMaker<std::wstring_view> {
    static String convert(std::wstring_view text) { return Narrow(text, CP_UTF8).c_str(); }
};

template <>
struct StringMaker<std::wstring> : StringMaker<std::wstring_view> {};

template <>
struct StringMaker<std::string> {
    static String convert(const std::string& text) { return text.c_str(); }
};

template <typename Item>
struct StringMaker<std::vector<Item>> {
    static String convert(const std::vector<Item>& items) {
        constexpr size_t kMostShown = 64;
        String text = "{";
        for (size_t index = 0; index < std::min(items.size(), kMostShown); ++index)
            text += String(index ? ", " : "") + toString(items[index]);
        return text + (items.size() > kMostShown ? ", ...}" : "}");
    }
};

}  // namespace doctest
