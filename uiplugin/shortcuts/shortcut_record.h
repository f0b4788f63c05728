#pragma once

// The user's shortcuts, and the bytes that they are stored as.

#include <optional>
#include <string>
#include <vector>

#include "common/bytes.h"
#include "common/contracts/feature_records.h"

// Which of a setting's two options count. Stored settings may have other kinds, which carry neither.
enum class SettingKind : LONG { Option = 1, CustomOption = 2, Both = 3 };

struct ShortcutSetting {
    FeatureId featureId = 0;
    SettingKind kind = SettingKind::Option;
    OptionId option = 0;
    // One that the feature's link has to be given, as it does not offer it by itself.
    OptionId customOption = 0;
    WidgetState state = {};

    bool operator==(const ShortcutSetting&) const = default;
};
using ShortcutSettings = std::vector<ShortcutSetting>;

// What differs from the shipped shortcut at the root of its bases.
struct ShortcutRecord {
    OptionId id = 0;
    std::wstring name;
    OptionId baseId = 0;
    std::wstring baseName;
    ShortcutSettings settings;

    bool operator==(const ShortcutRecord&) const = default;
};

struct ShortcutIndexEntry {
    OptionId id = 0;
    OptionId baseId = 0;
    std::wstring name;

    bool operator==(const ShortcutIndexEntry&) const = default;
};
using ShortcutIndex = std::vector<ShortcutIndexEntry>;

Bytes SerializeShortcut(const ShortcutRecord& record);
// Gives the settings in the reverse of their stored order, and nothing for a damaged record.
std::optional<ShortcutRecord> ParseShortcut(ByteView bytes);

Bytes SerializeShortcutIndex(const ShortcutIndex& index);
// Of a damaged index, the entries that are whole.
ShortcutIndex ParseShortcutIndex(ByteView bytes);

struct SettingChange {
    FeatureId feature;
    SettingKind kind;
    OptionId value;
    bool atDefault = false;
    // Such a value does not replace a setting that has both options.
    bool inConflict = false;
};

// Merges the change into the feature's setting, or puts a new setting in front. An option that returns to
// its default is forgotten.
void UpdateCustomizedSetting(ShortcutSettings& settings, const SettingChange& change);
