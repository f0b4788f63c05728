/*
 * Checks how chosen printer options become settings keys, the block saved in a DEVMODE and the job
 * block of the print processor. Most cases use one SampleSettings: Choose applies options and
 * imports the values that follow from them, Get reads single keys and Save yields the block.
 * Choices stay in force from one Choose to the next, so the steps within a case depend on their
 * order. SQL given to the constructor changes the sample's database for that case. The later cases
 * drive the product data provider directly and count how often the database is copied and the
 * printer looked up.
 */
#include "common/contracts/render_blocks.h"
#include "common/system_info.h"
#include "standin/settings_helper/settings_helper.h"
#include "tests/product/sample_settings.h"
#include "uiplugin/settings/product_data_provider.h"

using namespace Feature;

namespace {

constexpr OptionId kLetter = 25, kLegal = 24, kBorderless4x6 = 30;
constexpr OptionId kPlain = 1, kPhoto = 13;
constexpr OptionId kDraft = 1, kNormal = 3, kMaximum = 5;

// The order must match the expected lists: resolution, left and top margin, printable width and
// height, then page width and height.
std::vector<LONG> Numbers(const DevicePage& page) {
    return {static_cast<LONG>(page.ResolutionX), page.MarginLeftPixels, page.MarginTopPixels, page.PrintableWidthPixels,
            page.PrintableHeightPixels,          page.PageWidthPixels,  page.PageHeightPixels};
}

// value() throws when too few bytes are left, so a list that is too short fails the test and is
// never read past its end.
DWORD NumberAt(const Bytes& bytes, size_t offset) {
    return ByteReader(ByteView(bytes).subspan(offset)).Read<DWORD>().value();
}

std::wstring TextAt(const Bytes& bytes, size_t offset) {
    return ByteReader(ByteView(bytes).subspan(offset)).ReadText<wchar_t>().value();
}

}  // namespace

TEST_CASE("paper, media, quality and layout decide the pixel geometry of the saved block") {
    // Each step changes the settings that the one before left, as a user does.
    const struct {
        // Only the differences from the step before are listed. Photo media, for instance, brings
        // back 600 dpi although the draft quality chosen one step earlier still stands.
        SampleSettings::Choices choices;
        // In the first row 600 dpi makes 8.5 by 11 inches 5100 by 6600 pixels. Side margins of 150
        // leave 4800 across; 75 at the top and 300 at the bottom leave 6225 down. Fractions are
        // cut off, not rounded: at 300 dpi a top margin of 37.5 pixels becomes 37.
        std::vector<LONG> dpiMarginsPrintableAndPage;
    } kSteps[] = {
        {{}, {600, 150, 75, 4800, 6225, 5100, 6600}},
        {{{PaperSize, kLegal}}, {600, 150, 75, 4800, 8025, 5100, 8400}},
        {{{PaperSize, kLetter}, {PrintQuality, kMaximum}}, {1200, 300, 150, 9600, 12450, 10200, 13200}},
        {{{PrintQuality, kDraft}}, {300, 75, 37, 2400, 3112, 2550, 3300}},
        {{{MediaType, kPhoto}}, {600, 150, 75, 4800, 6225, 5100, 6600}},
        {{{MediaType, kPlain}, {PrintQuality, kNormal}, {MarginMode, 2}}, {600, 150, 75, 4800, 6450, 5100, 6600}},
        {{{MarginMode, 1}, {Duplex, 3}}, {600, 150, 300, 4800, 6000, 5100, 6600}},
        {{{PreserveLayout, 2}}, {600, 150, 75, 4800, 6225, 5100, 6600}},
        {{{PreserveLayout, 1}}, {600, 150, 300, 4800, 6000, 5100, 6600}},
        {{{Duplex, 1}, {Orientation, 2}}, {600, 75, 150, 6225, 4800, 6600, 5100}},
        {{{Orientation, 1}, {PaperSize, kBorderless4x6}}, {600, 0, 0, 2400, 3600, 2400, 3600}},
    };
    SampleSettings sample;
    for (const auto& step : kSteps)
        CHECK(Numbers(sample.Choose(step.choices).Save().Page) == step.dpiMarginsPrintableAndPage);
}

