#include "uiplugin/shell/device/device_updater.h"

#include "common/bstr.h"
#include "common/registry.h"
#include "common/spooler.h"
#include "common/text.h"
#include "common/user_settings.h"
#include "uiplugin/shell/device/bidi_values.h"
#include "uiplugin/shell/device/device_servers.h"

namespace {

constexpr size_t kBatchSize = 20;

constexpr wchar_t kNoAnswerYet[] = L" ";
constexpr wchar_t kModelNameValue[] = L"MODEL_NAME";
constexpr wchar_t kUpdatedValue[] = L"DevSetUpdate";

// Some devices know their memory size only without the instance number.
constexpr wchar_t kMemorySizeOid[] = L"1.3.6.1.2.1.25.2.2.0";
constexpr wchar_t kBareMemorySizeOid[] = L"1.3.6.1.2.1.25.2.2";
constexpr wchar_t kMemorySizeValue[] = L"hrMemorySize";

// The second paper path is the duplex unit's.
constexpr wchar_t kSecondPathValue[] = L"prtMediaPathType2";
constexpr DWORD kNoSecondPath = 0x1900;

bool WriteUserValue(HANDLE printer, const wchar_t* name, const BidiValue& value) {
    return WriteBidiValue(printer, BidiScope::User, kBidiInfoKey, name, value);
}

UniqueBstr BstrOf(const wchar_t* text) {
    return MakeBstr(text ? text : L"");
}

}  // namespace

void CDeviceUpdater::Update() {
    const ScopedCom com(COINIT_MULTITHREADED);
    if (com.IsUsable() && BeginDeviceAccess())
        RunDeviceUpdate();
}

bool CDeviceUpdater::BeginDeviceAccess() {
    // Fails, and need not succeed, in a process that has already chosen its security.
    CoInitializeSecurity(nullptr, -1, nullptr, nullptr, RPC_C_AUTHN_LEVEL_DEFAULT, RPC_C_IMP_LEVEL_IDENTIFY, nullptr,
                         EOAC_NONE, nullptr);
    wchar_t name[MAX_PATH];
    UniquePrinter opened;
    if (access_.GetPrinterName(name, MAX_PATH))
        opened = OpenPrinterWithAccess(name, PRINTER_ALL_ACCESS);
    if (!opened)
        return false;
    administered_ = std::move(opened);
    printer_ = administered_.get();
    return true;
}

void CDeviceUpdater::RunDeviceUpdate() {
    FindOrCreateUserGuid(printer_);
    CDeviceServers servers(printer_, access_);
    if (!servers.LocateServerFiles() || !servers.EnsureServersRegistered() || !CheckDeviceSupport())
        return;
    std::vector<PmlOidEntry> nodes;
    if (LoadOidNodes(nodes) && MarkBidiValues(nodes) && QueryDeviceOids(nodes) && IsModelNameKnown(nodes))
        WriteUserValue(printer_, kUpdatedValue, BidiValue::Number(1));
}

bool CDeviceUpdater::CheckDeviceSupport() const {
    const auto info = GetPrinterInfo2(printer_);
    if (!info)
        return false;
    const auto provider = CreateServerObject<IBidiProvider>(kClsidBidiProvider, kIidBidiProvider);
    BOOL canQuery = FALSE;
    DWORD detail = 0;
    return provider &&
           provider->CanQuery(BstrOf(info->pPrinterName).get(), BstrOf(info->pPortName).get(), &canQuery, &detail) ==
               S_OK &&
           canQuery;
}

bool CDeviceUpdater::LoadOidNodes(std::vector<PmlOidEntry>& nodes) const {
    wchar_t path[MAX_PATH];
    CPmlOidSource source;
    return access_.GetComponentPath(Component::OidList, path) && source.Open(path) == kSuccess &&
           source.GetOidNodes(nodes);
}

