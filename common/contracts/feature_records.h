#pragma once

// What the feature store keeps of a feature. Start every record with `{}`.

#include <windows.h>

#include <cstddef>
#include <optional>
#include <string>

#include "common/contracts/feature_ids.h"
#include "common/hash_map.h"
#include "common/node_list.h"

inline constexpr size_t kOptionTextSize = 260;

// Other values come from the database unchanged.
enum class OptionState : DWORD {
    Available = 2,
    Unavailable = 3,
    Conflict = 4,     // Can be chosen, but a change that leaves it current is rolled back.
    Constrained = 5,  // The store treats it as Unavailable.
    Imposed = 6,      // Available; chosen by a handler for the user.
};

constexpr bool IsUnavailable(OptionState state) {
    return state == OptionState::Unavailable || state == OptionState::Constrained;
}

// The display state of a feature's controls.
enum class WidgetState : DWORD {
    Removed = 0,  // Hidden, and the only state that a locked feature accepts.
    Hidden = 1,
    Disabled = 2,
    Enabled = 3,
};

// Bits of FeatureInfo::Availability.
inline constexpr DWORD kFeatureLocked = 1;
inline constexpr DWORD kFeatureFlagged = 2;

enum class FeatureAvailability : DWORD {
    Locked = 1,  // And flagged.
    Flagged = 2,
    Free = 3,
};

// The requester of a choice that the user made.
inline constexpr DWORD kUserRequester = 1;

struct FeatureInfo {
    DWORD Size = sizeof(FeatureInfo);
    DWORD Version = 1;
    ::FeatureId FeatureId = 0;
    DWORD SaveState = 0;
    HandlerKey ClassId = 0;
    DWORD ExternalOptions = 0;
    DWORD FeatureState = 0;  // 0 disables the feature.
    DWORD Reserved1 = 0;
    DWORD SettingsKey = 0;
    OptionId Current = 0;
    OptionId Previous = 0;
    OptionId Default = 0;
    LONG RangeMax = 0;
    LONG RangeMin = 0;
    DWORD Reserved2 = 0;
    DWORD BiDiUpdate = 0;
    OptionId Requested = 0;  // The last option that was set with a requester.
    DWORD Requester = 0;     // Not 0 while the current option is the user's own choice.
    DWORD RespectUserSelection = 0;
    DWORD Discriminator = 0;
    DWORD UiDataStore = 0;   // 1 for a feature that is kept in the registry.
    DWORD ForceChanged = 0;  // The next set counts as a change, whatever it sets.
    DWORD Availability = 0;
};
static_assert(sizeof(FeatureInfo) == 92);

struct FeatureUiInfo {
    DWORD Size = sizeof(FeatureUiInfo);
    DWORD Version = 1;
    DWORD CategoryId = 0;
    DWORD SubcategoryId = 0;
    DWORD ThirdCategoryId = 0;
    DWORD StringId = 0;
    DWORD LabelId = 0;
    DWORD BitmapId = 0;
    DWORD IconId = 0;
    DWORD IsFeatureUserInput = 0;  // Any number is an option of such a feature.
    DWORD HelpId = 0;
    DWORD OptionNameLengthLimit = 0;
    WidgetState DefaultDisplayState = {};
    WidgetState DisplayState = {};
    DWORD SoftLink = 0;
    ::FeatureId SoftLinkFeatureId = 0;
    ::FeatureId SecondLinkFeatureId = 0;
    // A link takes the source options whose aux id of this number (1 to 4) has a bit of this mask.
    DWORD AuxIndex = 0;
    DWORD AuxBitOffset = 0;
    DWORD BiDiUpdate = 0;
    ::FeatureId FeatureId = 0;
    DWORD IgnoreOptionState = 0;
};
static_assert(sizeof(FeatureUiInfo) == 88);

inline constexpr DWORD kConflictIcon = 127;

// The option's id is its key in the store and is not in the record.
struct OptionInfo {
    LONG OptionIndex;  // The option's value.
    ::FeatureId FeatureId;
    DWORD Reserved1;
    DWORD BitmapId;
    DWORD StringId;
    wchar_t DisplayText[kOptionTextSize];
    wchar_t OptionName[kOptionTextSize];
    DWORD IconId;
    OptionState State;
    OptionState LoadedState;  // What a reset restores.
    DWORD WasConflict;
    DWORD AuxId1, AuxId2, AuxId3, AuxId4;
    DWORD Category;
    DWORD Group1, Group2, Group3, Group4, Group5;
    DWORD Reserved2;
    wchar_t BidiKeyText[kOptionTextSize];
    DWORD BidiState;
    wchar_t VocabNamespace[kOptionTextSize];
    wchar_t VocabMap[kOptionTextSize];
    DWORD SendCommand;
    wchar_t CommandText[kOptionTextSize];
    DWORD CommandLevel, CommandIndex, ProductInstance;
    DWORD Separator;
    DWORD TreeViewCategory;
    DWORD TreeViewSizeId;
    DWORD UserText;  // 1 when the user typed the display text.
};
static_assert(sizeof(OptionInfo) == 3236 && offsetof(OptionInfo, DisplayText) == 20);

// A row of a tree of options. It is shown when its discriminator is 0 or the feature's, and its
// SupportOption is not 3.
struct TreeViewOption {
    DWORD Size = sizeof(TreeViewOption);
    ::FeatureId FeatureId = 0;
    ::OptionId OptionId = 0;
    LONG OptionIndex = 0;
    wchar_t DisplayText[kOptionTextSize] = {};
    wchar_t OptionName[kOptionTextSize] = {};
    DWORD SupportOption = 0;
    DWORD StringId = 0;
    DWORD LevelId = 0;
    DWORD Discriminator = 0;
    DWORD GroupId = 0;
};
static_assert(sizeof(TreeViewOption) == 1076);

// The feature's print-schema keyword; "0" or empty when it has none.
struct VocabularyRecord {
    std::wstring VocabNameSpace;
    std::wstring VocabMap;
};

// Which source option an option of a link feature stands for.
struct AuxIndexEntry {
    FeatureId SourceFeature;
    OptionId SourceOption;
    OptionId Option;
};

// Owned by the store. Writing to it changes the feature without anybody being told.
struct FeatureEntry {
    FeatureInfo info;
    std::optional<VocabularyRecord> vocabulary;
    void* extra = nullptr;
    std::optional<FeatureUiInfo> ui;  // None in a load for capabilities or colour profiles.
    void* featureRecord = nullptr;
    CHashMap<OptionInfo> options;  // Newest first, which is the reverse of the database's order.
    CHashMap<TreeViewOption> treeViewOptions;
    CNodeList<AuxIndexEntry> auxIndexList;
};

enum class ChangeKind : DWORD {
    OptionAdded = 1,
    OptionRemoved = 2,
    DisplayState = 3,
    OptionRestricted = 4,
    Other = 5,
    CurrentOption = 7,
    OptionAvailable = 8,
};

namespace ChangeFlag {
inline constexpr DWORD Options = 1;  // The list, or a state in it.
inline constexpr DWORD DisplayState = 2;
inline constexpr DWORD CurrentOption = 4;
inline constexpr DWORD Other = 8;
}  // namespace ChangeFlag

// What the pages still have to show of a feature.
struct ChangeRecord {
    FeatureId Feature;
    DWORD Flags;
};
