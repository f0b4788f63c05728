/*
 * Lets a test work the shortcuts page by picking, typing and pressing, on an engine that is loaded
 * on construction. Buttons go through the driver state, and results are read from the feature
 * store or from the stored pool.
 */
#pragma once

// The shortcuts page of a loaded engine, as the user works it.

#include "common/text.h"
#include "standin/system/pretend.h"
#include "tests/engine/sample_engine.h"
#include "tests/shortcuts/shortcut_name.h"
#include "uiplugin/shortcuts/shortcut_ids.h"
#include "uiplugin/shortcuts/shortcut_pool.h"

constexpr FeatureId kOrientationLink = 6402;

struct Page : SampleEngine {
    explicit Page(standin::PrinterSetup setup = {}) : SampleEngine(std::move(setup)) { Load(); }

    void Pick(OptionId shortcut) { REQUIRE(Choose(Feature::Shortcuts, shortcut)); }
    void Press(FeatureId button) { state->OnFeatureChanged(button, false); }
    void Type(const std::wstring& name) { TypeShortcutName(*state, name); }
    void SaveAs(const std::wstring& name) {
        Type(name);
        Press(ShortcutControl::AcceptName);
    }
    bool IsEnabled(FeatureId control) { return Store().GetFeatureState(control) == WidgetState::Enabled; }
    bool Lists(OptionId shortcut) { return Store().HasOption(Feature::Shortcuts, shortcut); }
    ShortcutPool Pool(bool isPerUser = false) const { return {printer.Name(), isPerUser}; }

    // A member, so it is in place before the constructor's body calls Load.
    standin::MessageBoxes boxes;
};
