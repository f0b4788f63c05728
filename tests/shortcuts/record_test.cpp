// The stored form of the user's shortcuts.

#include "tests/support/test.h"
#include "uiplugin/shortcuts/shortcut_record.h"

// Checks how shortcuts and their index turn into bytes and back, and how one change merges into a
// list of settings, all on plain values without a printer or a sheet. Writing is compared with
// exact bytes, and reading is also given cut, damaged and overlong input.
TEST_CASE("a record is stored to the byte, reads back reversed, and counts as missing when cut") {
    const ShortcutRecord record{500,
                                L"\u0100",
                                1,
                                L"",
                                {{4303, SettingKind::Option, 0x1FFFFFE, 0, WidgetState::Enabled},
                                 {4166, SettingKind::Both, -2, 7, WidgetState::Disabled}}};
    const Bytes stored = {0xF4, 1,    0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0,    0,    0,    0,    2, 0, 0, 0,  //
                          0xCF, 0x10, 0, 0, 1, 0, 0, 0, 3, 0, 0, 0, 0xFE, 0xFF, 0xFF, 1,                 //
                          0x46, 0x10, 0, 0, 3, 0, 0, 0, 2, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF, 7, 0, 0, 0};
    CHECK(SerializeShortcut(record) == stored);
    const auto read = ParseShortcut(stored);
    REQUIRE(read);
    CHECK(read->name == record.name);
    CHECK(read->settings == ShortcutSettings{record.settings[1], record.settings[0]});
    // Every shorter length is tried, from empty to one byte short.
    for (size_t size = 0; size < stored.size(); ++size)
        CHECK(!ParseShortcut(ByteView(stored).first(size)));
    CHECK(!ParseShortcut(SerializeShortcut({500, std::wstring(260, L'x'), 1, L"", {}})));
}

TEST_CASE("an index is padded, and a damaged one keeps its whole entries") {
    const ShortcutIndex index = {{500, 1, L"a"}, {501, 500, L"bc"}};
    Bytes stored = SerializeShortcutIndex(index);
    // Four bytes, then 528 for each entry however short its name: 1060 for two.
    REQUIRE(stored.size() == 4 + 2 * 528);
    CHECK((stored[4] == 0xF4 && stored[17] == 0xF5));
    // Far less than a padded entry, yet enough to read the first one.
    CHECK(ParseShortcutIndex(ByteView(stored).first(30)) == ShortcutIndex{index[0]});
    stored[3] = 0x7F;
    CHECK(ParseShortcutIndex(stored) == index);
    // The entry with the overlong name is dropped, and the one after it is still read.
    CHECK(ParseShortcutIndex(SerializeShortcutIndex({{502, 1, std::wstring(300, L'x')}, index[1]})) ==
          ShortcutIndex{index[1]});
}

TEST_CASE("a change records its option, and a return to the default forgets it") {
    using enum SettingKind;
    const struct {
        ShortcutSettings before;
        SettingChange change;
        ShortcutSettings after;
    } kCases[] = {
        {{{2, Option, 9}}, {1, Option, 5}, {{1, Option, 5}, {2, Option, 9}}},
        {{{1, Option, 4}}, {1, Option, 5, true}, {}},
        {{{1, CustomOption, 0, 7}}, {1, Option, 5}, {{1, Both, 5, 7}}},
        {{{1, Both, 4, 7}}, {1, Option, 5, true}, {{1, CustomOption, 0, 7}}},
        {{{1, Option, 4}}, {1, CustomOption, 5}, {{1, Both, 4, 5}}},
        {{{1, Both, 4, 7}}, {1, Both, 5, false, true}, {{1, Both, 4, 7}}},
    };
    // Each case is copied, as the update works in place. In the fourth, option 4 returns to its
    // default while custom option 7 stays, so the kind goes from Both to CustomOption.
    for (auto [settings, change, after] : kCases) {
        UpdateCustomizedSetting(settings, change);
        CHECK(settings == after);
    }
}
