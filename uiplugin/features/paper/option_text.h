#pragma once

// Features that show a text keep it as the display text of an option.

#include <string>

#include "common/text.h"
#include "uiplugin/engine/engine_services.h"

// Empty for an absent option.
inline std::wstring OptionTextOf(IEngineServices& services, FeatureId feature, OptionId option) {
    wchar_t text[kOptionTextSize] = {};
    services.GetOptionText(feature, option, text);
    return text;
}

// The option is added anew, which is how the pages hear of the change.
inline bool ReplaceOptionText(IEngineServices& services, HandlerKey caller, FeatureId feature, OptionId option,
                              std::wstring_view text) {
    OptionInfo record{};
    if (services.GetOptionInfo(feature, option, record) != kSuccess)
        return false;
    CopyText(record.DisplayText, text);
    return services.AddOption(caller, feature, option, record) == kSuccess;
}
