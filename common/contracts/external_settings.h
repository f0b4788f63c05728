#pragma once

// The product's settings for a module that has no user interface. It calls by slot, so the order of the
// operations is fixed. Nothing throws.

#include <windows.h>

#include <memory>

#include "common/contracts/feature_records.h"
#include "common/status.h"

using ExternalOptionCallback = EngineStatus(WINAPI*)(FeatureId feature, OptionId option, const wchar_t* text,
                                                     void* userData);
using OptionValueCallback = EngineStatus(WINAPI*)(FeatureId feature, OptionId option, LONG value, const wchar_t* text,
                                                  void* userData);
using ChangedFeatureCallback = EngineStatus(WINAPI*)(FeatureId feature, OptionId current, const wchar_t* text,
                                                     DWORD reserved, void* userData);

struct IExternalSettings {
    static constexpr DWORD kFreeMemory = 1;

    // Only the first call counts. The printer stays the caller's, and open.
    virtual void BindPrinter(HANDLE printer) = 0;
    // Gives up the components, not the object, which cannot be bound again.
    virtual void Release() = 0;
    // The object keeps the pointer for SettingsToDevmode.
    virtual EngineStatus DevmodeToSettings(DEVMODEW* devmode) = 0;
    // Writes into the DEVMODE that was last taken; null without one.
    virtual DEVMODEW* SettingsToDevmode() = 0;
    virtual EngineStatus Reserved() = 0;
    // Fails for the option that is already current.
    virtual EngineStatus SetFeatureOption(FeatureId feature, OptionId option) = 0;
    virtual EngineStatus GetFeatureOption(FeatureId feature, OptionId* option) = 0;
    virtual EngineStatus GetDefaultFeatureOption(FeatureId feature, OptionId* option) = 0;
    // The enumerations answer what their last callback did.
    virtual EngineStatus EnumerateOptionValues(FeatureId feature, OptionValueCallback callback, void* userData) = 0;
    virtual EngineStatus EnumerateOptions(FeatureId feature, ExternalOptionCallback callback, void* userData) = 0;
    virtual EngineStatus EnumerateChangedFeatures(DWORD unused, ChangedFeatureCallback callback, void* userData) = 0;
    virtual EngineStatus GetOptionInfo(FeatureId feature, OptionId option, OptionInfo* record) = 0;
    // Stores the features that are kept in the registry; fails when they could not be stored.
    virtual EngineStatus SaveFeatures() = 0;
    // The deleting destructor, as an ordinary operation: GCC would give a virtual destructor two slots.
    virtual void* Destroy(DWORD flags) = 0;

protected:
    ~IExternalSettings() = default;
};

struct ExternalSettingsDeleter {
    void operator()(IExternalSettings* settings) const { settings->Destroy(IExternalSettings::kFreeMemory); }
};
using ExternalSettingsPtr = std::unique_ptr<IExternalSettings, ExternalSettingsDeleter>;

// The plug-in's export. Null when there is no memory.
using CreateExternalInterfaceInstanceFunction = IExternalSettings* WINAPI();
inline constexpr char kCreateExternalInterfaceInstanceName[] = "CreateExternalInterfaceInstance";
