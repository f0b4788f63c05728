#pragma once

// The codes of the constraints database: what a rule's conditions test and what its actions do. The rules
// engine runs them; whatever else reads the database reads them by these names.

#include <windows.h>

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

enum class ConditionType : DWORD {
    // With a State above 0 these two test the display state instead of the option.
    Equal = 1,
    NotEqual = 2,
    Greater = 3,
    NotGreater = 4,
    Less = 5,
    GreaterToo = 6,
};

enum class ConditionOperator : DWORD {
    Decisive = 0,    // Decides the rule either way.
    Required = 1,    // Decides it when false.
    Sufficient = 2,  // Decides it when true.
};
