#pragma once

#include <memory>
#include <string>

#include "uiplugin/engine/engine_services.h"

class CFeatureStore;
class CPrinterAccess;
struct PresentationRequest;

// What the feature store needs of the driver state that owns it.
class IFeatureStoreOwner {
public:
    virtual EngineStatus NotifyHandlerOfChange(FeatureId feature, ChangeKind kind) = 0;
    // Counts the change and runs the rules that it triggers.
    virtual EngineStatus MarkFeatureChanged(FeatureId feature) = 0;
    virtual EngineStatus UpdateSnapshotDifference(FeatureId feature, OptionId option) = 0;
    // The feature that the user changed last.
    virtual FeatureId GetChangedFeature() const = 0;
    virtual EngineStatus SetLockedConflict(bool lockedConflict) = 0;
    virtual bool AreMessagesSuppressed() const = 0;
    virtual EngineStatus OptionToDevmodeValue(FeatureId feature, OptionId option, LONG& value) = 0;
    virtual EngineStatus DevmodeValueToOption(FeatureId feature, LONG value, OptionId& option) = 0;
    virtual EngineStatus FillDeferredOptions(FeatureId feature) = 0;

protected:
    ~IFeatureStoreOwner() = default;
};

// What the services of handlers and rules need of it besides. The calls of a handler fail when the feature has none.
class IEngineOwner : public IFeatureStoreOwner {
public:
    virtual EngineStatus GetFeatureStore(CFeatureStore*& store) = 0;
    virtual CPrinterAccess* GetPrinterAccess() = 0;
    // Of the bound printer, remembered: empty without one.
    virtual const std::wstring& GetPrinterName() = 0;
    virtual bool GetComponentPath(const wchar_t* key, wchar_t (&path)[MAX_PATH]) = 0;
    // Read once during a load, unless the printer is changed.
    virtual std::shared_ptr<const PRINTER_INFO_2W> GetPrinterInfo2() = 0;
    virtual void ForgetPrinterInfo() = 0;
    virtual HMODULE GetResourceModule() = 0;
    virtual EngineStatus GetHandlerKey(FeatureId feature, HandlerKey& key) = 0;
    virtual EngineStatus CallHandlerNotify(FeatureId sender, FeatureId target, Notification code, void* data,
                                           void* reply) = 0;
    virtual EngineStatus CallHandlerCommit(FeatureId feature, const char* data1, const char* data2,
                                           const char* data3) = 0;
    virtual EngineStatus CallHandlerQuery(FeatureId feature, const char* data1, const char* data2, const char* data3,
                                          LONG& result) = 0;
    virtual EngineStatus CompareWithSnapshot(FeatureId feature, OptionId option) = 0;
    virtual bool AreActionsEnabled() const = 0;
    // Whether what changes now is a program's own change through the settings interface, or follows from one.
    virtual bool IsProgramChange() const = 0;
    virtual EngineStatus ShowMessage(DWORD messageId, const wchar_t* containerName) = 0;
    virtual EngineStatus ShowPresentation(PresentationRequest& request) = 0;

protected:
    ~IEngineOwner() = default;
};
