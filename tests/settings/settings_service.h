#pragma once

// The settings service as a render module sees it: through the plug-in's export alone.

#include "common/contracts/private_devmode.h"
#include "common/contracts/settings_values.h"
#include "common/settings_forwarder.h"
#include "standin/system/files.h"

// Loaded from the build folder for the rest of the process; no printer is needed.
inline HMODULE BuiltPlugin() {
    static const HMODULE plugin = LoadLibraryW((standin::BuiltDriverFolder() / L"orvoplug.dll").c_str());
    return plugin;
}

template <typename Interface>
SettingsPtr<Interface> MakeComponent(const GUID& id, HMODULE library = BuiltPlugin()) {
    void* component = nullptr;
    standin::Require(CreateSettingsObjectIn(library, &id, &component), "making a settings component");
    return SettingsPtr<Interface>(static_cast<Interface*>(component));
}

// A broker, which takes over the modules that it is given.
class TestSettings {
public:
    explicit TestSettings(std::vector<ISettingsModule*> providers = {}, std::vector<ISettingsModule*> listeners = {}) {
        const SettingsModuleList providerList{providers.data(), static_cast<LONG>(providers.size())};
        const SettingsModuleList listenerList{listeners.data(), static_cast<LONG>(listeners.size())};
        standin::Require(broker_->Init(broker_.get(), &providerList, &listenerList), "initialising the broker");
    }

    ISettingsBroker& operator*() const { return *broker_; }
    ISettingsBroker* operator->() const { return broker_.get(); }

    template <SettingsKeyType Type>
    auto Get(TypedKey<Type> key) const {
        return ReadSetting(*broker_, key);
    }

    template <SettingsKeyType Type>
    TestSettings& Set(TypedKey<Type> key, const SettingValue<Type>& value) {
        standin::Require(WriteSetting(*broker_, key, value), "writing a key");
        return *this;
    }

    // The keys without which nothing is saved: portrait Letter at 600 by 300 dots per inch.
    TestSettings& SetLetterPage() {
        Set(Keys::Orientation, kPortraitOrientation).Set(Keys::ReportedHorzDpi, 600).Set(Keys::ReportedVertDpi, 300);
        Set(Keys::PaperWidthInches, 8.5f).Set(Keys::PaperHeightInches, 11.0f);
        Set(Keys::PaperLeftMarginInches, 0.25f).Set(Keys::PaperRightMarginInches, 0.25f);
        return Set(Keys::PaperTopMarginInches, 0.125f).Set(Keys::PaperBottomMarginInches, 0.5f);
    }

    // Gives every key a value that follows from its index, except the feature values after the first few.
    TestSettings& SetEveryKey(LONG featureCount) {
        const auto count = [](SettingsKeyType type) { return static_cast<LONG>(kKeyCounts[type]); };
        for (LONG index = 0; index < count(EKeyTypeBool); ++index)
            Set(BoolKey{index}, index % 3 == 0);
        for (LONG index = 0; index < count(EKeyTypeDword); ++index) {
            if (index < Keys::FirstFeatureValue.index + featureCount || index > Keys::LastFeatureValue.index)
                Set(DwordKey{index}, index % 7);
        }
        for (LONG index = 0; index < count(EKeyTypeFloat); ++index)
            Set(FloatKey{index}, index / 4.0f);
        for (LONG index = 0; index < count(EKeyTypeEnum); ++index)
            Set(EnumKey{index}, index + 1000);
        for (LONG index = 0; index < count(EKeyTypeString); ++index)
            Set(StringKey{index}, L"text " + std::to_wstring(index));
        for (LONG index = 0; index < count(EKeyTypeBinary); ++index)
            Set(BinaryKey{index}, Bytes(index + 1, static_cast<BYTE>(index)));
        return SetLetterPage();
    }

    template <typename Interface>
    SettingsPtr<Interface> Module(const GUID& id) const {
        auto module = MakeComponent<Interface>(id);
        standin::Require(module->Init(broker_.get()), "initialising a module");
        return module;
    }

    bool Load(const PrivateDevmode& block) const {
        return LoadSettingsBlock(MakeComponent<IDevmodeSettingsReader>(CLSID_DevmodeSettingsReader).get(), *broker_,
                                 &block);
    }

    bool Save(PrivateDevmode& block) const {
        return SaveSettingsBlock(MakeComponent<IDevmodeSettingsWriter>(CLSID_DevmodeSettingsWriter).get(), *broker_,
                                 &block);
    }

private:
    SettingsPtr<ISettingsBroker> broker_ = MakeComponent<ISettingsBroker>(CLSID_SettingsBroker);
};
