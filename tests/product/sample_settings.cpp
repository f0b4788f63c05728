/*
 * Builds the fixture for the product tests from the installed capabilities database: the
 * constructor applies the optional change, fills the feature store from the tables and then starts
 * the settings client. Choose sets options and imports them into the client, and Save writes the
 * client's settings to a new private block.
 */
#include "tests/product/sample_settings.h"

#include "common/product_database.h"
#include "uiplugin/settings/components.h"

namespace {

constexpr wchar_t kCapabilities[] = L"capabilities.db";

}  // namespace

std::vector<ProductRow> QueryInstalled(const wchar_t* name, const std::string& sql) {
    sqlite3* database = nullptr;
    REQUIRE(OpenProductDatabase(standin::InstalledPrinter::DriverFile(name).c_str(), &database) == 0);
    // The temporary owner closes the database at the end of this statement, after the rows have
    // been read.
    return QueryProductRows(UniqueDatabase(database).get(), sql);
}

SampleSettings::SampleSettings(const std::string& change) {
    if (!change.empty())
        RunSql(printer.DriverFile(kCapabilities), change);
    for (const auto& row : QueryInstalled(kCapabilities,
                                          "SELECT Featureid, DefaultOption, IsFeatureUserInput "
                                          "FROM CAP_FEATURES_INFO")) {
        const FeatureId feature = ColumnInteger(*row[0]);
        const OptionId initial = ColumnInteger(*row[1]);
        features.AddFeature({.FeatureId = feature, .FeatureState = 3, .Current = initial, .Default = initial});
        features.AttachUiInfo(feature, {.IsFeatureUserInput = ColumnInteger(*row[2]), .FeatureId = feature});
    }
    for (const auto& row :
         QueryInstalled(kCapabilities, "SELECT Featureid, Optionid, OptionName FROM CAP_OPTIONS_INFO"))
        AddOption(ColumnInteger(*row[0]), ColumnInteger(*row[1]), *row[2]);

    // Initialize fails while this library pointer is null, so it is set first.
    SettingsHelperLibrary() = helper.get();
    REQUIRE(client.Initialize(printer.Handle()));
}

SampleSettings::~SampleSettings() {
    // This runs before the members are destroyed, so the pointer is cleared before `helper` gives
    // up the module.
    SettingsHelperLibrary() = nullptr;
}

SampleSettings& SampleSettings::Choose(const Choices& choices) {
    for (const auto& [feature, option] : choices)
        REQUIRE(features.SetCurrentOptionDirect(feature, option, true) == kSuccess);
    REQUIRE(client.ImportFeatureValues(&features, CSettingsClient::kCurrentOptions));
    return *this;
}

void SampleSettings::AddOption(FeatureId feature, OptionId option, std::wstring_view text) {
    OptionInfo record = {};
    record.FeatureId = feature;
    record.State = OptionState::Available;
    CopyText(record.DisplayText, text);
    // An option that the database already supplied is replaced, not added a second time.
    features.RemoveOption(feature, option);
    REQUIRE(features.AddOption(feature, option, record) == kSuccess);
}

PrivateDevmode SampleSettings::Save() {
    PrivateDevmode block = {};
    StampPrivateDevmodeHeader(block);
    REQUIRE(client.SaveToDevmode(&block));
    return block;
}
