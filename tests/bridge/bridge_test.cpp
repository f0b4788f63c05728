/*
 * Puts the bridge in front of an imitated core driver and checks both its answers and what arrives
 * on the other side. Each fixture test starts with a Tree of its own, so changes do not carry
 * over. The bridge finds an item by name, public id or address, while the checks look at the same
 * item by its index. The updates counter shows which calls were passed on as changes.
 */
#include "standin/core_items/core_items.h"
#include "standin/sample/sample_printer.h"
#include "tests/support/test.h"
#include "uiplugin/shell/bridge/core_driver_bridge.h"

using namespace standin;

namespace {

using Texts = ICoreDriverBridge::Texts;

constexpr DWORD kMode = OEMCUIP_DOCPROP;
constexpr wchar_t kBin[] = L"pwstrFIDInputBin";
constexpr WORD kSheetsResource = 64700;
// Has to follow the order of the items in Tree, since the values index core.items.
enum Item { Heading, Bin, Quality, Copies, Order };

struct Tree {
    CoreItems core{{
        {"Heading", DMPUB_NONE, {}},
        {"pwstrFIDInputBin",
         DMPUB_DEFSOURCE,
         {{"Auto", MAKEINTRESOURCEW(kSheetsResource)}, {"Main", L"Main tray"}, {"Photo", L"Photo tray"}},
         1},
        {"pwstrFIDQuality", DMPUB_NONE, {{"Draft", L"Fast"}, {"Best", L"Finest", OPTPF_OVERLAY_WARNING_ICON}}},
        {"", DMPUB_COPIES_COLLATE, {{"", nullptr}, {"", nullptr}}, 5},
        {"", DMPUB_PAGEORDER, {{"", L"Forward"}, {"", L"Backward"}}},
    }};
    // Declared after core, whose parameters it is given by address when it is constructed.
    CCoreDriverBridge bridge{&core.parameters};
};

}  // namespace

TEST_CASE_FIXTURE(Tree, "the bridge maps keywords and texts and leaves the core driver's setting as it was") {
    Texts texts, values;
    std::wstring text;
    LONG number = -1;
    CHECK(bridge.GetOptionKeywords(kBin, texts, kMode) == kSuccess);
    CHECK(texts == Texts{L"Auto", L"Main", L"Photo"});
    // Auto has a resource number for its text and is left out here, so a position in this list is
    // not an option index: Photo tray is entry 1 but option 2.
    CHECK(bridge.GetOptionTextsById(DMPUB_DEFSOURCE, 0, texts) == kSuccess);
    CHECK(texts == Texts{L"Main tray", L"Photo tray"});
    CHECK(bridge.GetOptionTextForKeyword(kBin, L"photo", text) == kSuccess);
    CHECK(text == L"Photo tray");
    CHECK(bridge.GetOptionKeywordForText(kBin, L"Main tray", text) == kBridgeIncomplete);
    // Item name and option text both match without regard to case. The same question fails above
    // for the item in which one option has no text string.
    CHECK(bridge.GetOptionKeywordForText(L"PWSTRFIDQUALITY", L"finest", text) == kSuccess);
    CHECK(text == L"Best");
    CHECK(bridge.GetCurrentOptionIndex(kBin, number) == kSuccess);
    CHECK(number == 1);
    CHECK(bridge.FindOptionIndex(L"Photo", kBin, nullptr) == 2);
    // A missing keyword gives the number of options, 3, one past the last index, and not a
    // negative value.
    CHECK(bridge.FindOptionIndex(L"Roll", kBin, nullptr) == 3);
    CHECK(bridge.SelectOptionByKeyword(kBin, L"Roll", kMode) == kBridgeNoOption);
    // The values are filled in despite the result code. The heading has an empty one, and the
    // unnamed copies and order items do not appear.
    CHECK(bridge.GetAllCurrentSettings(texts, values) == kBridgeNoItem);
    CHECK(values == Texts{L"", L"Main", L"Draft"});
    CHECK(bridge.GetJobOptionSettings(texts, values) == kSuccess);
    CHECK(values == Texts{L"5", L"0", L"pwstrOIDNone"});

    CHECK(bridge.GetOptionCount(L"Heading", number) == kBridgeIncomplete);
    CHECK(bridge.GetOptionCount(L"Absent", number) == kBridgeNoItem);
    CHECK(CCoreDriverBridge(nullptr).HideItem(kBin, kMode) == kBridgeIncomplete);

    const UniqueWindow combo(CreateWindowW(L"ComboBox", L"", CBS_DROPDOWNLIST, 0, 0, 99, 99, 0, 0, 0, nullptr));
    for (const wchar_t* entry : {L"Roll", L"Photo tray"})
        SendMessageW(combo.get(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry));
    CHECK(bridge.FindComboEntry(L"PHOTO TRAY", combo.get()) == 1);
    // Entries are matched to options by text, so entry 1 is option 2. Entry 7 does not exist.
    CHECK(bridge.FindOptionIndexForComboEntry(1, combo.get(), &core.items[Bin]) == 2);
    CHECK(bridge.FindOptionIndexForComboEntry(7, combo.get(), &core.items[Bin]) == -1);
}

