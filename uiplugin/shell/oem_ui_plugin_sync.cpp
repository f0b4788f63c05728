// What the driver state calls back to keep the features and a DEVMODE in step.

#include "common/guarded.h"
#include "common/text.h"
#include "uiplugin/shell/core_options.h"
#include "uiplugin/shell/oem_ui_plugin.h"
#include "uiplugin/shell/public_devmode.h"

namespace {

// One-sided is option 1 of Duplex, and a higher option there prints on both sides. The edges below
// are options of DuplexEdge, so the equal numbers do not clash.
constexpr OptionId kOneSided = 1;
constexpr OptionId kLongEdge = 1;
constexpr OptionId kShortEdge = 2;
// By option, from 1.
constexpr const char* kPagesPerSheet[] = {"1", "2", "4", "6", "9", "16"};

std::string CurrentKeyword(IFeatureStore& store, FeatureId feature) {
    // Zeroed first, so that a lookup that fails without filling it gives an empty keyword instead
    // of stray memory.
    OptionInfo option = {};
    store.GetOptionInfo(feature, store.CurrentOptionOr(feature, 0), option);
    return Narrow(FieldText(option.OptionName), CP_UTF8);
}

// Joins two features into one field: Duplex says whether both sides are printed, DuplexEdge which
// way they turn. Duplex 2 with edge 2 gives DMDUP_HORIZONTAL; an edge that is neither 1 nor 2
// gives DMDUP_SIMPLEX.
LONG PublicDuplex(IFeatureStore& store) {
    if (store.CurrentOptionOr(Feature::Duplex, kOneSided) == kOneSided)
        return DMDUP_SIMPLEX;
    const OptionId edge = store.CurrentOptionOr(Feature::DuplexEdge, 0);
    return edge == kLongEdge ? DMDUP_VERTICAL : edge == kShortEdge ? DMDUP_HORIZONTAL : DMDUP_SIMPLEX;
}

void WriteCoreOption(const CCoreOptions& core, IFeatureStore& store, FeatureId feature) {
    switch (feature) {
    case Feature::PageOrder: return core.Set(CoreFeature::PageOrder, CurrentKeyword(store, feature));
    case Feature::Orientation: return core.Set(CoreFeature::Orientation, CurrentKeyword(store, feature));
    case Feature::InputBin: return core.Set(CoreFeature::InputBin, CurrentKeyword(store, feature));
    case Feature::NupChoice:
        // Options count from 1 and the table from 0: option 3 takes index 2, the keyword "4".
        // Option 0, also the fallback, wraps to a huge index and fails the range check.
        if (const size_t index = store.CurrentOptionOr(feature, 0) - 1;
            index < std::size(kPagesPerSheet) && core.Has(CoreFeature::PagesPerSheet))
            core.Set(CoreFeature::PagesPerSheet, kPagesPerSheet[index]);
    }
}

void WriteSheetDevmode(DEVMODEW& devmode, IFeatureStore& store, IPrintCoreHelper* helper) {
    const CCoreOptions core(helper, nullptr, devmode.dmSize + devmode.dmDriverExtra);
    // PageOrder and NupChoice have no public field, so WritePublicField passes over them and their
    // core option carries the setting. For Resolution or PaperSize it is the other way round.
    for (const FeatureId feature :
         {Feature::PageOrder, Feature::NupChoice, Feature::Orientation, Feature::Resolution, Feature::InputBin,
          Feature::Duplex, Feature::MediaType, Feature::IcmIntent, Feature::IcmMethod, Feature::PaperSize}) {
        if (const auto value = CurrentDevmodeValue(store, feature)) {
            // The value of Duplex decides here only whether the field is written; its content
            // comes from PublicDuplex, which also knows the edge.
            WritePublicField(devmode, feature, feature == Feature::Duplex ? PublicDuplex(store) : *value);
            WriteCoreOption(core, store, feature);
        }
    }
}

std::optional<OptionId> PublicOption(IFeatureStore& store, FeatureId feature, const DEVMODEW& devmode,
                                     const PrivateDevmode& block) {
    // dmDuplex cannot tell one way of printing on both sides from another.
    if (feature == Feature::Duplex && devmode.dmDuplex != 0 && store.CurrentOptionOr(feature, kOneSided) > kOneSided)
        return std::nullopt;
    // DMDUP_VERTICAL is 2 and DMDUP_HORIZONTAL is 3, so one less gives edge 1 or 2. DMDUP_SIMPLEX
    // would give 0 and is raised to the long edge.
    const LONG value = feature == Feature::DuplexEdge ? std::max<LONG>(devmode.dmDuplex - 1, kLongEdge)
                                                      : ReadPublicField(devmode, feature);
    OptionId option = 0;
    // A paper that the store cannot match gets a second try with the size kept in the private
    // block.
    if (store.DevmodeValueToOption(feature, value, option) == kSuccess ||
        (feature == Feature::PaperSize &&
         store.DevmodeValueToOption(feature, block.PublicPaperSize, option) == kSuccess))
        return option;
    return std::nullopt;
}

// The application's choice holds even where the option is not offered.
void Impose(IDriverState& state, IFeatureStore& store, FeatureId feature, OptionId option) {
    // Has to come before the option changes. Its answer is not used, since the choice is imposed
    // either way.
    state.CanCommitControl(feature, kCaptureSnapshot);
    EngineStatus status = store.SetCurrentOptionDirect(feature, option);
    // If the state cannot be read and this is left as it is, the option counts as available and is
    // not forced.
    OptionState optionState = OptionState::Available;
    store.GetOptionState(feature, option, optionState);
    if (optionState == OptionState::Unavailable)
        status |= store.SetOptionState(feature, option, OptionState::Available);
    if (status == kSuccess)
        SettleChange(state, feature);
}

void TakeSheetDevmode(IDriverState& state, IFeatureStore& store, DEVMODEW& devmode, const PrivateDevmode& block) {
    // The universal driver falls back on these two for a paper that it does not know.
    if (devmode.dmPaperSize == DMPAPER_LETTER || devmode.dmPaperSize == DMPAPER_A4)
        devmode.dmPaperSize = static_cast<short>(block.PublicPaperSize);
    state.SetMessagesSuppressed(false);
    for (const FeatureId feature : {Feature::Orientation, Feature::MediaType, Feature::Duplex, Feature::DuplexEdge,
                                    Feature::InputBin, Feature::PaperSize, Feature::IcmIntent, Feature::IcmMethod}) {
        // Each choice is imposed before the next feature is looked up, so PublicOption sees the
        // store as the earlier choices left it.
        if (const auto option = PublicOption(store, feature, devmode, block))
            Impose(state, store, feature, *option);
    }
}

}  // namespace

