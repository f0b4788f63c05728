// Stands in for the settings helper library, without which the plug-in saves no settings.

#include "standin/settings_helper/settings_helper.h"

#include "common/contracts/settings_values.h"
#include "common/settings_module_slots.h"
#include "common/spooler.h"

namespace {

struct DeviceValue {
    SettingsKey key;
    const wchar_t* name;
};

constexpr DeviceValue kDeviceValues[] = {
    {Keys::InstalledDuplexUnit, standin::HelperValue::DuplexUnit},
    {Keys::InstalledPenSet, standin::HelperValue::PenSet},
    {Keys::DeviceDefaultOption, standin::HelperValue::DefaultOption},
};

class HelperProvider final : public CSettingsModuleSlots<IHelperProviderModule> {
public:
    BYTE Init(ISettingsAccess* access) override {
        FreeMembers();
        access_ = access;
        return access != nullptr;
    }

    BYTE SetTarget(HANDLE printer) override {
        printer_ = access_ ? printer : nullptr;
        return printer_ != nullptr;
    }

    BYTE UpdateAll() override {
        for (const DeviceValue& value : kDeviceValues)
            UpdateOwnedKey(value.key);
        return access_ != nullptr;
    }

    // The keys come and go with the printer's data, so there is no fixed set.
    IKeySet* GetKeySet() override { return nullptr; }

    void ClearMembers() override {
        access_ = nullptr;
        printer_ = nullptr;
    }

private:
    bool OwnsKey(SettingsKey key) const noexcept override {
        return Guarded(false, [&] { return ReadDeviceValue(key).has_value(); });
    }

    bool UpdateKey(SettingsKey key) override {
        const DWORD value = ReadDeviceValue(key).value();
        return key.type == EKeyTypeEnum ? WriteSetting(*access_, EnumKey{key.index}, value)
                                        : WriteSetting(*access_, DwordKey{key.index}, value);
    }

    std::optional<DWORD> ReadDeviceValue(SettingsKey key) const {
        const auto* value = std::ranges::find(kDeviceValues, key, &DeviceValue::key);
        if (!printer_ || value == std::end(kDeviceValues))
            return std::nullopt;
        const auto data = ReadPrinterData(printer_, value->name);
        return data ? ByteReader(*data).Read<DWORD>() : std::nullopt;
    }

    ISettingsAccess* access_ = nullptr;
    HANDLE printer_ = nullptr;
};

}  // namespace

extern "C" BYTE WINAPI CreateSettingsInstance(const GUID* id, void** component) {
    if (!component)
        return false;
    *component = id && *id == CLSID_HelperProviderModule ? new (std::nothrow) HelperProvider : nullptr;
    return *component != nullptr;
}

extern "C" void WINAPI LoadHelper(HANDLE) {}