TEST_CASE_FIXTURE(Tree, "every change through the bridge reaches the core driver and no needless one does") {
    // Main, option 1, is selected from the start, so this succeeds without an update.
    CHECK(bridge.SelectOptionByIndex(kBin, 1, kMode) == kSuccess);
    CHECK(bridge.SelectOptionByIndex(kBin, 3, kMode) == kBridgeIncomplete);
    CHECK(bridge.SelectOptionByIndexStrict(kBin, ~0u, kMode) == kBridgeNoOption);
    CHECK(bridge.EnableItem(kBin, kMode) == kBridgeNotDisabled);
    CHECK(bridge.HideOptionById(DMPUB_NONE, 1, 1) == kBridgeAlreadyHidden);
    CHECK_FALSE(bridge.HasConflictMark());
    CHECK(core.updates == 0);

    CHECK(bridge.SelectOptionByText(&core.items[Quality], L"Finest", kMode) == kSuccess);
    CHECK(core.Setting(Quality) == 1);
    CHECK(bridge.HasConflictMark());
    CHECK(bridge.SetSelectionById(DMPUB_COPIES_COLLATE, 0, 99) == kSuccess);
    CHECK(core.Setting(Copies) == 99);
    CHECK(bridge.DisableItem(kBin, kMode) == kSuccess);
    CHECK(bridge.DisableItemById(DMPUB_DEFSOURCE, 0) == kBridgeAlreadyDisabled);
    CHECK(bridge.HideItem(kBin, kMode) == kSuccess);
    CHECK(bridge.HideItemsContaining(L"FID", kMode) == kBridgeAlreadyHidden);
    CHECK((core.items[Quality].Flags & OPTIF_HIDE) != 0);
    // The five are the quality, the copies, the disabled bin, the hidden bin and the quality
    // hidden by "FID". Disabling the bin a second time adds none.
    CHECK(core.updates == 5);

    CHECK(bridge.ResetToFirstOptions(5) == kBridgeIncomplete);
    CHECK(bridge.ResetToFirstOptions(6) == kSuccess);
    // Both stood at 1 before the reset, so the zeros come from it.
    CHECK((core.Setting(Bin) == 0 && core.Setting(Quality) == 0));
}

TEST_CASE("a marked selection counts when its item has a text name, a name from 256 up, or is the form") {
    struct Case {
        const wchar_t* name;
        BYTE publicId;
        bool counted;
    };
    // The rows with 255 and 256 lie on either side of the limit, and the last one shows that the
    // form's public id outweighs a low number.
    static const Case kCases[] = {
        {L"Quality", DMPUB_NONE, true},
        {MAKEINTRESOURCEW(kSheetsResource), DMPUB_NONE, true},
        {MAKEINTRESOURCEW(256), DMPUB_NONE, true},
        {MAKEINTRESOURCEW(255), DMPUB_NONE, false},
        {MAKEINTRESOURCEW(1), DMPUB_NONE, false},
        {MAKEINTRESOURCEW(255), DMPUB_FORMNAME, true},
    };
    for (const Case& row : kCases) {
        Tree tree;
        OPTITEM& quality = tree.core.items[Quality];
        quality.pName = const_cast<wchar_t*>(row.name);
        quality.DMPubID = row.publicId;
        CHECK_FALSE(tree.bridge.HasConflictMark());
        // Option 1 carries the warning icon and option 0 does not, so the mark can only come from
        // this selection.
        quality.Sel = 1;
        CHECK(tree.bridge.HasConflictMark() == row.counted);
    }
}

TEST_CASE("the plug-in hides the core driver's items and on Windows 2000 tells it of each") {
    const SamplePrinter printer;
    for (const WindowsVersion version : {kWindows2000, kWindowsXp}) {
        const auto pretended = PretendWindowsVersion(version);
        Tree tree;
        UniversalDriver driver(printer.Name());
        tree.core.parameters.hPrinter = driver.Printer();
        CHECK(driver.Plugin().CommonUIProp(kMode, &tree.core.parameters) == S_OK);
        for (const Item item : {Bin, Quality, Copies, Order})
            CHECK((tree.core.items[item].Flags & OPTIF_HIDE) != 0);
        // One update for each of the four items checked above, or none where the flags alone are
        // set.
        CHECK(tree.core.updates == (version == kWindows2000 ? 4 : 0));
    }
}
