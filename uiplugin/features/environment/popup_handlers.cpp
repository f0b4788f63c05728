/*
 * Keeps the current options of the "do not show again" features in step with the flags stored for
 * the user. Initialize copies stored flags into the options, Commit or the closing of the margins
 * notice copies an option back, and a reset sets both to show. CPopupSettingsHandler needs Attach
 * and then Initialize before a reset, which walks the list of pop-ups loaded there; its queries
 * read the stored flags directly.
 */
#include "uiplugin/features/environment/popup_handlers.h"

#include <cstdlib>

#include "uiplugin/features/environment/environment_ids.h"
#include "uiplugin/features/environment/popup_flags.h"
#include "uiplugin/features/product_rows.h"

EngineStatus CPopupHandlerBase::ShowAgain(HANDLE printer, FeatureId popup) {
    // The option goes first, and the flag is written just if that succeeded, so a refused option
    // leaves the stored flag untouched.
    const EngineStatus status = services_->SetCurrentOption(classId_, popup, kShowPopup);
    return status == kSuccess ? WritePopupFlag(printer, popup, kShowPopup) : status;
}

EngineStatus CPopupSettingsHandler::Attach(IEngineServices* services, HandlerKey classId, IProductDbQuery* query) {
    query_ = query;
    // Pop-ups of an earlier product must not outlive the change of query; the list stays empty
    // until Initialize loads it again.
    popupIds_.clear();
    return CFeatureHandler::Attach(services, classId, query);
}

EngineStatus CPopupSettingsHandler::Initialize() {
    if (!services_ || LoadPopupIds() != kSuccess)
        return kSuccess;
    const auto flags = ReadPopupFlags(OwnPrinter(), popupIds_);
    for (size_t index = 0; index < popupIds_.size(); ++index) {
        // The flags come in the order of popupIds_, one for each. A pop-up without a flag keeps
        // the option it has.
        if (flags[index])
            services_->SetCurrentOption(classId_, popupIds_[index], *flags[index]);
    }
    return kSuccess;
}

EngineStatus CPopupSettingsHandler::OnNotify(FeatureId, Notification code, void* data, void* reply) {
    if (services_ && code == Notification::ResetPopups)
        return ResetPopups();
    if (services_ && code == Notification::QueryPopup)
        return QueryPopup(static_cast<const FeatureId*>(data), static_cast<LONG*>(reply));
    return kFailure;
}

EngineStatus CPopupSettingsHandler::Commit(FeatureId feature, const char*, const char*, const char*) {
    if (!services_)
        return kFailure;
    // The fallback 0 is neither of the two flags, so WritePopupFlag refuses it instead of storing
    // it.
    return WritePopupFlag(OwnPrinter(), feature, services_->CurrentOptionOr(feature, 0));
}

EngineStatus CPopupSettingsHandler::LoadPopupIds() {
    popupIds_.clear();
    return ForEachValue(query_, "Select * from FDT6334", [&](const char* value) {
        // Text that is no number gives 0, and such values are skipped.
        if (const FeatureId popup = std::atol(value))
            popupIds_.push_back(popup);
    });
}

EngineStatus CPopupSettingsHandler::ResetPopups() {
    bool succeeded = true;
    // The call stands to the right of &=, so it runs for each pop-up even after one has failed.
    for (const FeatureId popup : popupIds_)
        succeeded &= ShowAgain(OwnPrinter(), popup) == kSuccess;
    return StatusOf(succeeded);
}

// The answer stays as it is for a pop-up that has no flag yet.
EngineStatus CPopupSettingsHandler::QueryPopup(const FeatureId* popup, LONG* answer) const {
    const auto flag = popup && answer ? ReadPopupFlag(OwnPrinter(), *popup) : std::nullopt;
    if (flag)
        *answer = *flag;
    return StatusOf(flag.has_value());
}

EngineStatus CMarginModeHandler::Initialize() {
    // Most loads have the margin mode but no controls, and need not open the printer.
    if (services_ && services_->HasOption(Feature::HideMarginsNotice, kShowPopup)) {
        const auto flag = ReadPopupFlag(OwnPrinter(), Feature::HideMarginsNotice);
        services_->SetCurrentOption(classId_, Feature::HideMarginsNotice, flag.value_or(kShowPopup));
    }
    return kSuccess;
}

EngineStatus CMarginModeHandler::OnNotify(FeatureId, Notification code, void*, void*) {
    if (!services_ || code != Notification::ResetPopups)
        return kFailure;
    return ShowAgain(OwnPrinter(), Feature::HideMarginsNotice);
}

EngineStatus CMarginModeHandler::OnControlCommand(FeatureId feature) {
    if (!services_ || feature != Feature::CloseMarginsNotice)
        return kFailure;
    // Closing the notice stores a flag just when the box is ticked; otherwise the stored state
    // stays as it was.
    if (services_->CurrentOptionOr(Feature::HideMarginsNotice, kShowPopup) != kSkipPopup)
        return kSuccess;
    return WritePopupFlag(OwnPrinter(), Feature::HideMarginsNotice, kSkipPopup);
}

EngineStatus CMarginModeHandler::QueryOptionText(FeatureId, const char*, const char* data2, const char*, LONG& result) {
    if (!services_)
        return kFailure;
    DWORD requester = 0;
    services_->IsFeatureUserSet(Feature::MarginMode, requester);
    // The option named by data2 decides if a nonzero requester was reported for the margin mode.
    // In the other case the answer is to skip the message.
    if (requester != 0)
        return services_->GetCurrentOption(data2 ? std::atol(data2) : 0, result);
    result = kSkipPopup;
    return kSuccess;
}
