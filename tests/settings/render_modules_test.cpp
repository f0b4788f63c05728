#include <bit>

#include "common/contracts/render_blocks.h"
#include "platform/graphics_driver.h"
#include "tests/settings/settings_service.h"
#include "tests/support/test.h"
#include "uiplugin/settings/key_subset_module.h"

namespace {

// The offsets at which render modules expect the keys that are copied as they are.
struct CopiedField {
    SettingsKey key;
    size_t offset;
};

constexpr CopiedField kJobCopies[] = {
    {BoolKey{18}, 4},     {BoolKey{4}, 12},     {BoolKey{3}, 20},       {BoolKey{8}, 28},       {BoolKey{6}, 44},
    {BoolKey{7}, 48},     {BoolKey{108}, 1660}, {BoolKey{107}, 1664},   {BoolKey{106}, 1668},   {BoolKey{5}, 1680},
    {BoolKey{336}, 1684}, {BoolKey{127}, 1688}, {BoolKey{122}, 1692},   {BoolKey{121}, 1696},   {BoolKey{120}, 1700},
    {BoolKey{202}, 1724}, {BoolKey{143}, 1728}, {BoolKey{144}, 1732},   {BoolKey{125}, 1736},   {BoolKey{203}, 1740},
    {BoolKey{105}, 1752}, {BoolKey{16}, 1756},  {BoolKey{100}, 1864},   {BoolKey{12}, 1868},    {BoolKey{101}, 1872},
    {BoolKey{0}, 1876},   {BoolKey{200}, 1968}, {BoolKey{204}, 1984},   {BoolKey{124}, 4392},   {DwordKey{2}, 24},
    {DwordKey{4}, 32},    {DwordKey{5}, 1704},  {DwordKey{1910}, 1888}, {DwordKey{1911}, 1956}, {DwordKey{1912}, 1980},
    {FloatKey{20}, 1880}, {FloatKey{22}, 1884}, {FloatKey{21}, 1892},   {FloatKey{23}, 1896},   {EnumKey{8}, 8},
    {EnumKey{2}, 16},     {EnumKey{1}, 1656},   {EnumKey{10}, 1708},
};
constexpr CopiedField kPreviewCopies[] = {
    {BoolKey{12}, 8},   {BoolKey{105}, 12},   {BoolKey{202}, 20},   {BoolKey{203}, 24}, {BoolKey{125}, 28},
    {BoolKey{143}, 32}, {BoolKey{144}, 36},   {BoolKey{100}, 40},   {BoolKey{101}, 44}, {BoolKey{0}, 48},
    {BoolKey{200}, 92}, {DwordKey{1910}, 68}, {DwordKey{1998}, 96}, {FloatKey{20}, 52}, {FloatKey{21}, 56},
    {FloatKey{22}, 60}, {FloatKey{23}, 64},
};
constexpr CopiedField kGeometryCopies[] = {
    {DwordKey{1969}, 0},  {DwordKey{1970}, 4},  {DwordKey{2035}, 8},
    {DwordKey{2036}, 12}, {DwordKey{2035}, 16}, {DwordKey{2036}, 20},
};

template <typename Block>
Block Filled(const TestSettings& settings) {
    Block block;
    std::memset(&block, 0xEE, sizeof block);
    std::tuple<JobSettingsBlock*, PreviewOptionsBlock*, PageGeometryInfo*> targets;
    std::get<Block*>(targets) = &block;
    const auto module = settings.Module<IJobParamsModule>(CLSID_JobParamsModule);
    REQUIRE(module->SetTarget(std::get<0>(targets), std::get<1>(targets), std::get<2>(targets)));
    REQUIRE(module->UpdateAll());
    return block;
}

// With one key set at a time, the block holds that value at the key's offsets and nothing else.
template <typename Block>
void CheckCopies(std::span<const CopiedField> fields) {
    for (const CopiedField& field : fields) {
        CAPTURE(field.offset);
        const TestSettings settings;
        VisitKey(field.key, [&]<SettingsKeyType Type>(TypedKey<Type> key) {
            if constexpr (Type < EKeyTypeString)
                WriteSetting(*settings, key, 1);
            return true;
        });
        std::array<DWORD, sizeof(Block) / 4> expected = {};
        for (const CopiedField& other : fields) {
            if (other.key == field.key)
                expected[other.offset / 4] = field.key.type == EKeyTypeFloat ? 0x3F800000 : 1;
        }
        CHECK(std::ranges::equal(BytesOf(Filled<Block>(settings)), BytesOf(expected)));
    }
}

template <typename Record>
Bytes AsBinary(const Record& record) {
    return {BytesOf(record).begin(), BytesOf(record).end()};
}

}  // namespace