EngineStatus COemUiPlugin::SyncPublicDevmode(OEMUIPSPARAM* sheet) {
    IFeatureStore* const store = StoreOf(driverState_.get());
    if (!store)
        return kFailure;
    PrivateDevmode* const block = sheet ? FindPrivateDevmode(sheet->pPublicDM) : nullptr;
    // The printer's properties have no DEVMODE.
    if (!block)
        return kSuccess;
    if (!devmodeSync_.FeaturesToDevmode(block, driverState_.get()))
        return kFailure;
    Guarded([&] { WriteSheetDevmode(*sheet->pPublicDM, *store, coreHelper_.Get()); });
    // Has to follow the writing above, so that the record matches what the DEVMODE now carries. If
    // an exception cut that short, the fields are recorded as they then stand.
    RecordAppliedFields(*block, *sheet->pPublicDM);
    return kSuccess;
}

// The block must be a PrivateDevmode, as the cast below does not check it.
EngineStatus COemUiPlugin::SyncDevmodeToSettings(DEVMODEW* devmode, void* block) {
    if (!devmode || !block || !settingsClient_)
        return kFailure;
    devmodeSync_.DevmodeToFeatures(devmode, static_cast<PrivateDevmode*>(block), driverState_.get(),
                                   CSettingsClient::kSetOptions);
    return kSuccess;
}

EngineStatus COemUiPlugin::SyncSnapshotToSettings(DEVMODEW* devmode) {
    IFeatureStore* const store = StoreOf(driverState_.get());
    PrivateDevmode* const block = FindPrivateDevmode(devmode);
    if (!store || !block)
        return kSuccess;
    // The private block goes first and the public fields on top, so that the application's choices
    // win. PublicOption also compares with the Duplex option current after this step. Without a
    // settings client this call does nothing, and the public fields are still taken.
    SyncDevmodeToSettings(devmode, block);
    Guarded([&] {
        if (!IsFromPhotoPrinting(*block))
            TakeSheetDevmode(*driverState_, *store, *devmode, *block);
    });
    return kSuccess;
}
