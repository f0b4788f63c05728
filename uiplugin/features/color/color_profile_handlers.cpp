/*
 * Ties the colour mode in Feature::InputColorSpace to a profile name and to the colour sliders.
 * One handler shows the profile as an option and also returns its name to the print system: two
 * modes have fixed names, one looks the name up in the product database by media type, and
 * application management has none. The other handler sets the mode from a print ticket and sends
 * out a reset of the sliders when the application takes over.
 */
#include "uiplugin/features/color/color_profile_handlers.h"

#include "common/text.h"
#include "uiplugin/engine/color_profile_query.h"
#include "uiplugin/features/product_rows.h"
#include "uiplugin/features/schema/print_ticket.h"

namespace {

// The options of Feature::InputColorSpace. The first two are those of Feature::ProfileCatalogue too.
constexpr OptionId kStandardRgb = 1;
constexpr OptionId kWideGamutRgb = 2;
constexpr OptionId kApplicationManaged = 3;
constexpr OptionId kProfileOfMedia = 4;

}  // namespace

EngineStatus CColorProfileHandler::Attach(IEngineServices* services, HandlerKey classId, IProductDbQuery* query) {
    query_ = query;
    return CFeatureHandler::Attach(services, classId, query);
}

EngineStatus CColorProfileHandler::Initialize() {
    // Without services the mode is 0, which returns kFailure below before services_ is used.
    const OptionId mode = services_ ? services_->CurrentOptionOr(Feature::InputColorSpace, 0) : 0;
    if (mode == kProfileOfMedia)
        return QueryProfileNames();
    if (mode != kStandardRgb && mode != kWideGamutRgb)
        return kFailure;
    // A catalogue that lacks the option adds nothing, and that still counts as success.
    if (OptionInfo record{}; services_->GetOptionInfo(Feature::ProfileCatalogue, mode, record) == kSuccess)
        services_->AddOption(classId_, Feature::ColorProfile, kProfileInUse, record);
    return kSuccess;
}

EngineStatus CColorProfileHandler::QueryProfileNames() {
    OptionId media = 0;
    if (const EngineStatus status = services_->GetCurrentOption(Feature::MediaType, media); status != kSuccess)
        return status;
    // A further row would replace the name set by the one before it.
    return ForEachValue(query_,
                        "SELECT ICCProfileName FROM FDT4227 WHERE MediatypeIndex=" + CDatabaseSource::Literal(media),
                        [&](const char* name) { SetProfileFromRow(name); });
}

void CColorProfileHandler::SetProfileFromRow(const char* name) {
    profileName_ = Widen(name);
    // The new name takes the same option number, so the old option has to go first. profileName_
    // is already set and serves ProfileOfMode even when the removal fails.
    if (services_->RemoveOption(classId_, Feature::ColorProfile, kProfileInUse) != kSuccess)
        return;
    OptionInfo record{};
    CopyText(record.DisplayText, profileName_);
    CopyText(record.OptionName, profileName_);
    services_->AddOption(classId_, Feature::ColorProfile, kProfileInUse, record);
}

// Empty for a mode without one.
std::wstring CColorProfileHandler::ProfileOfMode() {
    // The profile of the media is queried afresh here, so the answer follows the current media
    // type. The visible option is renamed along the way.
    switch (services_ ? services_->CurrentOptionOr(Feature::InputColorSpace, 0) : 0) {
    case kStandardRgb: return L"sRGB Color Space Profile.icm";
    case kWideGamutRgb: return L"Adobe RGB (1998) D65 WP 2.2 Gamma.icc";
    case kProfileOfMedia: QueryProfileNames(); return profileName_;
    default: return {};
    }
}

HRESULT CColorProfileHandler::GetProfileFileName(HANDLE printer, OEMUIOBJ* driver, DEVMODEW* devmode, void* block,
                                                 ULONG mode, void* profile, ULONG* size, FLONG* kind) {
    if (!IsDeviceProfileQuery(printer, driver, devmode, block, mode) || !size || !kind)
        return E_FAIL;
    const std::wstring name = ProfileOfMode();
    return name.empty() ? E_FAIL : CopyProfileName(name, profile, *size, *kind);
}

HRESULT CInputColorSpaceHandler::ReadPrintTicket(const CPrintTicket& ticket) {
    return services_ ? GuardedSchema([&] { return ReadColorManagement(ticket); }) : E_FAIL;
}

HRESULT CInputColorSpaceHandler::ReadColorManagement(const CPrintTicket& ticket) {
    XmlNode root;
    if (const HRESULT result = ticket.SelectRoot(root); !root)
        return result;
    std::wstring option;
    // Anything but S_OK, S_FALSE included, leaves the mode as it is.
    if (const HRESULT result = ticket.GetSelectedOption(L"PageColorManagement", option); result != S_OK)
        return result;
    // The prefix is joined to the keyword directly, so it must already end in the separator.
    if (option == ticket.KeywordPrefix() + L"Driver")
        return services_->SetCurrentOption(classId_, Feature::InputColorSpace, kStandardRgb);
    // Every selection other than Driver is taken as management by the application, if the printer
    // has that mode.
    if (!services_->HasOption(Feature::InputColorSpace, kApplicationManaged))
        return S_OK;
    // The caller learns whether the mode was set, not whether the reset was delivered.
    const EngineStatus status = services_->SetCurrentOption(classId_, Feature::InputColorSpace, kApplicationManaged);
    ResetAdjustments();
    return status;
}

EngineStatus CInputColorSpaceHandler::OnControlCommand(FeatureId feature) {
    OptionId option = 0;
    const EngineStatus status = services_ ? services_->GetCurrentOption(feature, option) : kFailure;
    return status == kSuccess && option == kApplicationManaged ? ResetAdjustments() : status;
}

EngineStatus CInputColorSpaceHandler::ResetAdjustments() {
    return services_->SendFeatureNotification(Feature::InputColorSpace, Feature::ColorSample,
                                              Notification::ResetColorAdjustments);
}