TEST_CASE("each key reaches its own field of the render blocks") {
    CheckCopies<JobSettingsBlock>(kJobCopies);
    CheckCopies<PreviewOptionsBlock>(kPreviewCopies);
    CheckCopies<PageGeometryInfo>(kGeometryCopies);
}

TEST_CASE("job parameters are converted, limited and made to depend on one another") {
    TestSettings settings;
    settings.Set(Keys::MaxCustomPaperWidthInches, 8.5f).Set(Keys::MaxCustomPaperHeightInches, 14).Set(Keys::PdlType, 5);
    settings.Set(Keys::ManualDuplex, true).Set(Keys::ManualDuplexEnabled, 1).Set(Keys::PosterGrid, 2);
    settings.Set(Keys::PreAnalysisEnabled, true)
        .Set(Keys::ExtraRepetitions, 3)
        .Set(Keys::JobText, std::wstring(150, L'x'));
    settings.Set(Keys::WatermarkDefinition, Bytes(1567, 'w')).Set(Keys::PosterTiles, Bytes(100, 1));
    auto job = Filled<JobSettingsBlock>(settings);
    CHECK(std::vector<LONG>{job.PaperWidthLimit, job.PaperLengthLimit, job.LayoutKind, job.ManualDuplex, job.PosterGrid,
                            job.RepeatMode, job.RepeatCount, job.PosterTiles[24], job.WatermarkDetails.Name[0]} ==
          std::vector<LONG>{215900, 355600, 5, 0, 0, 1, 4, 0x01010101, 0});
    CHECK(job.JobText == std::wstring(99, L'x'));
    CHECK(Filled<PreviewOptionsBlock>(settings).RepeatCount == 4);

    settings.Set(Keys::PdlType, 6).Set(Keys::ManualDuplexEnabled, 2).Set(Keys::PosterPrinting, true);
    job = Filled<JobSettingsBlock>(
        settings.Set(Keys::PreAnalysisNeeded, false).Set(Keys::WatermarkDefinition, Bytes(1568, 1)));
    CHECK(std::vector<LONG>{job.LayoutKind, job.ManualDuplex, job.PosterGrid, job.RepeatMode, job.RepeatCount,
                            job.WatermarkDetails.Name[0]} == std::vector<LONG>{0, 1, 2, 0, 1, 0x0101});

    settings.Set(Keys::ImageRectangle, AsBinary(RECT{0, 0, 100, 200}))
        .Set(Keys::ImageLimitRectangle, AsBinary(RECT{10, -5, 90, 250}));
    settings.Set(Keys::Orientation, 1)
        .Set(Keys::LandscapeAngle, 2)
        .Set(Keys::ColorTool, {9})
        .Set(Keys::RenderValue1998, 7)
        .Set(Keys::PrintableWidth, 4800);
    CHECK(AsBinary(Filled<PageGeometryInfo>(settings).ImageRectangle) == AsBinary(RECT{10, 0, 90, 200}));
    CHECK(Filled<PageGeometryInfo>(settings).PlacementMode == 0);
    CHECK(Filled<PageGeometryInfo>(settings.Set(Keys::Orientation, 2)).PlacementMode == 1);

    // A block keeps the keys that it has no field for from the blocks after it.
    PreviewOptionsBlock preview;
    PageGeometryInfo geometry;
    const auto module = settings.Module<IJobParamsModule>(CLSID_JobParamsModule);
    const auto laterFields = [&](JobSettingsBlock* first) {
        REQUIRE((module->SetTarget(first, &preview, &geometry) && module->UpdateAll()));
        return std::vector<LONG>{preview.RepeatCount,     preview.RenderValue1998,      preview.ColorTool,
                                 geometry.PrintableWidth, geometry.ImageRectangle.left, geometry.PlacementMode};
    };
    CHECK(laterFields(&job) == std::vector<LONG>{1, 0, 0, 0, 0, 0});
    CHECK(laterFields(nullptr) == std::vector<LONG>{1, 7, 1, 0, 10, 1});
}

