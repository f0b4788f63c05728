/*
 * Answers DC_BINS and DC_BINNAMES from the options of InputBin, after marking the second tray
 * unavailable when it is not installed.
 */
#include "uiplugin/features/paper/input_bin_handler.h"

#include <algorithm>

#include "common/text.h"
#include "uiplugin/features/capability_answer.h"

namespace {

constexpr OptionId kInstalled = 1;
constexpr OptionId kSecondTray = 9;
constexpr size_t kBinNameSize = 24;

}  // namespace

EngineStatus CInputBinHandler::Initialize() {
    // With no current option for Tray2 the fallback 0 also counts as not installed.
    if (services_ && services_->CurrentOptionOr(Feature::Tray2, 0) != kInstalled)
        services_->SetOptionState(classId_, Feature::InputBin, kSecondTray, OptionState::Unavailable);
    return kSuccess;
}

HRESULT CInputBinHandler::DeviceCapabilities(HANDLE, wchar_t*, WORD capability, void* output, DEVMODEW*, void*, DWORD,
                                             DWORD* result, bool& handled) {
    if (!services_ || !result || (capability != DC_BINS && capability != DC_BINNAMES))
        return E_FAIL;
    const auto list = [&](int position, OptionId option, LONG, const wchar_t* text) {
        if (capability == DC_BINS) {
            static_cast<WORD*>(output)[position] = static_cast<WORD>(option);
        } else {
            // Names sit in fixed slots of 24 characters, so position 2 starts at character 48. The
            // slot is cleared first, leaving no old characters behind a short name.
            const std::span name(static_cast<wchar_t*>(output) + position * kBinNameSize, kBinNameSize);
            std::ranges::fill(name, L'\0');
            CopyText(name, text);
        }
        return kSuccess;
    };
    // Programs ask with a null output first to learn how many entries to allocate; they get the
    // count alone.
    if (output && services_->EnumerateOptions(Feature::InputBin, list) != kSuccess)
        return E_FAIL;
    *result = services_->GetOptionCount(Feature::InputBin);
    handled = true;
    return kCapabilityAnswered;
}
