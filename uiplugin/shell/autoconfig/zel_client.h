#pragma once

#include <string>
#include <vector>

#include "common/printer_access.h"
#include "uiplugin/shell/autoconfig/zel_library.h"
#include "uiplugin/shell/autoconfig/zel_record.h"

// Reads a site's configuration through the auto-configuration library, and applies it to the features.
// It is initialised once and applied at most once.
class CZelClient {
public:
    CZelClient(const std::wstring& libraryPath, std::wstring configPath, CPrinterAccess& printer);

    // ERROR_INVALID_HANDLE without the library; ERROR_INVALID_NAME when it or the configuration is unfit.
    EngineStatus Initialize();
    size_t GetFeatureCount() const { return records_.size(); }
    EngineStatus ApplyFeatures(IFeatureStore* store);
    // One record for each feature counted; those of features that the product lacks are unused.
    EngineStatus CopyRecords(std::vector<ZelRecord>& records) const;

private:
    struct Setting {
        std::wstring name;
        std::wstring option;
        bool isLocked = false;
        std::vector<std::wstring> offeredOptions;

        bool operator==(const Setting&) const = default;
    };
    using Group = std::vector<Setting>;

    Group LoadGroupFeatures(const std::wstring& context) const;
    Setting ReadSetting(const std::wstring& name, const std::wstring& path) const;
    static void AddFeatureRecord(Group& group, const Setting& setting);

    void ApplyGroup(IFeatureStore& store, const Group& group, size_t firstRecord);
    void SaveZelFeatures(IFeatureStore& store) const;

    CZelLibrary library_;
    std::wstring configPath_;
    HANDLE printer_;
    bool isInitialized_ = false;
    std::vector<Group> groups_;
    std::vector<ZelRecord> records_;
};
