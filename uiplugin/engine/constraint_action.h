#pragma once

#include <string>

#include "common/contracts/feature_store.h"

// What a rule does to a feature. The selecting ones marked "ranked" give way to an earlier one of the
// same run with a smaller priority number.
enum class ActionType : DWORD {
    Select = 1,  // Ranked. Respects the user's choice; skipped while messages are suppressed.
    MakeUnavailable = 2,
    ShowMessageBox = 3,
    ShowMessage = 4,
    MarkConflict = 5,
    NoEffect = 6,
    RemoveOption = 7,
    MakeAvailable = 8,
    Constrain = 9,
    EnableAndSelect = 10,   // Ranked.
    SelectAndDisable = 11,  // Ranked.
    RemoveFeature = 12,
    HideFeature = 13,
    NoEffect2 = 16,
    Commit = 17,
    ClearConflict = 18,
    SelectAsUser = 19,
    SelectAndForget = 20,  // Forgets the option that the user asked for.
    RestoreRequested = 21,
    SelectAlways = 22,   // Skipped while messages are suppressed.
    SelectDefault = 23,  // Ranked.
    SetDiscriminator = 24,
    RefreshOptions = 25,
    SelectUnlessUserSet = 26,
};

// One link of a chain of actions.
struct ConstraintAction {
    FeatureId FeatureID;
    OptionId OptionID;
    LONG State;
    ::ActionType ActionType;
    DWORD LinkedActionID;  // 0 ends the chain.
    std::string ActionData1, ActionData2, ActionData3;
    bool ByForce;
    DWORD Priority;
};

using ConstraintActionMap = CHashMap<ConstraintAction>;
