#include "uiplugin/shell/autoconfig/zel_library.h"

#include "common/module.h"
#include "common/text.h"

namespace {

constexpr int kConfigKind = 4;
constexpr int kStartMode = 2;
constexpr size_t kFeatureListSize = 2048;
constexpr size_t kOptionListSize = 4096;
constexpr std::wstring_view kEmptyList = L"]@[";

// A library without one of these is of another version, although the driver never calls them.
constexpr const char* kUncalledEntryPoints[] = {
    "ZELSetContext",    "ZELGet",           "ZELGetContext",         "ZELStartExport",
    "ZELSet",           "ZELSetExport",     "ZELEndExport",          "ZELGetLastCOMError",
    "ZELGetContextPRV", "ZELSetContextPRV", "ZELSetContextRelative", "ZELGetFeatureAttributes",
    "saveDOM"};

// The library is handed its lists filled with blanks.
std::vector<wchar_t> BlankBuffer(size_t size) {
    std::vector<wchar_t> buffer(size, L' ');
    buffer.back() = L'\0';
    return buffer;
}

template <typename Read>
std::optional<std::wstring> ReadText(Read&& read) {
    wchar_t text[MAX_PATH] = {};
    return read(text) ? std::optional<std::wstring>(FieldText(text)) : std::nullopt;
}

}  // namespace

CZelLibrary::CZelLibrary(const std::wstring& path) : module_(path.empty() ? nullptr : LoadLibraryW(path.c_str())) {}

bool CZelLibrary::BindEntryPoints() {
    const auto bind = [&]<typename Function>(Function*& function, const char* name) {
        function = FindExport<Function>(module_.get(), name);
        return function != nullptr;
    };
    const bool isComplete =
        bind(calls_.startConfig, "ZELStartConfig") && bind(calls_.registerServer, "DllRegisterServer") &&
        bind(calls_.unregisterServer, "DllUnregisterServer") && bind(calls_.enumListToken, "ZELEnumListToken") &&
        bind(calls_.enumFeatures, "ZELEnumFeatures") &&
        bind(calls_.getNamedFeatureAttribute, "ZELGetNamedFeatureAttribute") &&
        bind(calls_.endConfig, "ZELEndConfig") && bind(calls_.countChildElements, "ZELCountChildElements") &&
        bind(calls_.getSelectedOption, "ZELGetPRV") && bind(calls_.enumOptions, "ZELEnumOptions") &&
        std::ranges::all_of(kUncalledEntryPoints,
                            [&](const char* name) { return FindExport<void()>(module_.get(), name) != nullptr; });
    if (!isComplete)
        calls_ = {};
    return isComplete;
}

bool CZelLibrary::RegisterServer() const {
    calls_.unregisterServer();
    return calls_.registerServer() == S_OK;
}

bool CZelLibrary::StartConfig(const std::wstring& file, const wchar_t* component) const {
    return calls_.startConfig(file.c_str(), kConfigKind, component, kStartMode);
}

void CZelLibrary::EndConfig() const {
    calls_.endConfig();
}

bool CZelLibrary::HasFeatures(const std::wstring& context) const {
    return calls_.countChildElements(context.c_str(), L"feature") != 0;
}

std::vector<std::wstring> CZelLibrary::Features(const std::wstring& context) const {
    return ReadList(calls_.enumFeatures, context, kFeatureListSize);
}

std::vector<std::wstring> CZelLibrary::Options(const std::wstring& featurePath) const {
    return ReadList(calls_.enumOptions, featurePath, kOptionListSize);
}

std::optional<std::wstring> CZelLibrary::SelectedOption(const std::wstring& featurePath) const {
    return ReadText([&](wchar_t* text) { return calls_.getSelectedOption(featurePath.c_str(), text); });
}

std::optional<std::wstring> CZelLibrary::Attribute(const std::wstring& featurePath, const wchar_t* name) const {
    return ReadText([&](wchar_t* text) { return calls_.getNamedFeatureAttribute(featurePath.c_str(), name, text); });
}

std::vector<std::wstring> CZelLibrary::ReadList(PathQuery* enumerate, const std::wstring& path, size_t size) const {
    std::vector<wchar_t> list = BlankBuffer(size);
    std::vector<std::wstring> tokens;
    if (!enumerate(path.c_str(), list.data()))
        return tokens;
    list.back() = L'\0';
    if (list.data() == kEmptyList)
        return tokens;
    while (auto token = ReadText([&](wchar_t* text) { return calls_.enumListToken(text, list.data()); })) {
        if (!token->empty())
            tokens.push_back(std::move(*token));
    }
    return tokens;
}