TEST_CASE("layout choices reach the print processor's block through a saved DEVMODE") {
    SampleSettings sample;
    const auto print = [&](const SampleSettings::Choices& choices) {
        const PrivateDevmode saved = sample.Choose(choices).Save();
        // A second client reads the saved block, so the job shows what survived the saving and
        // nothing that the sample's own client still holds in memory.
        CSettingsClient reader;
        const auto module = CreateSettingsObject<IJobParamsModule>(CLSID_JobParamsModule);
        JobSettingsBlock job;
        // The order matters: the reader is filled before the module uses it, and the target is set
        // before UpdateAll writes to it. The && chain stops at the first failure, and the extra
        // parentheses are there because the test macro cannot take such a chain apart.
        REQUIRE((reader.Initialize(sample.printer.Handle()) && reader.LoadFromDevmode(&saved) &&
                 module->Init(&reader) && module->SetTarget(&job, nullptr, nullptr) && module->UpdateAll()));
        return job;
    };

    auto job = print({});
    CHECK(job.LayoutKind == 1);
    CHECK(job.ScalePercent == 100);
    CHECK_FALSE((job.Booklet || job.NupOrder || job.PosterPrinting || job.ManualDuplex || job.PaperSizeOverride));
    CHECK(sample.Get(Keys::DuplexMode) == 0);

    // Duplex 3 is the automatic kind: the mode becomes 1 and no manual handling is asked for.
    job = print({{BookletPrintingChoice, 2}, {Duplex, 3}});
    CHECK(job.Booklet == 1);
    CHECK_FALSE((job.ManualDuplex || job.BackRotationSense));
    CHECK(sample.Get(Keys::DuplexMode) == 1);

    // Booklet option 3 arrives as 2 and page order 4 as 3, one lower than the option numbers,
    // while input bin 9 arrives unchanged as the source for reinserted paper.
    job = print({{BookletPrintingChoice, 3}, {Duplex, 2}, {DuplexEdge, 2}, {NUpPageOrderChoice, 4}, {InputBin, 9}});
    CHECK(job.Booklet == 2);
    CHECK((job.ManualDuplex && job.BackRotationSense && job.EvenSidesFirst));
    CHECK(job.NupOrder == 3);
    CHECK(job.ReinsertSource == 9);

    // PosterTiles is a bit mask whose lowest bit is the first tile, so binary 101 turns on the
    // first and third of the four. The target size arrives as the Windows paper number and not as
    // the option number 24.
    job = print({{Poster, 4}, {PosterTiles, 0b101}, {FitToOtherSizeChoice, 2}, {TargetSizeChoice, kLegal}});
    CHECK(job.PosterPrinting);
    CHECK(job.PosterGrid == 2);
    CHECK(std::vector(job.PosterTiles, job.PosterTiles + 4) == std::vector<BOOL>{1, 0, 1, 0});
    CHECK(job.PaperSizeOverride);
    CHECK(job.PaperSize == DMPAPER_LEGAL);
    CHECK(job.WatermarkDetails.Font == L"Courier"s);
}

