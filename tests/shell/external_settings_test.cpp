#include <cstring>

#include "common/module.h"
#include "common/registry.h"
#include "common/user_settings.h"
#include "standin/loader/override.h"
#include "tests/shell/sample_options.h"

namespace {

using Ids = std::vector<LONG>;

Ids OfferedQualities(IExternalSettings& settings) {
    Ids ids;
    settings.EnumerateOptions(
        Feature::PrintQuality,
        [](FeatureId, OptionId option, const wchar_t*, void* list) WINAPI {
            static_cast<Ids*>(list)->push_back(option);
            return kSuccess;
        },
        &ids);
    return ids;
}

std::map<FeatureId, std::wstring> Changes(IExternalSettings& settings) {
    std::map<FeatureId, std::wstring> changes;
    settings.EnumerateChangedFeatures(
        0,
        [](FeatureId feature, OptionId, const wchar_t* text, DWORD, void* map) WINAPI {
            (*static_cast<decltype(changes)*>(map))[feature] = text;
            return kSuccess;
        },
        &changes);
    return changes;
}

}  // namespace

TEST_CASE("external settings answer nothing before they are bound or after their release") {
    const TestDriver driver;
    const UniqueModule module = driver.LoadModule(L"orvoplug.dll");
    const ExternalSettingsPtr settings(
        FindExport<CreateExternalInterfaceInstanceFunction>(module.get(), kCreateExternalInterfaceInstanceName)());
    const auto checkUnbound = [&] {
        OptionInfo record = {};
        CHECK(settings->SetFeatureOption(Feature::Orientation, Sample::Landscape) == kFailure);
        CHECK(settings->GetOptionInfo(Feature::Orientation, Sample::Landscape, &record) == -1);
        CHECK(settings->SettingsToDevmode() == nullptr);
    };
    checkUnbound();

    settings->BindPrinter(driver.Handle());
    CHECK(settings->SettingsToDevmode() == nullptr);
    Devmode devmode = driver.DefaultDevmode();
    settings->DevmodeToSettings(devmode.get());
    devmode->dmDriverExtra = 0;
    const Bytes before = devmode.AllBytes();
    CHECK(settings->SettingsToDevmode() == devmode.get());
    CHECK(devmode.AllBytes() == before);

    settings->Release();
    settings->BindPrinter(driver.Handle());
    checkUnbound();
}

TEST_CASE("external settings run the rules, list what changed and write both parts of the DEVMODE") {
    const TestDriver driver;
    SettingsSession session(driver.Handle(), driver.DefaultDevmode());
    IExternalSettings& settings = session.Interface();
    CHECK(OfferedQualities(settings) == Ids{1, 3, 4, 5});
    CHECK(settings.SetFeatureOption(Feature::MaxDpi, Sample::Off) == kSuccess);
    CHECK(OfferedQualities(settings) == Ids{1, 3, 4});
    CHECK(session.Options(Feature::PrintQuality).size() == 3);

    settings.SetFeatureOption(Feature::Orientation, Sample::Landscape);
    CHECK(Changes(settings)[Feature::Orientation] == L"Landscape");
    OptionId option = 0;
    CHECK(settings.GetDefaultFeatureOption(Feature::Orientation, &option) == kSuccess);
    CHECK(option == Sample::Portrait);

    Devmode written(*settings.SettingsToDevmode());
    CHECK(written->dmOrientation == DMORIENT_LANDSCAPE);
    CHECK(LONG{written.Block().Applied.Orientation} == DMORIENT_LANDSCAPE);
    CHECK(written->dmPaperLength == 5000);
    CHECK(driver.OptionIn(written, Feature::Orientation) == Sample::Landscape);
}

TEST_CASE("a saved accessory overrules an older DEVMODE in the external settings, and a failed save says so") {
    const TestDriver driver;
    Devmode older = driver.DefaultDevmode();
    SettingsSession saving(driver.Handle(), older);
    older = saving.Save();
    REQUIRE(saving.Set(Feature::DuplexUnit, Sample::NotInstalled));
    {
        const auto denied = STANDIN_OVERRIDE(RegSetValueExW, [](auto...) { return LONG{ERROR_ACCESS_DENIED}; });
        CHECK(saving.Interface().SaveFeatures() == kFailure);
    }
    CHECK(driver.OptionIn(older, Feature::DuplexUnit) == Sample::Installed);
    CHECK(saving.Interface().SaveFeatures() == kSuccess);

    CHECK(driver.OptionIn(older, Feature::DuplexUnit) == Sample::NotInstalled);
    saving.Interface().DevmodeToSettings(older.get());
    CHECK(saving.Current(Feature::DuplexUnit) == Sample::NotInstalled);
}

TEST_CASE("a saved feature takes its first stored entry, and a stored entry of another feature is left alone") {
    const TestDriver driver;
    SettingsSession saving(driver.Handle(), driver.DefaultDevmode());
    REQUIRE(saving.Set(Feature::DuplexUnit, Sample::NotInstalled));
    REQUIRE(saving.Interface().SaveFeatures() == kSuccess);
    const std::wstring fallback = PrinterKeyPath(driver.Name()) + L"\\QKPresetRoot\\RegFeatureDataStore";
    UniqueKey key = OpenUserKey(driver.Handle(), L"RegFeatureDataStore", KEY_READ | KEY_WRITE);
    if (!key || !ReadValue(key.get(), L"RegFeatureStore"))
        key = OpenKey(HKEY_CURRENT_USER, fallback, KEY_READ | KEY_WRITE);
    const Bytes saved = key ? ReadValue(key.get(), L"RegFeatureStore").value_or(Bytes{}) : Bytes{};
    std::vector<DWORD> words(saved.size() / sizeof(DWORD));
    std::memcpy(words.data(), saved.data(), words.size() * sizeof(DWORD));
    size_t at = 0;
    while (at + 4 <= words.size() && words[at] != DWORD(Feature::DuplexUnit))
        at += 4;
    REQUIRE((at + 4 <= words.size() && words[at + 2] == DWORD(Sample::NotInstalled)));
    const DWORD featureState = words[at + 1], optionState = words[at + 3];

    // Orientation is not among the saved features, and a repeated entry is no later choice.
    const DWORD stored[] = {Feature::DuplexUnit,
                            featureState,
                            Sample::NotInstalled,
                            optionState,
                            Feature::Orientation,
                            featureState,
                            Sample::Landscape,
                            optionState,
                            Feature::DuplexUnit,
                            featureState,
                            Sample::Installed,
                            optionState,
                            0,
                            0,
                            0};
    REQUIRE(WriteValue(key.get(), L"RegFeatureStore", REG_BINARY, BytesOf(stored)));
    const SettingsSession loaded(driver.Handle(), driver.DefaultDevmode());
    CHECK(loaded.Current(Feature::DuplexUnit) == Sample::NotInstalled);
    CHECK(loaded.Current(Feature::Orientation) == Sample::Portrait);
}
