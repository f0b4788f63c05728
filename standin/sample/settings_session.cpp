#include "standin/sample/settings_session.h"

#include "common/module.h"
#include "common/text.h"
#include "standin/system/files.h"
#include "standin/universal/universal_driver.h"

namespace standin {
namespace {

// Of the Collate switch.
constexpr OptionId kCollateOff = 1;
constexpr OptionId kCollateOn = 2;

EngineStatus WINAPI CollectOption(FeatureId, OptionId option, LONG value, const wchar_t* text, void* options) {
    static_cast<std::vector<ListedOption>*>(options)->push_back({option, value, {}, text, {}, {}});
    return kSuccess;
}

}  // namespace

SettingsSession::SettingsSession(HANDLE printer, Devmode devmode)
    : devmode_(std::move(devmode)), module_(LoadPluginModule(printer)) {
    const auto create =
        FindExport<CreateExternalInterfaceInstanceFunction>(module_.get(), kCreateExternalInterfaceInstanceName);
    settings_.reset(create ? create() : nullptr);
    Require(settings_ != nullptr, kCreateExternalInterfaceInstanceName);
    settings_->BindPrinter(printer);
    settings_->DevmodeToSettings(devmode_.get());
    // The universal driver owns the copies and their collation: its sheets start from the DEVMODE's.
    const DEVMODEW& given = *devmode_.get();
    if ((given.dmFields & DM_COPIES) && given.dmCopies > 0)
        Set(Feature::Copies, given.dmCopies);
    if (given.dmFields & DM_COLLATE)
        Set(Feature::Collate, given.dmCollate == DMCOLLATE_TRUE ? kCollateOn : kCollateOff);
}

std::optional<OptionId> SettingsSession::Current(FeatureId feature) const {
    OptionId option = 0;
    return settings_->GetFeatureOption(feature, &option) == kSuccess ? std::optional(option) : std::nullopt;
}

std::vector<ListedOption> SettingsSession::Options(FeatureId feature) const {
    std::vector<ListedOption> options;
    settings_->EnumerateOptionValues(feature, CollectOption, &options);
    for (ListedOption& option : options) {
        OptionInfo info = {};
        settings_->GetOptionInfo(feature, option.id, &info);
        option.name = FieldText(info.OptionName);
        option.keyword = FieldText(info.VocabMap);
        option.state = info.State;
    }
    return options;
}

std::optional<ListedOption> SettingsSession::CurrentListed(FeatureId feature) const {
    const auto options = Options(feature);
    const auto found = std::ranges::find(options, Current(feature), &ListedOption::id);
    return found != options.end() ? std::optional(*found) : std::nullopt;
}

bool SettingsSession::Set(FeatureId feature, OptionId option) {
    if (Current(feature) != option)
        settings_->SetFeatureOption(feature, option);
    return Current(feature) == option;
}

Devmode SettingsSession::Save() {
    Require(settings_->SettingsToDevmode() == devmode_.get(), "writing the settings into the DEVMODE");
    Devmode saved = devmode_;
    if (const auto intent = CurrentListed(Feature::IcmIntent))
        saved->dmICMIntent = intent->value;
    if (const auto method = CurrentListed(Feature::IcmMethod))
        saved->dmICMMethod = method->value;
    if (const auto copies = Current(Feature::Copies)) {
        saved->dmCopies = static_cast<short>(*copies);
        saved->dmFields |= DM_COPIES;
    }
    if (const auto collate = Current(Feature::Collate)) {
        saved->dmCollate = *collate == kCollateOn ? DMCOLLATE_TRUE : DMCOLLATE_FALSE;
        saved->dmFields |= DM_COLLATE;
    }
    if (Current(Feature::Duplex).value_or(1) > 1)
        saved->dmDuplex = Current(Feature::DuplexEdge) == 2 ? DMDUP_HORIZONTAL : DMDUP_VERTICAL;
    if (const auto order = CurrentListed(Feature::PageOrder))
        SetCoreOption(*saved.get(), "%PageOrder", Narrow(order->name));
    constexpr DWORD kPagesPerSheet[] = {1, 2, 4, 6, 9, 16};
    if (const size_t choice = Current(Feature::NupChoice).value_or(1) - 1; choice < std::size(kPagesPerSheet))
        saved.Core().pagesPerSheet = kPagesPerSheet[choice];

    // A merge, which follows every change in Windows, records these two.
    saved.Block().PublicPaperSize = saved->dmPaperSize;
    saved.Block().PublicDuplex = saved.Block().Applied.Duplex = saved->dmDuplex;
    return saved;
}

}  // namespace standin