TEST_CASE("the key subset is taken from one record at a time, or copied from other settings") {
    std::array<DWORD, 16> summary = {1, 0, 2, 0, 0, 20, 0, 0, 0x70002, 36, 1, 0, 0, 0, 56, 60};
    std::array<DWORD, 109> cells = {100, 104, 108, 112, 0, 120, 0, 0, 0, 2, 1, 0, 0, 52};
    const auto* a = reinterpret_cast<const SubsetSourceRecordA*>(summary.data());
    const auto* b = reinterpret_cast<const SubsetSourceRecordB*>(cells.data());
    CHECK_FALSE(MakeComponent<IKeySubsetModule>(CLSID_KeySubsetModule)->SetTarget(a, b));

    const TestSettings settings;
    const auto module = settings.Module<IKeySubsetModule>(CLSID_KeySubsetModule);
    CHECK(module->UpdateAll());
    CHECK_FALSE((settings->HasBool(158) || settings->HasDword(2040) || settings->HasEnum(85)));
    CHECK((module->SetTarget(a, b) && module->UpdateAll()));
    CHECK_FALSE((settings->HasBool(158) || settings->HasBool(183) || module->UpdateFloat(0)));
    CHECK(
        (module->SetTarget(a, nullptr) && module->UpdateAll() && module->SetTarget(nullptr, b) && module->UpdateAll()));

    const TestSettings copy;
    REQUIRE(copy.Module<IKeySubsetModule>(CLSID_KeySubsetModule)->CopyKeys(&*settings));
    for (const auto& [index, value] :
         std::map<LONG, bool>{{158, true}, {207, false}, {212, true}, {213, false}, {183, false}, {214, true}})
        CHECK(copy.Get(BoolKey{index}) == value);
    for (const auto& [index, value] : std::map<LONG, DWORD>{{2033, 20},
                                                            {2037, 36},
                                                            {2045, 56},
                                                            {1960, 60},
                                                            {2040, 100},
                                                            {2041, 104},
                                                            {2042, 108},
                                                            {2043, 112},
                                                            {2044, 120}})
        CHECK(copy.Get(DwordKey{index}) == value);
    CHECK(copy.Get(EnumKey{85}) == 2u);
    CHECK(std::ranges::equal(copy.Get(BinaryKey{23}).value(), BytesOf(cells).subspan(52)));

    summary[8] = 7;
    const TestSettings fromA;
    const auto onlyA = fromA.Module<IKeySubsetModule>(CLSID_KeySubsetModule);
    REQUIRE((onlyA->SetTarget(a, nullptr) && onlyA->UpdateAll()));
    CHECK(fromA.Get(EnumKey{85}) == 0u);
    CHECK_FALSE((fromA->HasBinary(23) || fromA->HasBool(183)));

    TestSettings one;
    one.Set(DwordKey{2040}, 5).Set(DwordKey{1930}, 6);
    const TestSettings copyOfOne;
    REQUIRE(copyOfOne.Module<IKeySubsetModule>(CLSID_KeySubsetModule)->CopyKeys(&*one));
    CHECK(copyOfOne.Get(DwordKey{2040}) == 5u);
    CHECK_FALSE((copyOfOne->HasDword(1930) || copyOfOne->HasDword(2041) || copyOfOne->HasBool(158)));
}

