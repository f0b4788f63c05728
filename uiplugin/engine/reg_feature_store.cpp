#include "uiplugin/engine/reg_feature_store.h"

#include <set>

#include "common/guarded.h"
#include "common/printer_access.h"
#include "common/registry.h"
#include "common/spooler.h"
#include "common/user_settings.h"
#include "uiplugin/engine/engine_services.h"

namespace {

constexpr wchar_t kStoreKey[] = L"RegFeatureDataStore";
constexpr wchar_t kStoreValue[] = L"RegFeatureStore";
constexpr size_t kEntrySize = 4 * sizeof(DWORD);
// Stored values end with these zero bytes, which are too few to be taken for an entry.
constexpr size_t kTrailerSize = 12;

std::wstring NameOf(HANDLE printer) {
    wchar_t name[MAX_PATH];
    return printer && CopyPrinterName(printer, name, MAX_PATH) ? name : L"";
}

// Below the user's hive: in the printer's own tree, or else in a copy of the path of its data.
// Empty without a printer or its name.
std::wstring StorePath(HANDLE printer, const std::wstring& name) {
    if (!printer || name.empty())
        return {};
    const std::wstring presetRoot = PrinterKeyPath(name) + L'\\' + kPresetRootKey;
    const std::wstring own =
        OpenKey(HKEY_LOCAL_MACHINE, presetRoot, KEY_QUERY_VALUE) ? UserSettingsPath(printer, kStoreKey) : L"";
    return own.empty() ? presetRoot + L'\\' + kStoreKey : own;
}

// The name is that of the printer.
std::optional<Bytes> ReadStoredValues(HANDLE printer, const std::wstring& name) {
    const std::wstring path = StorePath(printer, name);
    const UniqueKey key = path.empty() ? UniqueKey() : OpenKey(HKEY_CURRENT_USER, path, KEY_QUERY_VALUE);
    return key ? ReadValue(key.get(), kStoreValue) : std::nullopt;
}

bool WriteStoredValues(HANDLE printer, ByteView values) {
    const std::wstring path = StorePath(printer, NameOf(printer));
    const UniqueKey key =
        path.empty() ? UniqueKey() : CreateKey(HKEY_CURRENT_USER, path, KEY_READ | KEY_CREATE_SUB_KEY | KEY_SET_VALUE);
    return key && WriteValue(key.get(), kStoreValue, REG_BINARY, values);
}

}  // namespace

void WriteFeatureValueWord(Bytes& bytes, DWORD value) {
    AppendBytes(bytes, BytesOf(value));
}

DWORD ReadFeatureValueWord(ByteReader& reader) {
    return std::max<LONG>(reader.Read<LONG>().value_or(0), 0);
}

Bytes CRegFeatureStore::SerializeFeatureValues(const CFeatureValueMap& values) {
    Bytes bytes;
    for (const auto& [feature, entry] : values) {
        WriteFeatureValueWord(bytes, feature);
        WriteFeatureValueWord(bytes, entry.FeatureState);
        WriteFeatureValueWord(bytes, entry.Option);
        WriteFeatureValueWord(bytes, static_cast<DWORD>(entry.OptionState));
    }
    bytes.resize(bytes.size() + kTrailerSize);
    return bytes;
}

EngineStatus CRegFeatureStore::SaveFeatureValues(const CNodeList<FeatureId>& features, IEngineServices* services) {
    if (!store_)
        return kSuccess;
    return Guarded(kFailure, [&] {
        const std::wstring name = services ? services->PrinterName() : L"";
        return name.empty() ? kFailure : SaveFeatureValuesFor(features, CPrinterAccess(name.c_str()).GetHandle());
    });
}

EngineStatus CRegFeatureStore::SaveFeatureValuesFor(const CNodeList<FeatureId>& features, HANDLE printer) {
    if (!store_)
        return kSuccess;
    return Guarded(kFailure, [&] {
        CFeatureValueMap values;
        for (const FeatureId feature : features) {
            FeatureValueEntry entry{};
            store_->GetCurrentOption(feature, entry.Option);
            store_->GetOptionState(feature, entry.Option, entry.OptionState);
            store_->GetFeatureEnabled(feature, entry.FeatureState);
            if (!values.Set(feature, entry))
                return kFailure;
        }
        return StatusOf(WriteStoredValues(printer, SerializeFeatureValues(values)));
    });
}

EngineStatus CRegFeatureStore::LoadFeatureValues(const CNodeList<FeatureId>& features, IEngineServices* services,
                                                 CStoredFeatureValues* kept) {
    return Guarded(kFailure, [&] {
        const HANDLE printer = store_ && services ? services->GetPrinterHandle() : nullptr;
        const std::wstring name = printer ? services->PrinterName() : L"";
        const auto stored = !printer ? std::nullopt
                            : kept   ? kept->Get(name, [&] { return ReadStoredValues(printer, name); })
                                     : ReadStoredValues(printer, name);
        if (!stored)
            return kFailure;
        std::set<FeatureId> pending;
        for (const FeatureId feature : features)
            pending.insert(feature);
        for (ByteReader reader(*stored); !pending.empty() && reader.Remaining() >= kEntrySize;) {
            const FeatureId feature = ReadFeatureValueWord(reader);
            const auto featureState = static_cast<WidgetState>(ReadFeatureValueWord(reader));
            const OptionId option = ReadFeatureValueWord(reader);
            const auto optionState = static_cast<OptionState>(ReadFeatureValueWord(reader));
            if (pending.erase(feature) == 0)
                continue;
            HandlerKey key = 0;
            services->GetHandlerKey(feature, key);
            services->SetCurrentOption(key, feature, option, optionState, /*requester*/ 0, /*clearRequested*/ false,
                                       /*noSelfCheck*/ true);
            store_->SetFeatureState(feature, featureState);
            store_->SetOptionState(feature, option, optionState);
        }
        return kSuccess;
    });
}
