#pragma once

#include "common/contracts/private_devmode.h"
#include "common/contracts/settings_values.h"
#include "tests/support/test.h"
#include "uiplugin/engine/feature_store.h"
#include "uiplugin/settings/product_query.h"
#include "uiplugin/settings/settings_client.h"

std::vector<ProductRow> QueryInstalled(const wchar_t* database, const std::string& sql);

// The sample printer with a settings client, and its features in a store without handlers or rules.
class SampleSettings {
public:
    // `change` is run on the capabilities database first.
    explicit SampleSettings(const std::string& change = "");
    ~SampleSettings();

    using Choices = std::vector<std::pair<FeatureId, OptionId>>;
    // Sets the options and imports them.
    SampleSettings& Choose(const Choices& choices);
    void AddOption(FeatureId feature, OptionId option, std::wstring_view text);
    PrivateDevmode Save();

    template <SettingsKeyType Type>
    auto Get(TypedKey<Type> key) {
        return ReadSetting(client, key);
    }

    standin::InstalledPrinter printer;
    UniqueModule helper = printer.LoadModule(L"settingshelper.dll");
    CFeatureStore features;
    CSettingsClient client;
};
