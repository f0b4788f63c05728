#pragma once

// The print system's question for the name of the colour profile.

#include "common/contracts/feature_ids.h"
#include "common/text.h"
#include "platform/oem_plugin.h"

// The option of Feature::ColorProfile whose text is the name of the file.
inline constexpr OptionId kProfileInUse = 1;

inline HRESULT CopyProfileName(std::wstring_view name, void* profile, ULONG& size, FLONG& kind) {
    const size_t characters = name.size() + 1;
    const auto needed = static_cast<ULONG>(characters * sizeof(wchar_t));
    if (!profile || size < needed) {
        size = needed;
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return E_FAIL;
    }
    CopyText({static_cast<wchar_t*>(profile), characters}, name);
    kind = QCP_PROFILEDISK;
    return S_OK;
}

inline bool IsDeviceProfileQuery(HANDLE printer, const OEMUIOBJ* driver, const DEVMODEW* devmode, const void* block,
                                 ULONG mode) {
    return printer != INVALID_HANDLE_VALUE && driver && driver->pOemUIProcs && devmode && block &&
           mode == QCP_DEVICEPROFILE;
}
