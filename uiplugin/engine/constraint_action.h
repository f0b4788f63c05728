#pragma once

#include <string>

#include "common/contracts/constraint_codes.h"
#include "common/contracts/feature_store.h"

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