TEST_CASE("a user's form takes its measures from the features, and overspray follows its slider") {
    SampleSettings sample;
    // The form is added under the same number as a paper and as a target size, since both are
    // chosen below.
    sample.AddOption(PaperSize, 1001, L"Label");
    sample.AddOption(TargetSizeChoice, 1001, L"Label");
    // A measure is held as the text of option 1 and is read in inches. Both a point and a comma
    // serve as the decimal sign, as 0.125 and 7,500000 show.
    const std::pair<FeatureId, const wchar_t*> kMeasures[] = {
        {PaperWidth, L"4.000000"}, {PaperHeight, L"7,500000"}, {TopMargin, L"0.125"},  {BottomMargin, L"0.25"},
        {LeftMargin, L"0.5"},      {RightMargin, L"1"},        {TopOverspray, L"0.5"}, {LeftOverspray, L"-1"}};
    for (const auto& [feature, text] : kMeasures)
        sample.AddOption(feature, 1, text);
    sample.Choose({{PaperSize, 1001}, {TargetSizeChoice, 1001}, {BorderlessPaperSize, 2}, {LinkedOptionsC, -1}});

    // At 600 dpi the form of 4 by 7.5 inches is 2400 by 4500 pixels. Taking 300 and 600 from the
    // width leaves 1500, and taking 75 and 150 from the height leaves 4275.
    CHECK(Numbers(sample.Save().Page) == std::vector<LONG>{600, 300, 75, 1500, 4275, 2400, 4500});
    CHECK(sample.Get(Keys::PaperName) == L"Label");
    // The paper index becomes 101 for the form, while the target size keeps the option number
    // 1001.
    CHECK(sample.Get(Keys::PclPaperSizeIndex) == 101);
    CHECK(sample.Get(Keys::DestPaperSizeIndex) == 1001);
    CHECK(sample.Get(Keys::Borderless) == true);
    // With the slider at -1 the top overspray of 0.5 comes out halved, whereas the -1 given for
    // the left one is passed on as it is.
    CHECK(sample.Get(Keys::TopOverspray) == 0.25f);
    CHECK(sample.Get(Keys::LeftOverspray) == -1.0f);
    CHECK_FALSE(sample.Get(Keys::MediaWidthSensorSupported).has_value());
}

TEST_CASE("the print mode follows base media, plain pages and the installed cartridges") {
    // Photo media 13 ends up with two rows of the same print mode that differ in pen set and
    // colour count. The installed cartridges have to decide between them.
    SampleSettings sample(R"(
        UPDATE FDT4116 SET SarnelPrintMode = 1 WHERE OrvoUIMediaTypeID = 13;
        CREATE TEMP TABLE other AS SELECT * FROM FDT4116 WHERE SarnelPrintMode = 1;
        UPDATE other SET EKeyEnum_VqIjDsPenSet = 7, EKeyDword_VqIjPmHtColorCount = 6;
        INSERT INTO FDT4116 SELECT * FROM other)");
    CHECK_FALSE(sample.Choose({}).Get(Keys::PenSet).has_value());

    sample.AddOption(MediaType, 550, L"Added paper");
    // The added paper has no row of its own in the media table, so its values come from the base
    // media, here photo paper. The first row applies, with pen set 2 and four colours.
    sample.Choose({{MediaType, 550}, {BaseMedia, kPhoto}});
    CHECK(sample.Get(Keys::PhotoMediaSelected) == true);
    CHECK(sample.Get(Keys::PenSet) == 2);
    CHECK(sample.Get(Keys::HtColorCount) == 4);
    CHECK(sample.Get(Keys::HtPrintQualityIndex) == kNormal);

    DWORD pens = 7;
    // The cartridges are read from the printer's data. Storing 7 there makes the second row match
    // from the next import on, which raises the colour count to 6.
    REQUIRE(SetPrinterDataW(sample.printer.Handle(), const_cast<wchar_t*>(standin::HelperValue::PenSet), REG_DWORD,
                            reinterpret_cast<BYTE*>(&pens), sizeof pens) == ERROR_SUCCESS);
    const DEVMODEW devmode = {};
    // The same empty DEVMODE is passed both times. The answer is true until Choose has imported
    // the values for the new cartridges, and false after that.
    CHECK(sample.client.IsPublicDevmodeChanged(&devmode));
    CHECK(sample.Choose({}).Get(Keys::HtColorCount) == 6);
    CHECK_FALSE(sample.client.IsPublicDevmodeChanged(&devmode));

    // A plain page overrides the choice of photo paper, which is still in force from above.
    WriteSetting(sample.client, Keys::PlainMediaPage, true);
    CHECK(sample.Choose({}).Get(Keys::PhotoMediaSelected) == false);
}

