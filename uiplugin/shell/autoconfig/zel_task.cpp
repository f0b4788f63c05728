#include "uiplugin/shell/autoconfig/zel_task.h"

#include "common/guarded.h"
#include "uiplugin/shell/autoconfig/zel_client.h"

std::unique_ptr<IZelTask> CreateZelTask(bool wantsPlain, bool& isPlain) {
    isPlain = wantsPlain;
    return std::unique_ptr<IZelTask>(wantsPlain ? new (std::nothrow) CZelTaskBase : new (std::nothrow) CZelTask);
}

bool CZelTask::SetTarget(CPrinterAccess* printer, IFeatureStore* store) {
    if (printer)
        printer_ = printer;
    if (store)
        store_ = store;
    return true;
}

bool CZelTask::Run() {
    if (!printer_ || !printer_->GetHandle())
        return printer_ != nullptr;
    const CZelStatusStore values(printer_->GetHandle());
    values.WriteInstallComplete(false);
    values.WriteStatus(Guarded(ZelStatus::Failed, [&] { return Configure(values); }));
    values.WriteInstallDate();
    values.WriteInstallComplete(true);
    return true;
}

ZelStatus CZelTask::Configure(const CZelStatusStore& values) {
    CZelClient client(ComponentPath(Component::AutoConfigLibrary), ComponentPath(Component::AutoConfigFile), *printer_);
    if (client.Initialize() != kSuccess)
        return ZelStatus::NotStarted;
    values.WriteFeatureCount(static_cast<DWORD>(client.GetFeatureCount()));
    values.WriteZelPresent(true);
    if (client.GetFeatureCount() == 0)
        return ZelStatus::NoFeatures;
    // Without its snapshot the configuration would be gone at the next load.
    std::vector<ZelRecord> records;
    const bool isKept = client.ApplyFeatures(store_) == kSuccess && client.CopyRecords(records) == kSuccess &&
                        values.WriteSnapshot(records) == kSuccess;
    return isKept ? ZelStatus::Applied : ZelStatus::Failed;
}

std::wstring CZelTask::ComponentPath(const wchar_t* key) {
    wchar_t path[MAX_PATH];
    return printer_->GetComponentPath(key, path) ? path : L"";
}

bool CZelTask::ReapplySnapshot() {
    bool isPresent = false;
    if (!printer_ || printer_->IsZelPresent(isPresent) != kSuccess || !isPresent)
        return false;
    const CZelStatusStore values(printer_->GetHandle());
    return values.ReadFeatureCount() != 0 && values.ApplySnapshot(store_) == kSuccess;
}
