#include "uiplugin/shell/core_options.h"

bool CCoreOptions::Has(std::string_view feature) const {
    const char** names = nullptr;
    DWORD count = 0;
    return helper_ && SUCCEEDED(helper_->EnumFeatures(&names, &count)) && names &&
           std::any_of(names, names + count, [&](const char* name) { return name && name == feature; });
}

void CCoreOptions::Set(const char* feature, const std::string& option) const {
    const PRINT_FEATURE_OPTION pair = {feature, option.c_str()};
    DWORD written = 0;
    DWORD result = 0;
    if (helper_)
        helper_->SetOptions(devmode_, size_, TRUE, &pair, 1, &written, &result);
}
