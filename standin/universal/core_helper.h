#pragma once

#include "platform/oem_plugin.h"

namespace standin {

// Sets "Orientation", "InputBin", "%PagePerSheet" or "%PageOrder". False for any other feature or option.
bool SetCoreOption(DEVMODEW& devmode, std::string_view feature, std::string_view option);

// The helper that the universal driver publishes. Its owner outlives the plug-in, so it counts no references.
class CoreHelper final : public IPrintCoreHelper {
public:
    // What calls without a DEVMODE work on.
    void SetSheetDevmode(DEVMODEW* devmode) { sheetDevmode_ = devmode; }

    HRESULT WINAPI QueryInterface(REFIID id, void** object) override;
    ULONG WINAPI AddRef() override { return 2; }
    ULONG WINAPI Release() override { return 1; }

    HRESULT WINAPI SetOptions(DEVMODEW* devmode, DWORD size, BOOL resolveConflicts, const PRINT_FEATURE_OPTION* pairs,
                              DWORD count, DWORD* written, DWORD* result) override;
    HRESULT WINAPI EnumFeatures(const char*** features, DWORD* count) override;

    HRESULT WINAPI GetOption(const DEVMODEW*, DWORD, const char*, const char**) override { return E_NOTIMPL; }
    HRESULT WINAPI EnumConstrainedOptions(const DEVMODEW*, DWORD, const char*, const char***, DWORD*) override {
        return E_NOTIMPL;
    }
    HRESULT WINAPI WhyConstrained(const DEVMODEW*, DWORD, const char*, const char*, const PRINT_FEATURE_OPTION**,
                                  DWORD*) override {
        return E_NOTIMPL;
    }
    HRESULT WINAPI EnumOptions(const char*, const char***, DWORD*) override { return E_NOTIMPL; }
    HRESULT WINAPI GetFontSubstitution(const wchar_t*, const wchar_t**) override { return E_NOTIMPL; }
    HRESULT WINAPI SetFontSubstitution(const wchar_t*, const wchar_t*) override { return E_NOTIMPL; }
    HRESULT WINAPI CreateInstanceOfMSXMLObject(REFCLSID, IUnknown*, DWORD, REFIID, void**) override {
        return E_NOTIMPL;
    }

private:
    DEVMODEW* sheetDevmode_ = nullptr;
};

}  // namespace standin
