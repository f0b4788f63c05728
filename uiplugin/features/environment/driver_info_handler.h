#pragma once

#include <string>

#include "common/printer_access.h"
#include "uiplugin/engine/feature_handler.h"

enum class VersionKind { File, Product };

// "6.0.2.7"; for a file without a version the day it was written, "7.4.2008"; else nothing.
std::wstring GetFileVersionText(const std::wstring& path, VersionKind kind);
// The local day of a time in the printer's data. A text that is no such time is answered as it is.
std::wstring FormatStoredDate(const std::wstring& stored);

// Writes the lines of the About page, as the options of its three lists.
class CDriverInfoHandler final : public CFeatureHandler {
public:
    EngineStatus Initialize() override;
    EngineStatus OnApply() override;
    // The lines, which only the About page shows, once something reads them: reading versions is slow.
    EngineStatus FillDeferredOptions(FeatureId list) override;

private:
    bool NeedsLines(FeatureId list) const;
    void AddLine(FeatureId list, const std::wstring& text);
    void AddHeaderLine(const DRIVER_INFO_3W& driver);
    void AddComponentLines(const DRIVER_INFO_3W& driver);
    void FillStatusLines(HANDLE printer);
    std::wstring TextOf(DWORD id);
};