TEST_CASE("keys that depend on others see the current options, and none is left undefined") {
    // The added feature has an option 1 with index 77, a trap for a lookup that goes by option
    // number and forgets the feature. The other statements turn off automatic source selection,
    // set 3 as the default bin of each paper and remove feature 4219 from both lists.
    SampleSettings sample(R"(
        INSERT INTO CAP_FEATURES_INFO (Featureid, FeatureName, ClassId) VALUES (4156, 'Sensor', 4156);
        INSERT INTO CAP_OPTIONS_INFO (Featureid, Optionid, OptionIndex, OptionName) VALUES (4156, 1, 77, 'On');
        CREATE TABLE FDT4156 (OptionID INTEGER, EKeyBool_UiMediaWithSensorEnabled INTEGER);
        INSERT INTO FDT4156 VALUES (1, 1);
        UPDATE PRODUCT_DATA SET EKeyBool_SdAutomaticallySelectSupported = 0;
        UPDATE FDT4114 SET EKeyEnum_VqIjDefaultInputBinForPaperSize = 3;
        DELETE FROM CAP_FEATURES_INFO WHERE Featureid = 4219;
        DELETE FROM CAP_OPTIONS_INFO WHERE Featureid = 4219)");
    sample.Choose({{PrintColorAsGrayOptions, Option::BlackOnly}, {Brightness, -12}});
    CHECK(sample.Get(Keys::MediaWithSensorEnabled) == true);
    CHECK(sample.Get(Keys::ReinsertSource) == 1);  // not the 77 of another feature's option 1
    CHECK(sample.Get(Keys::InputBin) == 3);
    // The black-only option was chosen, but printing in gray was not, so the mode stays 0. The
    // step below turns gray on and the same option then gives 2.
    CHECK(sample.Get(Keys::GrayScaleMode) == 0);
    // The key is unsigned, so a negative brightness is kept as its bit pattern: -12 is stored as
    // 0xFFFFFFF4.
    CHECK(sample.Get(Keys::Brightness) == static_cast<DWORD>(-12));
    CHECK(sample.Get(Keys::PhotoEnhancementMode) == 1);
    CHECK(sample.Get(Keys::PosterPrinting) == false);
    CHECK(sample.Get(Keys::PosterGrid) == 0);
    CHECK(sample.Get(Keys::DefaultTolerance) == 0);

    sample.Choose({{PaperSize, kBorderless4x6}, {PrintColorAsGray, 2}, {InputBin, 9}});
    // Feature 4156 was not touched in this step. The key turns false because of the other choices,
    // so it has to be worked out anew at each import and not kept.
    CHECK(sample.Get(Keys::MediaWithSensorEnabled) == false);
    CHECK(sample.Get(Keys::GrayScaleMode) == 2);
    CHECK(sample.Get(Keys::InputBin) == 4);
}

