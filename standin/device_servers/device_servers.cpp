// Stands in for the device-communication servers. A copy registers the classes that its file's name calls for.

#include "common/contracts/device_servers.h"

#include <map>

#include "common/com.h"
#include "common/guarded.h"
#include "common/module.h"
#include "common/registry.h"
#include "common/spooler.h"
#include "common/text.h"
#include "standin/device_servers/network_device.h"

namespace {

namespace Device = standin::NetworkDevice;

// The reference-counted base of the COM objects here. It answers to one interface and to IUnknown,
// adds a reference for each pointer it hands out, and deletes itself when the last is released.
template <typename Interface, const GUID& kId>
class Object : public Interface {
public:
    HRESULT WINAPI QueryInterface(REFIID id, void** object) override {
        *object = id == kId || id == IID_IUnknown ? this : nullptr;
        return *object ? (AddRef(), S_OK) : E_NOINTERFACE;
    }
    ULONG WINAPI AddRef() override { return InterlockedIncrement(&references_); }
    ULONG WINAPI Release() override {
        const LONG left = InterlockedDecrement(&references_);
        if (left == 0)
            delete this;
        return left;
    }
    virtual ~Object() = default;

private:
    // Starts at 0, so whoever creates an object must take the first reference, as the ComPtr in
    // Create does.
    LONG references_ = 0;
};

// A printer can be queried once its Replies value exists, whatever its byte: a device that gives
// no reply still counts as found.
class BidiProvider final : public Object<IBidiProvider, kIidBidiProvider> {
    HRESULT WINAPI CanQuery(BSTR printerName, BSTR, BOOL* canQuery, DWORD*) override {
        return Guarded(E_FAIL, [&] {
            const UniquePrinter printer = OpenPrinterWithAccess(printerName, PRINTER_ACCESS_USE);
            *canQuery = ReadPrinterData(printer.get(), Device::Replies, Device::Key).has_value();
            return S_OK;
        });
    }
};

// Carries the questions to QueryConnection::Ask and the answers back. Ask fills entries directly,
// which is why they are public.
class OidList final : public Object<IOidList, kIidOidList> {
public:
    struct Entry {
        std::wstring oid;
        Bytes answer;
    };
    // Keyed by the caller's index. Setting an index again replaces its OID and drops the old
    // answer.
    std::map<LONG, Entry> entries;

private:
    HRESULT WINAPI SetOid(LONG index, BSTR oid) override {
        return Guarded([&] { entries[index] = {oid, {}}; }) ? S_OK : E_OUTOFMEMORY;
    }

    HRESULT WINAPI Clear() override {
        entries.clear();
        return S_OK;
    }

    HRESULT WINAPI GetResult(LONG index, HRESULT* result) override {
        // An index that was not set makes at() throw, which becomes E_INVALIDARG. An OID without
        // an answer is different: the call succeeds and the result it hands out is E_FAIL.
        return Guarded(E_INVALIDARG, [&] {
            *result = entries.at(index).answer.empty() ? E_FAIL : S_OK;
            return S_OK;
        });
    }

    HRESULT WINAPI GetValue(LONG index, BYTE* type, BYTE** data, DWORD* length) override {
        return Guarded(E_INVALIDARG, [&] {
            // The first byte is the type and the rest the data: 02 0A 0B gives type 2 and length
            // 2. An empty answer throws at at(0) and also ends as E_INVALIDARG.
            const Bytes& answer = entries.at(index).answer;
            *type = answer.at(0);
            *length = static_cast<DWORD>(answer.size() - 1);
            *data = static_cast<BYTE*>(CoTaskMemAlloc(answer.size()));
            if (!*data)
                return E_OUTOFMEMORY;
            // Skips the type byte. The caller owns the buffer and frees it with CoTaskMemFree.
            std::copy(answer.begin() + 1, answer.end(), *data);
            return S_OK;
        });
    }
};

class QueryConnection final : public Object<IQueryConnection, kIidQueryConnection> {
    HRESULT WINAPI Open(BSTR printerName) override {
        // Reading would need less access, but Ask also writes to the printer's data.
        printer_ = OpenPrinterWithAccess(printerName, PRINTER_ALL_ACCESS);
        return printer_ ? S_OK : E_FAIL;
    }

