#pragma once

#include <map>
#include <unordered_map>

#include "common/contracts/feature_ids.h"
#include "common/file_stamp.h"
#include "common/printer_access.h"
#include "common/product_database.h"
#include "common/spooler.h"
#include "uiplugin/engine/printer_facts.h"
#include "uiplugin/settings/product_query.h"
#include "uiplugin/settings/settings_module.h"

class IFeatureStore;

// CLSID_ProductDataProvider: Init, Open, UpdateAll.
struct IProductDataProvider : ISettingsModule {
    // Opens the printer's capabilities database, unless it is open. The store stays the caller's.
    virtual BYTE Open(HANDLE printer, IFeatureStore* features) = 0;
    // The same for a printer whose identity the caller has just read, so that it is not read again.
    virtual BYTE OpenIdentified(const PrinterIdentity& printer, IFeatureStore* features) = 0;
};

// Computes the keys that follow from the product's data and the features' current options. What it has
// read of the database it keeps until the next Init, even when the options change. The copy of the
// database, and what no option decides, it keeps for as long as the installed file keeps its stamp.
class CProductDataProvider final : public CSettingsModule<IProductDataProvider> {
public:
    CProductDataProvider();

    BYTE Open(HANDLE printer, IFeatureStore* features) override;
    BYTE OpenIdentified(const PrinterIdentity& printer, IFeatureStore* features) override;
    void ClearMembers() override;
    void Close() { FreeMembers(); }

private:
    using RowTexts = std::vector<std::wstring>;

    struct DatabaseCopy {
        std::wstring source = {};
        std::optional<FileStamp> stamp = {};
        UniqueDatabase database = {};
        std::optional<RowTexts> productRow = {};
        std::map<LONG, Bytes> lists = {};
        // The rows of each statement that has run: the copy does not change.
        std::unordered_map<std::string, std::vector<ProductRow>> rows = {};
    };

    // Reads the identity only when the database is not open already.
    BYTE OpenWith(HANDLE printer, IFeatureStore* features, const PrinterIdentity* known);
    // Makes a new copy unless the one there is of the same installed file, unchanged.
    bool OpenCopy(const wchar_t* source);
    bool UpdateKey(SettingsKey key) override;

    // The rules, in product_data_rules.cpp. These and all below throw when a value cannot be had.
    bool Compute(BoolKey key);
    DWORD Compute(DwordKey key);
    float Compute(FloatKey key);
    DWORD Compute(EnumKey key);
    std::wstring Compute(StringKey key);
    Bytes Compute(BinaryKey key);
    DWORD ComputeInputBin();
    float ComputeOverspray(FloatKey key);
    const Bytes& CachedList(BinaryKey key, Bytes (*load)(sqlite3*));

    // The value of the column that feeds the key.
    bool ReadBoolValue(BoolKey key);
    DWORD ReadDwordValue(DwordKey key);
    float ReadFloatValue(FloatKey key);
    DWORD ReadEnumValue(EnumKey key);
    std::wstring ReadStringValue(SettingsKey key);
    std::wstring ReadNumberText(SettingsKey key);

    std::wstring QueryFeatureColumn(FeatureId feature, const char* column);
    const std::vector<ProductRow>& Rows(const std::string& sql);
    std::wstring QueryText(const std::string& sql);
    RowTexts QueryRow(const std::string& sql);
    DWORD QueryOptionValue(FeatureId feature, OptionId option);

    RowTexts LoadProductRow();
    RowTexts LoadPaperRow();
    RowTexts DescribeCustomPaper(OptionId paper);
    RowTexts LoadMediaQualityRow();
    DWORD ChoosePenSet();

    OptionId CurrentOption(FeatureId feature) const;
    // The current option, or the first when none is chosen.
    OptionId ChosenOption(FeatureId feature) const;
    std::wstring OptionText(FeatureId feature, OptionId option) const;

    // Above the product's own papers are the user's forms.
    static bool IsCustomPaper(OptionId paper) { return static_cast<DWORD>(paper) > 900; }

    IFeatureStore* features_ = nullptr;
    bool isOpen_ = false;
    // The printer as it was given, and where its driver's INI puts the database; read again when the INI
    // is written.
    PrinterIdentity givenPrinter_;
    std::unique_ptr<CPrinterAccess> printer_;
    CPrinterFacts printerFacts_;
    DatabaseCopy copy_;
    std::optional<RowTexts> mediaQualityRow_;
    std::optional<RowTexts> paperRow_;
};