TEST_CASE("the lists for the render modules are a count, the records and one of zeros") {
    // The export name is made 300 characters long to exceed its field. The dialog columns get
    // different numbers from 2 to 12, so two swapped fields cannot go unnoticed.
    SampleSettings sample(R"(
        UPDATE VQ_MODULE_LIST SET VqModuleExportName = printf('%.300c', 'x') WHERE EVqModuleType = 2;
        UPDATE VQ_JOBUI_DIALOGS SET uiDialogID = 2, uiTitle = 3, uiIconID = 4, uiDlgType = 5, iMessage_Type = 6,
            iHelp_id = 7, bCheckBox = 8, ibutt1 = 9, ibutt2 = 10, ibutt4 = 11, ibitmap_id = 12, wcstrMessageString = 'a';
        DELETE FROM VQ_JOBUI_EVENTS)");
    sample.Choose({});

    const Bytes modules = sample.Get(Keys::ModuleList).value();
    // A record takes 1044 bytes: a number, then two texts of 260 wide characters at offsets 4 and
    // 524. Two records, the count of 4 bytes and a closing record of zeros make 3136.
    REQUIRE(modules.size() == 1044 * 2 + 1048);
    CHECK(NumberAt(modules, 0) == 2);
    CHECK(TextAt(modules, 4 + 4) == L"");
    CHECK(TextAt(modules, 4 + 1044 + 4) == L"orvohalftone.dll");
    // The field holds 260 characters, so the 300 are cut to 259 and a closing null.
    CHECK(TextAt(modules, 4 + 1044 + 524) == std::wstring(259, L'x'));

    const Bytes dialogs = sample.Get(Keys::JobUiDialogs).value();
    REQUIRE(dialogs.size() == 1100 + 1104);
    DWORD expected = 1;
    // The twelve numbers must read 1 to 12 in this order. The gaps after offsets 32 and 576 hold
    // texts of 520 bytes, which the two checks below read.
    for (const size_t offset : {0, 4, 20, 24, 28, 32, 556, 560, 564, 568, 572, 576})
        CHECK(NumberAt(dialogs, 4 + offset) == expected++);
    CHECK(TextAt(dialogs, 4 + 36) == L"a");
    CHECK(TextAt(dialogs, 4 + 580) == L"Photo paper");

    // The count 4 comes first, then four pairs, then a pair of zeros as the end.
    const DWORD commands[] = {4, 1, 1, 2, 2, 3, 2, 4, 1, 0, 0};
    CHECK(std::ranges::equal(sample.Get(Keys::CommandList).value(), BytesOf(commands)));
    // A table without rows leaves the key without a value, where a list with a count of zero might
    // be expected.
    CHECK_FALSE(sample.Get(Keys::JobUiEvents).has_value());
}

TEST_CASE("the host's description is read in its last language, and an empty table keeps the old one") {
    SampleSettings sample;
    // Each entry is a language and a code page. The last one, 0x0409 with 1252, which is 0x04E4,
    // leads to the name 040904e4 that the override below answers to. A query built from the first
    // entry finds nothing.
    static WORD translations[] = {0x0407, 1200, 0x0409, 1252};
    static wchar_t description[] = L"Letter Writer";
    UINT translationsSize = sizeof translations;
    // The size is any number above zero, enough for the query to go on. VerQueryValueW gives the
    // table's length in bytes and the text's in characters, as Windows does.
    const standin::Overrides version = {
        STANDIN_OVERRIDE(GetFileVersionInfoSizeW, [](auto...) -> DWORD { return 16; }),
        STANDIN_OVERRIDE(GetFileVersionInfoW, [](auto...) { return TRUE; }),
        STANDIN_OVERRIDE(VerQueryValueW, [&](auto, LPCVOID, LPCWSTR name, void** value, UINT* length) -> BOOL {
            const bool isTable = name == L"\\VarFileInfo\\Translation"s;
            *value = isTable ? static_cast<void*>(translations) : description;
            *length = isTable ? translationsSize : std::size(description);
            return isTable || name == L"\\StringFileInfo\\040904e4\\FileDescription"s;
        })};
    CHECK(sample.Choose({}).Get(Keys::HostDescription) == L"Letter Writer");

    // The override refers to this variable, so from here on the table is found but holds no
    // entries. Nothing is written then, and the earlier description stays.
    translationsSize = 0;
    WriteSetting(sample.client, Keys::HostDescription, L"Earlier");
    CHECK(sample.Choose({}).Get(Keys::HostDescription) == L"Earlier");
}

