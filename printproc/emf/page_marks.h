#pragma once

#include "printproc/processor_settings_client.h"

// The settings in a page's DEVMODE, in which the processor leaves marks for the render side. Where
// they cannot be loaded, everything reads as 0 and nothing can be written.
class PageMarks {
public:
    PageMarks(const wchar_t* printerName, DEVMODEW* devmode)
        : block_(FindPrivateDevmode(devmode)), isLoaded_(block_ && settings_.Open(printerName, devmode)) {}

    template <SettingsKeyType Type>
    SettingValue<Type> Read(TypedKey<Type> key) {
        return isLoaded_ ? ReadSetting(settings_, key).value_or(0) : 0;
    }

    template <SettingsKeyType Type>
    bool Write(TypedKey<Type> key, const SettingValue<Type>& value) {
        return isLoaded_ && WriteSetting(settings_, key, value);
    }

    bool Save() { return isLoaded_ && settings_.SaveToDevmode(block_); }

private:
    CProcessorSettingsClient settings_;
    PrivateDevmode* const block_;
    const bool isLoaded_;
};
