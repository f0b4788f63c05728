#include "printproc/processor_settings_client.h"

#include <atomic>

#include "common/guarded.h"
#include "common/printer_access.h"

namespace {

std::atomic<HMODULE> pluginModule = nullptr;

void LoadPlugin(const wchar_t* printerName) {
    wchar_t path[MAX_PATH];
    if (pluginModule || !CPrinterAccess(printerName).GetComponentPath(Component::UiPlugin, path))
        return;
    UniqueModule module(LoadLibraryW(path));
    // Of two jobs that get here together, one keeps its reference.
    if (HMODULE none = nullptr; pluginModule.compare_exchange_strong(none, module.get()))
        module.release();
}

template <typename Interface>
bool CreateComponent(const GUID& id, SettingsPtr<Interface>& owner) {
    void* component = nullptr;
    owner.reset(CreateSettingsObjectByGuid(id, &component) ? static_cast<Interface*>(component) : nullptr);
    return owner != nullptr;
}

}  // namespace

bool CreateSettingsObjectByGuid(const GUID& id, void** component) {
    return FindSettingsLibrary(&id) == SettingsLibrary::Plugin && CreateSettingsObjectIn(pluginModule, &id, component);
}

void FreeSettingsModule() {
    UniqueModule(pluginModule.exchange(nullptr)).reset();
}

CProcessorSettingsClient::~CProcessorSettingsClient() {
    Guarded([&] { Shutdown(); });
}

BYTE CProcessorSettingsClient::Init(ISettingsAccess* access, const SettingsModuleList* providers,
                                    const SettingsModuleList* listeners) {
    return Guarded(false, [&] {
        return CreateComponent(CLSID_SettingsBroker, broker_) && broker_->Init(access, providers, listeners) &&
               CreateComponent(CLSID_DevmodeSettingsReader, reader_) &&
               CreateComponent(CLSID_DevmodeSettingsWriter, writer_);
    });
}

bool CProcessorSettingsClient::ConnectByPrinter(const wchar_t* printerName) {
    return Guarded(false, [&] {
        Shutdown();
        if (!printerName)
            return false;
        LoadPlugin(printerName);
        return Init(this, nullptr, nullptr) != 0;
    });
}

bool CProcessorSettingsClient::LoadFromDevmode(const PrivateDevmode* block) {
    return Guarded(false, [&] { return broker_ && LoadSettingsBlock(reader_.get(), *this, block); });
}

bool CProcessorSettingsClient::SaveToDevmode(PrivateDevmode* block) {
    return Guarded(false, [&] { return broker_ && SaveSettingsBlock(writer_.get(), *this, block); });
}

void CProcessorSettingsClient::ClearMembers() {
    broker_.release();
    reader_.release();
    writer_.release();
}

void CProcessorSettingsClient::Shutdown() {
    broker_.reset();
    reader_.reset();
    writer_.reset();
}

bool CProcessorSettingsClient::Open(const wchar_t* printerName, const DEVMODEW* devmode) {
    return ConnectByPrinter(printerName) && LoadFromDevmode(FindPrivateDevmode(devmode));
}