bool CDeviceUpdater::MarkBidiValues(Nodes nodes) const {
    return std::ranges::all_of(nodes, [&](const PmlOidEntry& node) {
        return WriteUserValue(printer_, node.name.c_str(), BidiValue::Text(kNoAnswerYet));
    });
}

// A product that asks for no model name needs none.
bool CDeviceUpdater::IsModelNameKnown(Nodes nodes) const {
    for (const PmlOidEntry& node : nodes) {
        const auto value = ReadBidiValue(printer_, kBidiInfoKey, node.name.c_str());
        if (!value)
            return false;
        if (node.name == kModelNameValue)
            return TextOfValue(*value) != kNoAnswerYet;
    }
    return true;
}

bool CDeviceUpdater::QueryDeviceOids(Nodes nodes) const {
    const auto connection = CreateServerObject<IQueryConnection>(kClsidQueryConnection, kIidQueryConnection);
    const auto info = GetPrinterInfo2(printer_);
    if (!connection || !info || FAILED(connection->Open(BstrOf(info->pPrinterName).get())))
        return false;
    connection->Configure(0, 0, 1, -1, -1, -1, -1);
    const auto list = CreateServerObject<IOidList>(kClsidOidList, kIidOidList);
    const ScopeExit close([&] {
        connection->Close();
        if (list)
            list->Clear();
    });
    if (!list)
        return false;

    bool isComplete = true;
    bool lacksMemorySize = false;
    for (size_t first = 0; first < nodes.size(); first += kBatchSize) {
        const Nodes batch = nodes.subspan(first, std::min(kBatchSize, nodes.size() - first));
        isComplete &= QueryBatch(*connection.Get(), *list.Get(), batch, lacksMemorySize);
    }
    if (lacksMemorySize)
        QueryMemorySize(*connection.Get(), *list.Get());
    return isComplete;
}

bool CDeviceUpdater::QueryBatch(IQueryConnection& connection, IOidList& list, Nodes batch,
                                bool& lacksMemorySize) const {
    const auto count = static_cast<LONG>(batch.size());
    list.Clear();
    for (LONG index = 0; index < count; ++index)
        list.SetOid(index, MakeBstr(batch[index].value).get());
    // A question that fails as a whole may still bring some of the values.
    bool hasReplied = SUCCEEDED(connection.Ask(&list));
    for (LONG index = 0; index < count; ++index) {
        const PmlOidEntry& node = batch[index];
        if (StoreAnswer(list, index, node.name.c_str())) {
            hasReplied = true;
            continue;
        }
        lacksMemorySize |= node.value == kMemorySizeOid;
        if (EqualsNoCase(node.name, kSecondPathValue))
            WriteUserValue(printer_, kSecondPathValue, BidiValue::Number(kNoSecondPath));
    }
    return hasReplied;
}

void CDeviceUpdater::QueryMemorySize(IQueryConnection& connection, IOidList& list) const {
    list.Clear();
    list.SetOid(0, MakeBstr(kBareMemorySizeOid).get());
    if (SUCCEEDED(connection.Ask(&list)))
        StoreAnswer(list, 0, kMemorySizeValue);
}

bool CDeviceUpdater::StoreAnswer(IOidList& list, LONG index, const wchar_t* name) const {
    HRESULT result = E_FAIL;
    list.GetResult(index, &result);
    BYTE type = 0;
    BYTE* data = nullptr;
    DWORD length = 0;
    if (result != S_OK || FAILED(list.GetValue(index, &type, &data, &length)))
        return false;
    const ScopeExit release([&] { CoTaskMemFree(data); });
    StoreBidiValue(printer_, name, type, ViewBytes(data, data ? length : 0));
    return true;
}

bool CDeviceUpdater::HasDuplexUnit(DWORD& value) const {
    const auto path = ReadBidiValue(printer_, kBidiInfoKey, kSecondPathValue);
    if (!path)
        return false;
    value = ByteReader(*path).Read<DWORD>() != kNoSecondPath && TextOfValue(*path) != kNoAnswerYet;
    return true;
}
