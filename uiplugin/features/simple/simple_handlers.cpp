#include "uiplugin/features/simple/simple_handlers.h"

#include "common/system_info.h"
#include "uiplugin/features/capability_answer.h"

namespace {

constexpr OptionId kMaxDpiAllowed = 2;
constexpr OptionId kManualDuplex = 2;
constexpr OptionId kAutomaticDuplex = 3;
constexpr OptionId kUnitInstalled = 1;
constexpr OptionId kUnitMissing = 2;
constexpr OptionId kBackToFront = 2;

bool IsHostRestricted() {
    return QueryHostRestriction() == 1;
}

}  // namespace

EngineStatus CPrintQualityHandler::OnNotify(FeatureId, Notification code, void* data, void*) {
    if (services_ && code == Notification::SetPrintQuality && data)
        return services_->SetCurrentOption(classId_, Feature::PrintQuality, *static_cast<OptionId*>(data));
    if (services_ && code == Notification::MaxDpiChanged) {
        const bool isAllowed = services_->CurrentOptionOr(Feature::MaxDpi, 0) == kMaxDpiAllowed;
        return services_->SetOptionState(Feature::PrintQuality, Feature::PrintQuality, Option::MaxDpiQuality,
                                         isAllowed ? OptionState::Available : OptionState::Unavailable);
    }
    return kFailure;
}

EngineStatus CDuplexHandler::Initialize() {
    if (!services_)
        return kSuccess;
    OptionId unit = kUnitMissing;
    bool userText = false;
    services_->GetCurrentOption(Feature::DuplexUnit, unit, &userText);
    if (unit != kUnitInstalled && !userText)
        services_->SetOptionState(Feature::Duplex, Feature::Duplex, kAutomaticDuplex, OptionState::Unavailable);
    if (services_->CurrentOptionOr(Feature::Duplex, 0) == kManualDuplex)
        services_->SetOptionState(Feature::PageOrder, Feature::PageOrder, kBackToFront, OptionState::Constrained);
    return kSuccess;
}

EngineStatus CBorderlessHandler::OnNotify(FeatureId, Notification code, void* data, void*) {
    constexpr FeatureId kBorderless = Feature::BorderlessPaperSize;
    if (code != Notification::SetBorderless && code != Notification::SetBorderlessState)
        return kSuccess;
    if (!services_ || !data)
        return kFailure;
    return code == Notification::SetBorderless
               ? services_->SetCurrentOption(kBorderless, kBorderless, *static_cast<OptionId*>(data))
               : services_->SetFeatureState(kBorderless, kBorderless, *static_cast<WidgetState*>(data));
}

EngineStatus CGatedStateHandler::Initialize() {
    if (services_ && IsHostRestricted())
        services_->SetFeatureState(classId_, Feature::GatedState, WidgetState::Disabled);
    return kSuccess;
}

EngineStatus CDuplexUnitHandler::Initialize() {
    if (!services_)
        return kSuccess;
    if (IsHostRestricted())
        services_->SetFeatureState(classId_, Feature::DuplexUnit, WidgetState::Disabled);
    if (services_->GetFeatureState(Feature::DuplexUnit) == WidgetState::Disabled)
        services_->SetCurrentOption(classId_, Feature::DuplexUnit, kUnitMissing);
    return kSuccess;
}

// Without the unit the printer still prints on both sides, by hand.
HRESULT CDuplexUnitHandler::DeviceCapabilities(HANDLE, wchar_t*, WORD capability, void*, DEVMODEW*, void*, DWORD,
                                               DWORD* result, bool& handled) {
    if (capability != DC_DUPLEX || !services_ || !result)
        return E_FAIL;
    if (services_->GetOptionCount(Feature::DuplexUnit) > 0)
        *result = 1;
    handled = true;
    return kCapabilityAnswered;
}

EngineStatus CDuplexUnitHandler::OnNotify(FeatureId, Notification code, void* data, void*) {
    const auto installed = reinterpret_cast<UINT_PTR>(data);
    if (services_ && code == Notification::SetDuplexUnit && installed <= 1)
        services_->SetCurrentOption(classId_, Feature::DuplexUnit, installed ? kUnitInstalled : kUnitMissing);
    return kSuccess;
}

HRESULT CCollateHandler::DeviceCapabilities(HANDLE, wchar_t*, WORD capability, void*, DEVMODEW*, void*, DWORD,
                                            DWORD* result, bool& handled) {
    if (capability != DC_COLLATE || !services_ || !result)
        return kFailure;
    *result = 1;
    handled = true;
    return S_OK;
}

HRESULT CCopiesHandler::DeviceCapabilities(HANDLE, wchar_t*, WORD capability, void*, DEVMODEW*, void*, DWORD,
                                           DWORD* result, bool& handled) {
    LONG most = 0;
    if (capability != DC_COPIES || !services_ || !result ||
        services_->GetFeatureRangeMax(Feature::Copies, most) != kSuccess)
        return kFailure;
    *result = most;
    handled = true;
    return S_OK;
}
