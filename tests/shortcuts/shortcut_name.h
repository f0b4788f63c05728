#pragma once

#include <string>

#include "common/text.h"
#include "uiplugin/engine/driver_state.h"
#include "uiplugin/shortcuts/shortcut_ids.h"

// Types a name into the shortcuts page's name field, as the user does before saving.
inline void TypeShortcutName(CDriverState& state, const std::wstring& name) {
    CFeatureStore* store = nullptr;
    state.GetFeatureStore(store);
    OptionInfo field{};
    CopyText(field.DisplayText, name);
    store->AddOption(ShortcutControl::Name, 1, field);
    state.OnFeatureChanged(ShortcutControl::Name, false);
}