TEST_CASE("graphics capabilities follow the program and the pass-through setting") {
    const auto capabilities = [](const wchar_t* jobProgram, const wchar_t* runningProgram) {
        const auto host = standin::PretendHostProgram(runningProgram);
        TestSettings settings;
        DEVINFO info = {};
        info.flGraphicsCaps = 0x401;
        CHECK(settings.Set(Keys::HostName, jobProgram)
                  .Module<IHostCompatModule>(CLSID_HostCompatModule)
                  ->SetTarget(&info));
        return info.flGraphicsCaps;
    };
    CHECK(capabilities(L"CbldVB.exe", L"C:\\qpw.exe\\other.exe") == 0x001);
    CHECK(capabilities(L"cbldvb.exe", L"C:\\other.exe") == 0x401);
    CHECK(capabilities(L"CbldVB.exe", L"C:\\Sheets\\MYQPW.EXE") == 0x2000);

    TestSettings settings;
    DEVINFO info = {};
    const auto module = settings.Module<IHostCompatModule>(CLSID_HostCompatModule);
    CHECK_FALSE(module->UpdateBool(109));
    CHECK_FALSE(module->SetTarget(&info));
    const auto passthrough = [&](WindowsVersion version) {
        const auto windows = standin::PretendWindowsVersion(version);
        info.flGraphicsCaps2 = 0x11;
        CHECK(module->UpdateBool(109));
        return info.flGraphicsCaps2;
    };
    CHECK(passthrough({6, 1}) == 0x11);
    settings.Set(Keys::JpegPngPassthroughEnabled, true);
    CHECK(std::vector{passthrough({6, 1}), passthrough({6, 0}), passthrough({5, 1})} ==
          std::vector<ULONG>{0x19, 0x11, 0x11});
    settings.Set(Keys::PassthroughRestriction, 0);
    CHECK(passthrough({5, 1}) == 0x19);
    settings.Set(Keys::PassthroughRestriction, 1);
    CHECK(passthrough({6, 1}) == 0x11);
}

TEST_CASE("GDI is told the oriented page, the resolution and the colour count") {
    TestSettings settings;
    const auto module = settings.Module<IPageGeometryModule>(CLSID_PageGeometryModule);
    const auto filled = [&](ULONG colors) {
        GDIINFO info = {};
        info.ulNumColors = colors;
        info.flHTFlags = 1;
        REQUIRE((module->SetTarget(&info) && module->UpdateAll()));
        return info;
    };
    const auto page = [&] {
        const auto words = std::bit_cast<std::array<LONG, 62>>(filled(2));
        std::vector<LONG> fields;
        for (const size_t offset : {8, 12, 16, 20, 40, 44, 64, 68, 72, 84, 88, 92, 96, 100, 244})
            fields.push_back(words[offset / 4]);
        return fields;
    };
    CHECK(page() == std::vector<LONG>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x201});
    settings.SetLetterPage();
    CHECK(page() ==
          std::vector<LONG>{-203200, -263525, 4800, 3112, 600, 300, 600, 300, 670, 12, 150, 37, 5100, 3300, 0x201});
    settings.Set(Keys::Orientation, kLandscapeOrientation).Set(Keys::GdiAntiAliasingEnabled, true);
    CHECK(page() ==
          std::vector<LONG>{-263525, -203200, 3112, 4800, 300, 600, 300, 600, 670, 6, 37, 150, 3300, 5100, 1});

    CHECK(filled(2).ulNumColors == 2);
    settings.Set(Keys::ColorFlags, 0x1000);
    CHECK(filled(2).ulNumColors == 256);
    CHECK(filled(65536).ulNumColors == 65535);
    settings.Set(Keys::HostName, L"WAOL.EXE");
    CHECK(filled(65536).ulNumColors == 8);
}
