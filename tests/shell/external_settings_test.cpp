#include "common/module.h"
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
