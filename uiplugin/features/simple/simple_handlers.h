#pragma once

// Handlers that give one feature a few lines of behaviour.

#include "uiplugin/engine/feature_handler.h"

class CPrintQualityHandler final : public CFeatureHandler {
public:
    EngineStatus OnNotify(FeatureId sender, Notification code, void* data, void* reply) override;
    EngineStatus OnControlCommand(FeatureId) override { return kFailure; }
};

class CDuplexHandler final : public CFeatureHandler {
public:
    EngineStatus Initialize() override;
};

class CBorderlessHandler final : public CFeatureHandler {
public:
    EngineStatus OnNotify(FeatureId sender, Notification code, void* data, void* reply) override;
};

// Greys its feature on a restricted host.
class CGatedStateHandler final : public CFeatureHandler {
public:
    EngineStatus Initialize() override;
};

class CDuplexUnitHandler final : public CFeatureHandler {
public:
    EngineStatus Initialize() override;
    HRESULT DeviceCapabilities(HANDLE, wchar_t*, WORD capability, void*, DEVMODEW*, void*, DWORD, DWORD* result,
                               bool& handled) override;
    EngineStatus OnNotify(FeatureId sender, Notification code, void* data, void* reply) override;
};

class CCollateHandler final : public CFeatureHandler {
public:
    HRESULT DeviceCapabilities(HANDLE, wchar_t*, WORD capability, void*, DEVMODEW*, void*, DWORD, DWORD* result,
                               bool& handled) override;
};

class CCopiesHandler final : public CFeatureHandler {
public:
    HRESULT DeviceCapabilities(HANDLE, wchar_t*, WORD capability, void*, DEVMODEW*, void*, DWORD, DWORD* result,
                               bool& handled) override;
};
