#pragma once

#include "uiplugin/engine/feature_handler.h"

// The trays: tells programs of them, and hides the second one unless it is installed.
class CInputBinHandler final : public CFeatureHandler {
public:
    EngineStatus Initialize() override;
    HRESULT DeviceCapabilities(HANDLE, wchar_t*, WORD capability, void* output, DEVMODEW*, void*, DWORD, DWORD* result,
                               bool& handled) override;
};
