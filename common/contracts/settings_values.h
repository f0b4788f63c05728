#pragma once

// Keys as values, of an ISettingsAccess or an ISettingsStore:
//
//     const DWORD scale = ReadSetting(settings, Keys::ScalePercent).value_or(100);
//     WriteSetting(settings, Keys::MixedOrientation, true);
//
// Reads neither force nor resolve, and writes tell no listener, unless options follow.

#include <optional>
#include <string>
#include <type_traits>

#include "common/bytes.h"
#include "common/contracts/settings.h"
#include "common/contracts/settings_keys.h"
#include "common/owners.h"
#include "common/wide_string.h"

template <SettingsKeyType Type>
using SettingValue =
    std::tuple_element_t<Type, std::tuple<bool, BYTE, WORD, DWORD, float, double, DWORD, std::wstring, Bytes>>;

template <typename Settings, SettingsKeyType Type, typename... Options>
std::optional<SettingValue<Type>> ReadSetting(Settings& settings, TypedKey<Type> key, Options... options) {
    if constexpr (std::is_base_of_v<ISettingsAccess, Settings> && sizeof...(options) == 0) {
        return ReadSetting(settings, key, false, false);
    } else if constexpr (Type == EKeyTypeBool) {
        BYTE value = 0;
        return settings.GetBool(key.index, &value, options...) ? std::optional(value == 1) : std::nullopt;
    } else if constexpr (Type == EKeyTypeDword) {
        DWORD value = 0;
        return settings.GetDword(key.index, &value, options...) ? std::optional(value) : std::nullopt;
    } else if constexpr (Type == EKeyTypeFloat) {
        float value = 0;
        return settings.GetFloat(key.index, &value, options...) ? std::optional(value) : std::nullopt;
    } else if constexpr (Type == EKeyTypeEnum) {
        DWORD value = 0;
        return settings.GetEnum(key.index, &value, options...) ? std::optional(value) : std::nullopt;
    } else if constexpr (Type == EKeyTypeString) {
        CWideString* copy = nullptr;
        if (!settings.GetString(key.index, &copy, options...) || !copy)
            return std::nullopt;
        const ScopeExit giveBack([&] { settings.ReleaseString(copy); });
        return copy->GetChars();
    } else {
        BYTE* copy = nullptr;
        DWORD length = 0;
        if (!settings.GetBinary(key.index, &copy, &length, options...))
            return std::nullopt;
        const ScopeExit giveBack([&] { settings.ReleaseBinary(copy); });
        return Bytes(copy, copy ? copy + length : nullptr);
    }
}

template <typename Settings, SettingsKeyType Type, typename... Options>
bool WriteSetting(Settings& settings, TypedKey<Type> key,
                  const std::conditional_t<Type == EKeyTypeBinary, ByteView, SettingValue<Type>>& value,
                  Options... options) {
    if constexpr (std::is_base_of_v<ISettingsAccess, Settings> && sizeof...(options) == 0) {
        return WriteSetting(settings, key, value, false);
    } else if constexpr (Type == EKeyTypeBool) {
        return settings.SetBool(key.index, value, options...);
    } else if constexpr (Type == EKeyTypeDword) {
        return settings.SetDword(key.index, value, options...);
    } else if constexpr (Type == EKeyTypeFloat) {
        return settings.SetFloat(key.index, value, options...);
    } else if constexpr (Type == EKeyTypeEnum) {
        return settings.SetEnum(key.index, &value, options...);
    } else if constexpr (Type == EKeyTypeString) {
        const CWideString text(value.c_str());
        return settings.SetString(key.index, &text, options...);
    } else {
        return settings.SetBinary(key.index, value.data(), static_cast<DWORD>(value.size()), options...);
    }
}

// The typed operations that take only an index, for a key of any type.

inline bool ContainsKey(IKeySet& keys, SettingsKey key) {
    static constexpr std::array kOperations = {&IKeySet::TestBool,  &IKeySet::TestByte,   &IKeySet::TestWord,
                                               &IKeySet::TestDword, &IKeySet::TestFloat,  &IKeySet::TestDouble,
                                               &IKeySet::TestEnum,  &IKeySet::TestString, &IKeySet::TestBinary};
    return IsValidKeyType(key.type) && (keys.*kOperations[key.type])(key.index);
}

inline void MarkKey(IKeySet& keys, SettingsKey key) {
    static constexpr std::array kOperations = {&IKeySet::MarkBool,  &IKeySet::MarkByte,   &IKeySet::MarkWord,
                                               &IKeySet::MarkDword, &IKeySet::MarkFloat,  &IKeySet::MarkDouble,
                                               &IKeySet::MarkEnum,  &IKeySet::MarkString, &IKeySet::MarkBinary};
    if (IsValidKeyType(key.type))
        (keys.*kOperations[key.type])(key.index);
}

inline bool ModuleOwns(ISettingsModule& module, SettingsKey key) {
    static constexpr std::array kOperations = {
        &ISettingsModule::OwnsBool,  &ISettingsModule::OwnsByte,   &ISettingsModule::OwnsWord,
        &ISettingsModule::OwnsDword, &ISettingsModule::OwnsFloat,  &ISettingsModule::OwnsDouble,
        &ISettingsModule::OwnsEnum,  &ISettingsModule::OwnsString, &ISettingsModule::OwnsBinary};
    return IsValidKeyType(key.type) && (module.*kOperations[key.type])(key.index);
}

inline bool ModuleUpdates(ISettingsModule& module, SettingsKey key) {
    static constexpr std::array kOperations = {
        &ISettingsModule::UpdateBool,  &ISettingsModule::UpdateByte,   &ISettingsModule::UpdateWord,
        &ISettingsModule::UpdateDword, &ISettingsModule::UpdateFloat,  &ISettingsModule::UpdateDouble,
        &ISettingsModule::UpdateEnum,  &ISettingsModule::UpdateString, &ISettingsModule::UpdateBinary};
    return IsValidKeyType(key.type) && (module.*kOperations[key.type])(key.index);
}

inline bool StoreHolds(ISettingsStore& store, SettingsKey key) {
    static constexpr std::array kOperations = {
        &ISettingsStore::HasBool,  &ISettingsStore::HasByte,   &ISettingsStore::HasWord,
        &ISettingsStore::HasDword, &ISettingsStore::HasFloat,  &ISettingsStore::HasDouble,
        &ISettingsStore::HasEnum,  &ISettingsStore::HasString, &ISettingsStore::HasBinary};
    return IsValidKeyType(key.type) && (store.*kOperations[key.type])(key.index);
}