TEST_CASE(
    "a provider fails single keys for damaged data, and so the whole update, and everything without its database") {
    // The paper table is gone and the booklet mode is null, two kinds of damage that are checked
    // one by one further down.
    SampleSettings sample("DROP TABLE FDT4114; UPDATE FDT4130 SET EKeyEnum_UiBookletMode = NULL");
    const auto provider = CreateSettingsObject<IProductDataProvider>(CLSID_ProductDataProvider);
    // Each call comes too early or lacks something: Open before Init, an update before Open, and
    // Open without features. They must return false and still let the correct sequence succeed
    // afterwards.
    CHECK_FALSE(provider->Open(sample.printer.Handle(), &sample.features));
    REQUIRE(provider->Init(&sample.client));
    CHECK_FALSE(provider->UpdateDword(Keys::ScalePercent.index));
    CHECK_FALSE(provider->Open(sample.printer.Handle(), nullptr));
    REQUIRE(provider->Open(sample.printer.Handle(), &sample.features));

    // The keys that can be had are still written.
    CHECK_FALSE(provider->UpdateAll());
    CHECK(sample.Get(Keys::ReportedHorzDpi) == 600);
    CHECK_FALSE(provider->UpdateFloat(Keys::PaperWidthInches.index));
    CHECK_FALSE(provider->UpdateEnum(Keys::BookletMode.index));
    // Owning a key does not mean that it can be supplied: the provider claims this one and still
    // fails to update it.
    CHECK(provider->OwnsDword(Keys::LastFeatureValue.index));
    CHECK_FALSE(provider->UpdateDword(Keys::LastFeatureValue.index));
    PrivateDevmode block = {};
    // After the failed update the client must refuse to save, or a block with gaps would reach the
    // DEVMODE.
    CHECK_FALSE(sample.client.SaveToDevmode(&block));

    const auto database = sample.printer.DriverFile(L"capabilities.db");
    std::filesystem::remove(database);
    CHECK_FALSE(sample.client.ImportFeatureValues(&sample.features, CSettingsClient::kCurrentOptions));
    // A file that is there but is no database must fail the import in the same way as an absent
    // one.
    std::filesystem::copy_file(sample.printer.DriverFile(L"orvo.ini"), database);
    CHECK_FALSE(sample.client.ImportFeatureValues(&sample.features, CSettingsClient::kCurrentOptions));
}

TEST_CASE("imports share one copy of the database until the installed file changes, and then sweep the old one") {
    SampleSettings sample;
    const auto installed = sample.printer.DriverFile(L"capabilities.db");
    int copies = 0;
    // Only a copy reads the installed file alone; SQLite would open it for writing too.
    const auto counted = STANDIN_OVERRIDE(CreateFileW, [&](auto next, LPCWSTR name, DWORD access, auto... rest) {
        // Both the path and the exact access have to match, so other files and other ways of
        // opening this one are not counted.
        copies += std::filesystem::path(name) == installed && access == GENERIC_READ;
        return next(name, access, rest...);
    });
    const auto leftCopies = [] {
        std::vector<std::filesystem::path> found;
        for (const auto& entry : std::filesystem::directory_iterator(TemporaryFolder()))
            if (entry.path().wstring().ends_with(L".tmp.vdf"))
                found.push_back(entry.path());
        return found.size();
    };

    sample.Choose({});
    sample.Choose({{PaperSize, kLegal}});
    // The second import gives new values for legal paper but reuses the copy that the first one
    // made.
    CHECK(copies == 1);
    CHECK(sample.Get(Keys::WantedBandSize) == 4194304);
    CHECK(sample.Get(Keys::PaperHeightInches) == 14.0f);

    RunSql(installed, "UPDATE PRODUCT_DATA SET EKeyDword_VqIjPmWantedBandSize = 65536");
    // Within the file system's clock tick a change need not move the time of writing.
    std::filesystem::last_write_time(installed, std::filesystem::last_write_time(installed) + std::chrono::seconds(2));
    sample.Choose({{PaperSize, kLetter}});
    CHECK(copies == 2);
    CHECK(sample.Get(Keys::WantedBandSize) == 65536);
    CHECK(sample.Get(Keys::PaperHeightInches) == 11.0f);
    // The copy made before the change has to be gone. A count of two would mean that each new
    // database leaves a file behind in the temporary folder.
    CHECK(leftCopies() == 1);
}

