/*
 * Checks the settings client against the installed sample printer: options pass from a feature
 * store into the client, into a DEVMODE block and back, public fields are compared with what was
 * recorded, and an unusable client refuses its calls. Each test builds its own SampleSettings,
 * whose constructor leaves the client initialized, so the tests share no choices.
 */
#include "tests/product/sample_settings.h"
#include "uiplugin/settings/components.h"

using namespace Feature;

TEST_CASE("features travel through the DEVMODE and back, as they are or as their defaults") {
    SampleSettings sample;
    const SampleSettings::Choices kChoices = {{PaperSize, 10}, {Duplex, 2}, {ScalePercent, 250}, {Cyan, -20}};
    const PrivateDevmode chosen = sample.Choose(kChoices).Save();
    CHECK(sample.Get(DwordKey{11}) == 10);
    // The store still holds the chosen options as current; this import records their defaults in
    // the client.
    REQUIRE(sample.client.ImportFeatureValues(&sample.features, CSettingsClient::kDefaultOptions));
    const PrivateDevmode defaults = sample.Save();

    const auto load = [&](const PrivateDevmode& block, DWORD mode) {
        REQUIRE(sample.client.LoadFromDevmode(&block));
        REQUIRE(sample.client.ExportFeatureValues(&sample.features, mode));
        std::vector<OptionId> options;
        for (const auto& choice : kChoices)
            options.push_back(sample.features.CurrentOptionOr(choice.first, 0));
        return options;
    };
    // The store holds the chosen options at first, so loading the defaults and then the choices
    // changes all four values each time, and a load that does nothing cannot pass.
    for (const DWORD mode : {CSettingsClient::kSetOptions, CSettingsClient::kSetOptionsDirectly}) {
        CHECK(load(defaults, mode) == std::vector<OptionId>{25, 1, 100, 0});
        CHECK(load(chosen, mode) == std::vector<OptionId>{10, 2, 250, -20});
    }
    // Mode 2 changes no option: the defaults are loaded into the client, but the store keeps the
    // choices that the loop loaded last.
    CHECK(load(defaults, 2) == std::vector<OptionId>{10, 2, 250, -20});

    // Starts as true, so the check fails if the call leaves it unwritten.
    bool isBulkUpdate = true;
    sample.features.IsBulkUpdate(isBulkUpdate);
    CHECK_FALSE(isBulkUpdate);
}

TEST_CASE("the product may narrow the range of features that travel") {
    SampleSettings sample(R"(
        INSERT INTO CAP_FEATURES_INFO (Featureid, FeatureName, ClassId, DefaultOption, IsFeatureUserInput)
        VALUES (5998, 'First', 5998, 4115, 1), (5999, 'Last', 5999, 4116, 1);
        INSERT INTO CAP_OPTIONS_INFO (Featureid, Optionid, OptionIndex, OptionName)
        VALUES (5998, 4115, 0, ''), (5999, 4116, 0, ''))");
    sample.Choose({{PrintQuality, 4}, {MediaType, 13}});
    // The added features name 4115 and 4116 as their defaults, the two ends of the range. Keys
    // count from 10 at its first feature, so two features fill 10 and 11, and 12 stays empty.
    CHECK(sample.Get(DwordKey{10}) == 4);
    CHECK(sample.Get(DwordKey{11}) == 13);
    CHECK_FALSE(sample.client.HasDword(12));
}

TEST_CASE("a public field counts as changed unless it leaves the choice to the driver") {
    SampleSettings sample;
    const struct {
        DwordKey key;
        LONG recorded;
        void (*change)(DEVMODEW&);
        bool isChanged;
    } kCases[] = {
        {Keys::PublicOrientation, 1, [](DEVMODEW& mode) { mode.dmOrientation = 1; }, false},
        {Keys::PublicOrientation, 1, [](DEVMODEW& mode) { mode.dmOrientation = 2; }, true},
        {Keys::PublicPrintQuality, -4, [](DEVMODEW& mode) { mode.dmPrintQuality = -4; }, false},
        {Keys::PublicMediaType, 1, [](DEVMODEW& mode) { mode.dmMediaType = 13; }, true},
        {Keys::PublicMediaType, 1, [](DEVMODEW& mode) { mode.dmMediaType = 257; }, false},
        {Keys::PublicMediaType, 515, [](DEVMODEW& mode) { mode.dmMediaType = 13; }, false},
        {Keys::PublicPaperSize, 1, [](DEVMODEW& mode) { mode.dmPaperSize = 9; }, true},
        {Keys::PublicPaperSize, 1, [](DEVMODEW& mode) { mode.dmPaperSize = 256; }, false},
        {Keys::PublicDefaultSource, 1, [](DEVMODEW& mode) { mode.dmDefaultSource = 15; }, false},
        {Keys::PublicIcmMethod, 1, [](DEVMODEW& mode) { mode.dmICMMethod = 3; }, true},
    };
    for (const auto& [key, recorded, change, isChanged] : kCases) {
        REQUIRE(sample.client.Initialize(sample.printer.Handle()));
        WriteSetting(sample.client, key, recorded);
        // dmFields stays zero in all cases, so a difference counts without its flag.
        DEVMODEW devmode = {};
        change(devmode);
        INFO("key ", key.index, " recorded ", recorded);
        CHECK(sample.client.IsPublicDevmodeChanged(&devmode) == isChanged);
    }
    CHECK_FALSE(sample.client.IsPublicDevmodeChanged(nullptr));
}

TEST_CASE("a client without a printer or without the helper library does nothing") {
    SampleSettings sample;
    // Saved while the client still works, so that the later refusals come from the client and not
    // from a bad block.
    PrivateDevmode block = sample.Choose({}).Save();
    const auto isUseless = [&](CSettingsClient& client) {
        return !client.GetStore() && !WriteSetting(client, Keys::ScalePercent, 1) && !client.LoadFromDevmode(&block) &&
               !client.SaveToDevmode(&block) && !client.ImportFeatureValues(&sample.features, 0) &&
               !client.ExportFeatureValues(&sample.features, 0);
    };
    CHECK_FALSE(sample.client.ImportFeatureValues(nullptr, 0));
    CHECK_FALSE(sample.client.LoadFromDevmode(nullptr));

    CHECK_FALSE(sample.client.Initialize(INVALID_HANDLE_VALUE));
    CHECK(isUseless(sample.client));
    SettingsHelperLibrary() = nullptr;
    // The same handle worked in the constructor, so the missing library alone makes this fail.
    CHECK_FALSE(sample.client.Initialize(sample.printer.Handle()));
    CHECK(isUseless(sample.client));
}
