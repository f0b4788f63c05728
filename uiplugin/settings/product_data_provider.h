#pragma once

#include <map>
#include <unordered_map>
#include <variant>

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
// database, and what no option decides, it keeps for as long as the installed file keeps its stamp. So does
// it keep what its last UpdateAll read of the features, the settings and the host program, and what it wrote:
// an UpdateAll that reads all of it the same again makes the same writes without working them out.
class CProductDataProvider final : public CSettingsModule<IProductDataProvider> {
public:
    CProductDataProvider();

    BYTE Open(HANDLE printer, IFeatureStore* features) override;
    BYTE OpenIdentified(const PrinterIdentity& printer, IFeatureStore* features) override;
    BYTE UpdateAll() override;
    void ClearMembers() override;
    void Close() { FreeMembers(); }

private:
    using RowTexts = std::vector<std::wstring>;
    // A value of any type of key, at the place of its type.
    using SettingCopy = std::variant<bool, BYTE, WORD, DWORD, float, double, DWORD, std::wstring, Bytes>;

    // What an UpdateAll read, each answer as it was given, and what it wrote, in order.
    struct UpdateRecord {
        struct OptionRead {
            FeatureId feature;
            OptionId given;
            EngineStatus status;
            OptionId option;
        };
        struct TextRead {
            FeatureId feature;
            OptionId option;
            std::optional<std::wstring> text;
        };
        struct SettingRead {
            SettingsKey key;
            std::optional<SettingCopy> value;
        };

        std::vector<OptionRead> options;
        std::vector<TextRead> texts;
        std::vector<SettingRead> settings;
        // The host program's description, when it was read.
        std::optional<std::optional<std::wstring>> hostDescription;
        std::vector<std::pair<SettingsKey, SettingCopy>> writes;
    };

    struct DatabaseCopy {
        std::wstring source = {};
        std::optional<FileStamp> stamp = {};
        UniqueDatabase database = {};
        std::optional<RowTexts> productRow = {};
        std::map<LONG, Bytes> lists = {};
        // The rows of each statement that has run: the copy does not change.
        std::unordered_map<std::string, std::vector<ProductRow>> rows = {};
        // Of the last UpdateAll that computed the keys from this copy.
        std::optional<UpdateRecord> update = {};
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

    OptionId CurrentOption(FeatureId feature);
    // The current option, or the first when none is chosen.
    OptionId ChosenOption(FeatureId feature);
    // `fallback` when the feature has none.
    OptionId CurrentOptionOr(FeatureId feature, OptionId fallback);
    EngineStatus ReadCurrentOption(FeatureId feature, OptionId& option);
    std::wstring OptionText(FeatureId feature, OptionId option);
    std::optional<std::wstring> ReadOptionText(FeatureId feature, OptionId option);

    // The settings as the rules read and write them: while an UpdateAll records, each is recorded.
    template <SettingsKeyType Type>
    std::optional<SettingValue<Type>> Read(TypedKey<Type> key) {
        std::optional<SettingValue<Type>> value = ReadSetting(Settings(), key);
        if (recording_)
            recording_->settings.push_back({key, CopyOf(key, value)});
        return value;
    }
    template <SettingsKeyType Type>
    bool Write(TypedKey<Type> key, const SettingValue<Type>& value) {
        const bool isWritten = WriteSetting(Settings(), key, value);
        if (recording_ && isWritten)
            recording_->writes.emplace_back(key, SettingCopy(std::in_place_index<Type>, value));
        return isWritten;
    }
    template <SettingsKeyType Type>
    static std::optional<SettingCopy> CopyOf(TypedKey<Type>, const std::optional<SettingValue<Type>>& value) {
        return value ? std::optional(SettingCopy(std::in_place_index<Type>, *value)) : std::nullopt;
    }
    // The host program's description, recorded while an UpdateAll records.
    std::optional<std::wstring> ReadHostDescription();
    // Whether every read of the record answers the same now.
    bool ReadsTheSame(const UpdateRecord& record);
    bool Replay(const UpdateRecord& record);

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
    // While UpdateAll computes every key.
    UpdateRecord* recording_ = nullptr;
    // Set where the database could not answer what a key needs: a statement that cannot run, a NULL, or a
    // feature's table without the row of the feature's option. Such keys would otherwise keep what they
    // held before, and a job would print other than its settings say.
    bool isDamaged_ = false;
};