TEST_CASE("a printer handle's value stands for the same printer only while it names that printer") {
    SampleSettings sample;
    const auto installed = sample.printer.DriverFile(L"capabilities.db");
    int copies = 0;
    std::vector<std::wstring> opened;
    const standin::Overrides counted = {STANDIN_OVERRIDE(CreateFileW,
                                                         [&](auto next, LPCWSTR name, DWORD access, auto... rest) {
                                                             copies += std::filesystem::path(name) == installed &&
                                                                       access == GENERIC_READ;
                                                             return next(name, access, rest...);
                                                         }),
                                        STANDIN_OVERRIDE(OpenPrinterW, [&](auto next, LPWSTR name, auto... rest) {
                                            opened.push_back(name ? name : L"");
                                            return next(name, rest...);
                                        })};
    const auto provider = CreateSettingsObject<IProductDataProvider>(CLSID_ProductDataProvider);
    // The counters start from zero in each call, so the checks below see the latest import alone.
    // The client is initialized anew each time, even for a handle that it already has.
    const auto importFor = [&](HANDLE printer) {
        copies = 0;
        opened.clear();
        REQUIRE(sample.client.Initialize(printer));
        REQUIRE(sample.client.ImportFeatureValues(&sample.features, CSettingsClient::kCurrentOptions));
        // And the provider on its own.
        REQUIRE((provider->Init(&sample.client) && provider->Open(printer, &sample.features)));
    };

    HANDLE closed = nullptr;
    // A handle of its own is opened so that it can be closed later without touching the one that
    // the sample uses.
    REQUIRE(OpenPrinterW(const_cast<wchar_t*>(sample.printer.Name()), &closed, nullptr));
    importFor(closed);
    // The first import may copy and look up as it needs to. This second one, with the same handle,
    // is what the two checks below measure.
    importFor(closed);
    // The same printer keeps its copy of the database and what it knows of the printer.
    CHECK(copies == 0);
    CHECK(opened.empty());
    ClosePrinter(closed);

    const standin::InstalledPrinter other({.name = L"Other Orvo"});
    // The case depends on the new printer getting the handle value that was just released. With a
    // different value the test would pass without showing that a reused one is noticed.
    REQUIRE(other.Handle() == closed);
    importFor(other.Handle());
    // Both look the other printer up; the client starts with new product data, and so with a copy of its own,
    // where the provider keeps its copy of the same installed file.
    CHECK(opened == std::vector<std::wstring>(2, L"Other Orvo"));
    CHECK(copies == 1);
}

TEST_CASE("column texts become numbers") {
    // Leading blanks and a sign are accepted, reading stops at the first character that does not
    // fit, and a text without digits gives 0. A value beyond 32 bits wraps: 4294967298 is 2 more
    // than 2 to the power of 32, so 2 remains.
    const std::pair<const wchar_t*, LONG> kIntegers[] = {{L" \t+12x", 12}, {L"-7", -7},        {L"x1", 0},
                                                         {L"1.9", 1},      {L"4294967298", 2}, {L" ", 0}};
    for (const auto& [text, value] : kIntegers)
        CHECK(static_cast<LONG>(ColumnInteger(text)) == value);
    // Trailing units are ignored and exponents are read. The expected values are exact in binary,
    // so they can be compared with == without a tolerance.
    const std::pair<const wchar_t*, float> kFloats[] = {
        {L" 8.5in", 8.5f}, {L"-.25", -0.25f}, {L"5e-1", 0.5f}, {L"x", 0}};
    for (const auto& [text, value] : kFloats)
        CHECK(ColumnFloat(text) == value);
}
