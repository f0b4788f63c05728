// The tile dialogs, from the clicks to the sheets.

#include "standin/sample/printer_sheets.h"
#include "standin/spooler/spooled_job.h"
#include "standin/user/user.h"
#include "tests/driver/test_driver.h"

using namespace standin;

namespace {

constexpr int kSelectTiles = 1520;

// The controls of one dialog.
struct Picker {
    Window Tile(int number) const { return dialog[firstTile + number - 1]; }
    std::wstring Count() const { return dialog[count].Text(); }
    void Accept() const { dialog[ok].Click(); }
    void Cancel() const { dialog[ok + 1].Click(); }
    void SelectAll() const { dialog[ok + 2].Click(); }
    void RemoveAll() const { dialog[ok + 3].Click(); }

    bool IsShaded(int number) const {
        const Picture picture = Tile(number).Screenshot();
        return picture.At(picture.Width() / 4, picture.Height() * 3 / 4) != RGB(255, 255, 255);
    }

    Window dialog;
    int firstTile, ok, count;
};

struct Tiles : TestDriver {
    using Visit = std::function<void(const Picker&)>;

    // Opens the dialog of the poster's size once for each visit, and accepts the preferences.
    Devmode Pick(const Devmode& devmode, const std::vector<Visit>& visits) const {
        constexpr int kControls[][3] = {{1443, 1439, 1553}, {1447, 1456, 1554}, {1462, 1478, 1555}, {1484, 1509, 1556}};
        const int* ids = kControls[OptionIn(devmode, Feature::Poster) - 2];
        std::optional<Devmode> accepted;
        WhileOpen([&] { accepted = ShowPreferences(*this, devmode); },
                  [&](Window sheet) {
                      const Window page = sheet.GoTo(L"Advanced");
                      for (const Visit& visit : visits) {
                          WhileOpen([&] { page[kSelectTiles].Click(); },
                                    [&](Window dialog) {
                                        visit({dialog, ids[0], ids[1], ids[2]});
                                    });
                      }
                      sheet[IDOK].Click();
                  });
        REQUIRE(accepted);
        return *accepted;
    }

    // The numbers of the tiles that one page comes out as.
    std::vector<int> Printed(const Devmode& devmode, int side) const {
        PrintJob job = {InContext(devmode)};
        job.AddPage();
        SpooledJob spooled(*this, job);
        REQUIRE(spooled.Print());
        std::vector<int> tiles;
        for (const PrintedSide& sheet : spooled.render.sides) {
            const RECT page = sheet.played.at(0).Bounds();
            tiles.push_back(1 + MulDiv(-page.left, side, page.right - page.left) +
                            side * MulDiv(-page.top, side, page.bottom - page.top));
        }
        return tiles;
    }
};

}  // namespace

TEST_CASE_FIXTURE(Tiles, "clicks change the tiles and the count, OK keeps them, and only those print") {
    const Visit choose = [](const Picker& picker) {
        CHECK(picker.Count() == L"9");
        picker.RemoveAll();
        CHECK(picker.Count() == L"0");
        for (const int tile : {2, 3, 7, 3, 9})
            picker.Tile(tile).Click();
        CHECK(picker.Count() == L"3");
        CHECK((picker.IsShaded(2) && !picker.IsShaded(3)));
        picker.Accept();
    };
    const Visit cancel = [](const Picker& picker) {
        CHECK(picker.Count() == L"3");
        picker.SelectAll();
        CHECK(picker.Count() == L"9");
        picker.Cancel();
    };
    const Visit close = [](const Picker& picker) {
        CHECK(picker.Count() == L"3");
        picker.Tile(1).Click();
        picker.dialog.Close();
    };
    const Visit look = [](const Picker& picker) {
        CHECK(picker.Count() == L"3");
        CHECK((picker.IsShaded(7) && !picker.IsShaded(1)));
    };
    const Devmode chosen = Pick(With({{Feature::Poster, 3}}), {choose, cancel, close, look});
    CHECK(OptionIn(chosen, Feature::PosterTiles) == 0b101'000'010);
    CHECK(Printed(chosen, 3) == std::vector{9, 7, 2});
    CHECK(OptionIn(Pick(chosen, {look}), Feature::PosterTiles) == 0b101'000'010);
}

TEST_CASE_FIXTURE(Tiles, "each of the other poster sizes has its own grid") {
    for (const int side : {2, 4, 5}) {
        const int tiles = side * side;
        const Visit dropLast = [&](const Picker& picker) {
            picker.Tile(tiles).Click();
            CHECK(picker.Count() == std::to_wstring(tiles - 1));
            picker.Accept();
        };
        CHECK(OptionIn(Pick(With({{Feature::Poster, side}}), {dropLast}), Feature::PosterTiles) ==
              (1 << (tiles - 1)) - 1);
    }
}
