// The list and the tree of paper types, and the papers that the user adds.

#include "common/registry.h"
#include "standin/sample/printer_sheets.h"
#include "standin/user/user.h"
#include "tests/driver/test_driver.h"
#include "tests/engine/sample_engine.h"

using namespace standin;

namespace {

constexpr int kMediaList = 1005;
constexpr int kTree = 1397;
constexpr int kTreeOk = 1398;
constexpr int kTreeCancel = 1399;

// What the media-addition utility leaves in the registry.
class Utility : Pinned {
public:
    ~Utility() {
        DeleteRegistryTree(HKEY_CURRENT_USER, kKey);
        DeleteRegistryTree(HKEY_LOCAL_MACHINE, kKey);
    }

    void Install(const std::wstring& commandLine) const {
        REQUIRE(WriteTextValue(CreateKey(HKEY_LOCAL_MACHINE, kKey, KEY_WRITE).get(), L"Path", commandLine));
    }

    void AddPaper(const std::wstring& printer, const std::wstring& name, const std::wstring& category) const {
        const UniqueKey key = CreateKey(HKEY_CURRENT_USER, kKey + L'\\' + printer + L"\\MediaList\\" + name, KEY_WRITE);
        REQUIRE((WriteTextValue(key.get(), L"Name", name) && WriteTextValue(key.get(), L"Category", category)));
    }

private:
    const std::wstring kKey = L"SOFTWARE\\Korvane\\AddNewPaper";
};

Devmode WorkMediaList(const TestDriver& driver, const std::function<void(Window)>& script) {
    std::optional<Devmode> accepted;
    WhileOpen([&] { accepted = ShowPreferences(driver, driver.DefaultDevmode()); },
              [&](Window sheet) {
                  script(sheet.GoTo(L"Features")[kMediaList]);
                  sheet[IDOK].Click();
              });
    return accepted.value();
}

void WorkTree(Window list, const std::wstring& item, int button) {
    WhileOpen([&] { list.Choose(L"More..."); },
              [&](Window dialog) {
                  dialog[kTree].Choose(item);
                  dialog[button].Click();
              });
}

}  // namespace

TEST_CASE("added papers are listed for programs and set their base media, whatever their category holds") {
    const TestDriver driver;
    const Utility utility;
    const std::wstring longName(70, L'A');
    utility.AddPaper(driver.Name(), longName, L"OTHER_PHOTO_PAPER");
    utility.AddPaper(driver.Name(), L"B", L"O'Neil \"matt\"");
    utility.AddPaper(driver.Name(), L"C", L"x' OR '1'='1");
    driver.ChangeDatabase(L"capabilities.db", "INSERT INTO FDT4307 VALUES (18, 'O''Neil \"matt\"')");

    // The entry that opens the tree is no media for programs.
    const std::vector<DWORD> media = {1, 5, 18, 13, 79, 14, 550, 551, 552};
    CHECK(driver.Capability(DC_MEDIATYPES) == static_cast<int>(media.size()));
    CHECK(driver.CapabilityList<DWORD>(DC_MEDIATYPES) == media);
    const auto names = driver.CapabilityNames(DC_MEDIATYPENAMES, 64);
    CHECK(names.size() == media.size());
    CHECK(names.at(0) == L"Plain paper");
    CHECK(names.at(6) == longName.substr(0, 63));

    for (const auto& [media, base] : {std::pair{550, 13}, {551, 18}, {552, 1}}) {
        Devmode devmode = driver.DefaultDevmode();
        devmode->dmMediaType = media;
        devmode = driver.InContext(devmode);
        CHECK(driver.OptionIn(devmode, Feature::MediaType) == media);
        CHECK(driver.OptionIn(devmode, Feature::BaseMedia) == base);
    }
}

TEST_CASE("the tree of paper types takes a choice, and leaves the media alone otherwise") {
    const TestDriver driver;
    const Utility utility;
    utility.AddPaper(driver.Name(), L"Velvet", L"OTHER_PHOTO_PAPER");
    const Devmode accepted = WorkMediaList(driver, [](Window list) {
        CHECK(std::ranges::count(list.Items(), L"Velvet") == 0);
        list.Choose(L"Inkjet paper");
        const std::pair<const wchar_t*, int> kNoChange[] = {
            {L"My papers", kTreeOk}, {L"Card stock", kTreeCancel}, {L"Inkjet paper", kTreeOk}};
        for (const auto& [item, button] : kNoChange) {
            WorkTree(list, item, button);
            CHECK(list.Chosen() == L"Inkjet paper");
        }
        WorkTree(list, L"Velvet", kTreeOk);
        CHECK(list.Chosen() == L"Velvet");
    });
    CHECK(accepted->dmMediaType == 550);
    CHECK(driver.OptionIn(accepted, Feature::BaseMedia) == 13);
}

TEST_CASE("the fourth media chosen pushes the first out of the list") {
    SampleEngine engine;
    engine.Load();
    const auto isListed = [&](OptionId media) {
        OptionState state{};
        engine.Services().GetOptionState(Feature::MediaType, media, state);
        return !IsUnavailable(state);
    };
    for (const OptionId media : {5, 18, 1, 13, 18})
        REQUIRE(engine.Choose(Feature::MediaType, media));
    CHECK(isListed(5));
    REQUIRE(engine.Choose(Feature::MediaType, 79));
    CHECK((!isListed(5) && isListed(18) && isListed(1)));
}

TEST_CASE("the entry that adds a paper starts the utility and leaves the media as it was") {
    const TestDriver driver;
    const Utility utility;
    const ScratchFolder folder;
    const auto addPaper = [&] {
        return WorkMediaList(driver, [](Window list) {
            list.Choose(L"Inkjet paper");
            list.Choose(L"Add a paper...");
            CHECK(list.Chosen() == L"Inkjet paper");
        });
    };
    const std::wstring commandLine = L'"' + (folder / L"utility.exe").wstring() + L"\" /new";
    utility.Install(commandLine);
    MessageBoxes boxes;
    CHECK(addPaper()->dmMediaType == 5);
    REQUIRE(boxes.All().size() == 1);
    CHECK(boxes.All()[0].caption == L"Launching of PU has Failed");

    std::filesystem::copy_file(ProgramFolder() / L"recorder.exe", folder / L"utility.exe");
    addPaper();
    // The program's file can be deleted once it has ended.
    const Path log = folder / L"utility.log";
    for (int wait = 0; wait < 600 && !(exists(log) && DeleteFileW((folder / L"utility.exe").c_str())); ++wait)
        Sleep(100);
    const Bytes recorded = ReadWholeFile(log);
    CHECK(std::string(recorded.begin(), recorded.end()) == Narrow(commandLine, CP_UTF8) + '\n');
}
