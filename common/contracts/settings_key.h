#pragma once

// A setting is addressed by the type of its value and an index.

#include <windows.h>

#include <array>

enum SettingsKeyType : LONG {
    EKeyTypeBool,
    EKeyTypeByte,
    EKeyTypeWord,
    EKeyTypeDword,
    EKeyTypeFloat,
    EKeyTypeDouble,
    EKeyTypeEnum,
    EKeyTypeString,
    EKeyTypeBinary,
};

inline constexpr size_t kKeyTypeCount = 9;
inline constexpr std::array<SettingsKeyType, kKeyTypeCount> kKeyTypes = {EKeyTypeBool,  EKeyTypeByte,   EKeyTypeWord,
                                                                         EKeyTypeDword, EKeyTypeFloat,  EKeyTypeDouble,
                                                                         EKeyTypeEnum,  EKeyTypeString, EKeyTypeBinary};

// Part of the stored format, as is the version.
inline constexpr std::array<DWORD, kKeyTypeCount> kKeyCounts = {342, 0, 0, 2081, 24, 0, 136, 93, 51};
inline constexpr DWORD kSettingsLayoutVersion = 0x10000000;
// The largest count that is believed of another component or of stored data.
inline constexpr DWORD kMostKeys = 0x10000;
inline constexpr DWORD kLargestBinaryValue = 0xFFFF;

struct SettingsKey {
    SettingsKeyType type;
    LONG index;

    bool operator==(const SettingsKey&) const = default;
};

constexpr bool IsValidKeyType(SettingsKeyType type) {
    return static_cast<DWORD>(type) < kKeyTypeCount;
}

constexpr bool IsValidKey(SettingsKey key) {
    return IsValidKeyType(key.type) && static_cast<DWORD>(key.index) < kKeyCounts[key.type];
}

// A key whose type the compiler knows. `index` is what the typed operations take.
template <SettingsKeyType Type>
struct TypedKey {
    LONG index;

    constexpr operator SettingsKey() const { return {Type, index}; }
};

using BoolKey = TypedKey<EKeyTypeBool>;
using DwordKey = TypedKey<EKeyTypeDword>;
using FloatKey = TypedKey<EKeyTypeFloat>;
using EnumKey = TypedKey<EKeyTypeEnum>;
using StringKey = TypedKey<EKeyTypeString>;
using BinaryKey = TypedKey<EKeyTypeBinary>;

// Calls visit(TypedKey) and answers its result; false for a type that has no keys.
template <typename Visit>
bool VisitKey(SettingsKey key, Visit&& visit) {
    switch (key.type) {
    case EKeyTypeBool: return visit(BoolKey{key.index});
    case EKeyTypeDword: return visit(DwordKey{key.index});
    case EKeyTypeFloat: return visit(FloatKey{key.index});
    case EKeyTypeEnum: return visit(EnumKey{key.index});
    case EKeyTypeString: return visit(StringKey{key.index});
    case EKeyTypeBinary: return visit(BinaryKey{key.index});
    default: return false;
    }
}

// Keys of one type with consecutive indexes, both ends included. A single key converts to one.
struct KeyRange {
    template <SettingsKeyType Type>
    constexpr KeyRange(TypedKey<Type> from, TypedKey<Type> to) : type(Type), first(from.index), last(to.index) {}
    template <SettingsKeyType Type>
    constexpr KeyRange(TypedKey<Type> key) : KeyRange(key, key) {}

    SettingsKeyType type;
    LONG first;
    LONG last;
};

template <typename Ranges, typename Action>
constexpr void ForEachKey(const Ranges& ranges, Action&& action) {
    for (const KeyRange& range : ranges) {
        for (LONG index = range.first; index <= range.last; ++index)
            action(SettingsKey{range.type, index});
    }
}
