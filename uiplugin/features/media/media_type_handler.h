#pragma once

#include "uiplugin/engine/feature_handler.h"

// Lists the media types for programs, and takes the choice made in the tree of all paper types.
class CMediaTypeHandler : public CFeatureHandler {
public:
    EngineStatus Initialize() override { return kFailure; }
    HRESULT DeviceCapabilities(HANDLE, wchar_t*, WORD capability, void* output, DEVMODEW*, void*, DWORD, DWORD* result,
                               bool& handled) override;
    EngineStatus OnControlCommand(FeatureId feature) override;
    EngineStatus QueryOptionText(FeatureId feature, const char* data1, const char* data2, const char* data3,
                                 LONG& result) override;
    EngineStatus Commit(FeatureId, const char*, const char*, const char*) override { return kFailure; }

protected:
    OptionId DefaultMedia() const;
    // The default when there is no previous one.
    OptionId PreviousMedia() const;

private:
    void ApplyTreeChoice();
    // Programs are offered only the options that are media.
    bool IsMedia(OptionId option) const;
    DWORD ListMedia(WORD capability, void* output) const;
};
