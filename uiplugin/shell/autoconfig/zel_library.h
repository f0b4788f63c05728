#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/owners.h"

// The auto-configuration library. A path names a place in the document that it builds from the site's file.
class CZelLibrary {
public:
    // Loads nothing for an empty path.
    explicit CZelLibrary(const std::wstring& path);

    bool IsLoaded() const { return static_cast<bool>(module_); }
    // The operations that follow need this to have succeeded.
    bool BindEntryPoints();

    bool RegisterServer() const;
    bool StartConfig(const std::wstring& file, const wchar_t* component) const;
    void EndConfig() const;

    bool HasFeatures(const std::wstring& context) const;
    std::vector<std::wstring> Features(const std::wstring& context) const;
    std::vector<std::wstring> Options(const std::wstring& featurePath) const;
    std::optional<std::wstring> SelectedOption(const std::wstring& featurePath) const;
    std::optional<std::wstring> Attribute(const std::wstring& featurePath, const wchar_t* name) const;

private:
    using PathQuery = BOOL WINAPI(const wchar_t* path, wchar_t* answer);

    struct EntryPoints {
        BOOL(WINAPI* startConfig)(const wchar_t* file, int kind, const wchar_t* component, int mode);
        HRESULT(WINAPI* registerServer)();
        HRESULT(WINAPI* unregisterServer)();
        BOOL(WINAPI* enumListToken)(wchar_t* token, wchar_t* list);
        PathQuery* enumFeatures;
        BOOL(WINAPI* getNamedFeatureAttribute)(const wchar_t* path, const wchar_t* name, wchar_t* value);
        BOOL(WINAPI* endConfig)();
        int(WINAPI* countChildElements)(const wchar_t* path, const wchar_t* element);
        PathQuery* getSelectedOption;
        PathQuery* enumOptions;
    };

    std::vector<std::wstring> ReadList(PathQuery* enumerate, const std::wstring& path, size_t size) const;

    UniqueModule module_;
    EntryPoints calls_ = {};
};
