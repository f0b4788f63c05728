#pragma once

#include <cstring>
#include <list>

#include "common/contracts/settings_values.h"

// The values of all keys, and the set of those that hold one. It knows no key's meaning.
class CSettingsStore final : public ISettingsStore, Pinned {
public:
    void* Destroy(DWORD flags) override { return DestroyObject(this, flags); }
    BYTE InitFrom(ISettingsStore* source) override;
    BYTE Init() override;
    BYTE GetLayoutVersion(DWORD* version) override;

    BYTE GetBool(LONG index, BYTE* value) override;
    BYTE GetByte(LONG index, BYTE* value) override { return GetNumber({EKeyTypeByte, index}, value); }
    BYTE GetWord(LONG index, WORD* value) override { return GetNumber({EKeyTypeWord, index}, value); }
    BYTE GetDword(LONG index, DWORD* value) override { return GetNumber({EKeyTypeDword, index}, value); }
    BYTE GetFloat(LONG index, float* value) override { return GetNumber({EKeyTypeFloat, index}, value); }
    BYTE GetDouble(LONG index, double* value) override { return GetNumber({EKeyTypeDouble, index}, value); }
    BYTE GetEnum(LONG index, DWORD* value) override { return GetNumber({EKeyTypeEnum, index}, value); }
    BYTE GetString(LONG index, CWideString** copy) override;
    BYTE GetBinary(LONG index, BYTE** copy, DWORD* length) override;

    BYTE SetBool(LONG index, BYTE value) override;
    BYTE SetByte(LONG index, BYTE value) override { return SetNumber({EKeyTypeByte, index}, value); }
    BYTE SetWord(LONG index, WORD value) override { return SetNumber({EKeyTypeWord, index}, value); }
    BYTE SetDword(LONG index, DWORD value) override { return SetNumber({EKeyTypeDword, index}, value); }
    BYTE SetFloat(LONG index, float value) override { return SetNumber({EKeyTypeFloat, index}, value); }
    BYTE SetDouble(LONG index, double value) override { return SetNumber({EKeyTypeDouble, index}, value); }
    BYTE SetEnum(LONG index, const DWORD* value) override { return value && SetNumber({EKeyTypeEnum, index}, *value); }
    BYTE SetString(LONG index, const CWideString* value) override;
    BYTE SetBinary(LONG index, const BYTE* data, DWORD length) override;

    void ReleaseString(CWideString* copy) override;
    void ReleaseBinary(BYTE* copy) override;

    BYTE HasBool(LONG index) override { return Has({EKeyTypeBool, index}); }
    BYTE HasByte(LONG index) override { return Has({EKeyTypeByte, index}); }
    BYTE HasWord(LONG index) override { return Has({EKeyTypeWord, index}); }
    BYTE HasDword(LONG index) override { return Has({EKeyTypeDword, index}); }
    BYTE HasFloat(LONG index) override { return Has({EKeyTypeFloat, index}); }
    BYTE HasDouble(LONG index) override { return Has({EKeyTypeDouble, index}); }
    BYTE HasEnum(LONG index) override { return Has({EKeyTypeEnum, index}); }
    BYTE HasString(LONG index) override { return Has({EKeyTypeString, index}); }
    BYTE HasBinary(LONG index) override { return Has({EKeyTypeBinary, index}); }

    IKeySet* GetKeySet() override { return held_.keys.get(); }
    BYTE GetTypeArray(SettingsKeyType type, void** data, DWORD* bytes, DWORD* count) override;

private:
    struct Contents {
        DWORD layoutVersion = 0;
        // Those of a copied store need not be the usual ones.
        std::array<DWORD, kKeyTypeCount> counts = {};
        std::array<Bytes, EKeyTypeString> arrays;
        std::vector<CWideString> strings;
        std::vector<Bytes> binaries;
        SettingsPtr<IKeySet> keys;
        std::list<CWideString> handedOutStrings;
        std::list<Bytes> handedOutBinaries;
    };

    bool HasSlot(SettingsKey key) const {
        return held_.keys && IsValidKey(key) && static_cast<DWORD>(key.index) < held_.counts[key.type];
    }
    bool Has(SettingsKey key) const { return HasSlot(key) && ContainsKey(*held_.keys, key); }

    template <typename Number>
    bool GetNumber(SettingsKey key, Number* value) const {
        if (!value || !Has(key))
            return false;
        std::memcpy(value, &held_.arrays[key.type][key.index * sizeof(Number)], sizeof(Number));
        return true;
    }

    template <typename Number>
    bool SetNumber(SettingsKey key, Number value) {
        if (!HasSlot(key))
            return false;
        std::memcpy(&held_.arrays[key.type][key.index * sizeof value], &value, sizeof value);
        MarkKey(*held_.keys, key);
        return true;
    }

    bool CopyArray(ISettingsStore& source, SettingsKeyType type);
    bool CopyStrings(ISettingsStore& source);
    bool CopyBinaries(ISettingsStore& source);
    void PublishTables();
    void FreeArrays();

    Contents held_;
    // The strings and binaries in the shape in which other stores read them.
    std::vector<CWideString*> stringPointers_;
    std::vector<SettingsBinaryRecord> binaryRecords_;
    SettingsStringTable stringTable_;
    SettingsBinaryTable binaryTable_;
};

// The size of `count` values of a type of fixed width; booleans are single bits.
DWORD ValueArraySize(SettingsKeyType type, DWORD count);