    HRESULT WINAPI Ask(IOidList* list) override {
        return Guarded(E_FAIL, [&] {
            // The cast holds only for a list made by this module's own class, not for another
            // implementation of the interface.
            auto& entries = static_cast<OidList*>(list)->entries;
            // Adds this question to the record before the device is consulted, so one that gets no
            // reply is recorded too. Questions with 3 and then 1 OIDs leave 03 01.
            Bytes batches = Read(Device::Batches);
            batches.push_back(static_cast<BYTE>(entries.size()));
            SetPrinterDataExW(printer_.get(), Device::Key, Device::Batches, REG_BINARY, batches.data(),
                              static_cast<DWORD>(batches.size()));
            // Without the value at() throws, and with a byte of 0 the test fails; both end as
            // E_FAIL.
            if (!Read(Device::Replies).at(0))
                return E_FAIL;
            // The OID itself is the name of the value. One that has no value leaves an empty
            // answer, which GetResult reports, and does not fail the whole question.
            for (auto& [index, entry] : entries)
                entry.answer = Read(entry.oid.c_str());
            return S_OK;
        });
    }

    HRESULT WINAPI Close() override {
        printer_.reset();
        return S_OK;
    }

    HRESULT WINAPI Configure(LONG, LONG, LONG, LONG, LONG, LONG, LONG) override { return S_OK; }

    Bytes Read(const wchar_t* name) const {
        return ReadPrinterData(printer_.get(), name, Device::Key).value_or(Bytes());
    }

    UniquePrinter printer_;
};

template <typename Class>
HRESULT Create(REFIID id, void** object) {
    // The ComPtr holds the first reference while QueryInterface adds the caller's. If the
    // interface is refused, the ComPtr's release deletes the object.
    return Guarded(E_OUTOFMEMORY, [&] { return ComPtr<IUnknown>(new Class)->QueryInterface(id, object); });
}

using Creator = HRESULT(REFIID, void**);

// Takes the creating function as its parameter, so Create serves twice:
// Create<Factory<Create<OidList>>> makes a factory whose CreateInstance makes an OidList.
template <Creator kCreate>
class Factory final : public Object<IClassFactory, IID_IClassFactory> {
    HRESULT WINAPI CreateInstance(IUnknown*, REFIID id, void** object) override { return kCreate(id, object); }
    HRESULT WINAPI LockServer(BOOL) override { return S_OK; }
};

struct ServerClass {
    const GUID& id;
    const wchar_t* file;
    Creator* createFactory;
};

// The leading backslash ties a match to the start of a name in the module's path. Two classes
// share devicequery.dll, so that copy registers both.
constexpr ServerClass kClasses[] = {
    {kClsidBidiProvider, L"\\bidiproxy.dll", Create<Factory<Create<BidiProvider>>>},
    {kClsidQueryConnection, L"\\devicequery.dll", Create<Factory<Create<QueryConnection>>>},
    {kClsidOidList, L"\\devicequery.dll", Create<Factory<Create<OidList>>>},
    {kClsidDeviceStatus, L"\\statusproxy.dll", Create<Factory<Create<Object<IUnknown, kIidDeviceStatus>>>>},
};

// Calls change(key path, module path) for each class of this copy.
template <typename Change>
HRESULT ChangeOwnClasses(Change&& change) {
    return Guarded(E_FAIL, [&] {
        wchar_t module[MAX_PATH] = {};
        GetModuleFileNameW(ThisModule(), module, MAX_PATH);
        for (const ServerClass& server : kClasses) {
            wchar_t id[MAX_PATH];
            StringFromGUID2(server.id, id, MAX_PATH);
            // The first change that fails ends the run, and the classes changed before it stay
            // changed. A copy whose name fits no class changes nothing and succeeds.
            if (ContainsNoCase(module, server.file) && !change(std::wstring(L"CLSID\\") + id, module))
                return E_FAIL;
        }
        return S_OK;
    });
}

}  // namespace

STDAPI DllGetClassObject(REFCLSID classId, REFIID id, void** object) {
    // Every copy can create all the classes; the file's name decides only what is registered.
    for (const ServerClass& server : kClasses) {
        if (server.id == classId)
            return server.createFactory(id, object);
    }
    return CLASS_E_CLASSNOTAVAILABLE;
}

STDAPI DllRegisterServer() {
    return ChangeOwnClasses([](const std::wstring& path, const wchar_t* module) {
        // The key's unnamed value holds the module's path, where COM looks for the server.
        const UniqueKey key = CreateKey(HKEY_CLASSES_ROOT, path + L"\\InprocServer32", KEY_SET_VALUE);
        return key && WriteTextValue(key.get(), nullptr, module) &&
               WriteTextValue(key.get(), L"ThreadingModel", L"Both");
    });
}

STDAPI DllUnregisterServer() {
    // Removes the class's whole key, InprocServer32 included.
    return ChangeOwnClasses(
        [](const std::wstring& path, const wchar_t*) { return DeleteRegistryTree(HKEY_CLASSES_ROOT, path); });
}
