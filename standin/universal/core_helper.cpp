/*
 * Lets a plug-in change the settings that the driver itself keeps, by the names of features and
 * options. SetOptions chooses the DEVMODE, the given one or else the sheet's, and SetCoreOption
 * writes each pair into a public field or into the driver's own bytes behind the public part.
 */
#include "standin/universal/core_helper.h"

#include "common/text.h"
#include "standin/universal/devmode.h"

namespace standin {

bool SetCoreOption(DEVMODEW& devmode, std::string_view feature, std::string_view option) {
    // Needed even for the public orientation: a DEVMODE of another layout is left untouched.
    CoreSettings* const core = FindCoreSettings(&devmode);
    if (!core)
        return false;
    // LANDSCAPE_CC90 and LANDSCAPE_CC270 both become DMORIENT_LANDSCAPE, and the angle is not
    // kept.
    if (feature == "Orientation" && (option == "PORTRAIT" || option.starts_with("LANDSCAPE_CC"))) {
        devmode.dmOrientation = option == "PORTRAIT" ? DMORIENT_PORTRAIT : DMORIENT_LANDSCAPE;
        return true;
    }
    if (feature == "%PageOrder" && (option == "FrontToBack" || option == "BackToFront")) {
        core->isBackToFront = option == "BackToFront";
        return true;
    }
    // Compared as text, so "3" and "04" match nothing and end in the false of the last line.
    if (feature == "%PagePerSheet") {
        for (const DWORD pages : {1, 2, 4, 6, 9, 16}) {
            if (option == std::to_string(pages)) {
                core->pagesPerSheet = pages;
                return true;
            }
        }
    }
    return feature == "InputBin" && CopyText(core->inputBin, option);
}

HRESULT CoreHelper::QueryInterface(REFIID id, void** object) {
    *object = id == IID_IUnknown || id == IID_IPrintCoreHelper ? this : nullptr;
    return *object ? S_OK : E_NOINTERFACE;
}

HRESULT CoreHelper::SetOptions(DEVMODEW* devmode, DWORD, BOOL, const PRINT_FEATURE_OPTION* pairs, DWORD count,
                               DWORD* written, DWORD* result) {
    DEVMODEW* const target = devmode ? devmode : sheetDevmode_;
    if (!target || !pairs || !written || !result)
        return E_INVALIDARG;
    *result = 0;
    // Counts the pairs that were set. When the third one fails, *written is 2 and the first two
    // stay in force.
    for (*written = 0; *written < count; ++*written) {
        if (!SetCoreOption(*target, pairs[*written].pszFeature, pairs[*written].pszOption))
            return E_INVALIDARG;
    }
    return S_OK;
}

HRESULT CoreHelper::EnumFeatures(const char*** features, DWORD* count) {
    static const char* names[] = {"Orientation", "InputBin", "%PagePerSheet", "%PageOrder"};
    *features = names;
    *count = std::size(names);
    return S_OK;
}

}  // namespace standin
