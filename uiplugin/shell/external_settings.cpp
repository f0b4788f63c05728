#include "uiplugin/shell/external_settings.h"

#include "common/deleting_destructor.h"
#include "common/guarded.h"
#include "uiplugin/engine/driver_state.h"
#include "uiplugin/engine/reg_feature_store.h"
#include "uiplugin/settings/settings_client.h"
#include "uiplugin/shell/devmode_sync.h"
#include "uiplugin/shell/module_state.h"
#include "uiplugin/shell/public_devmode.h"

namespace {

constexpr EngineStatus kNoOptionInfo = -1;
constexpr FeatureId kLastReportedFeature = 8000;
constexpr OptionId kMaxDpiOn = 2;
// Written without their flags, so they describe no paper.
constexpr short kNominalPaperMeasure = 5000;

struct IndexedOption {
    OptionId id = 0;
    LONG value = 0;
    wchar_t text[kOptionTextSize] = {};
    OptionState state = {};
};

class CExternalSettings final : public IExternalSettings, Pinned {
public:
    void BindPrinter(HANDLE printer) override {
        if (std::exchange(isBound_, true))
            return;
        printer_ = printer;
        Guarded([&] {
            LoadSettingsHelper(printer);
            client_ = std::make_unique<CSettingsClient>();
            client_->Initialize(printer);
            sync_.SetSettingsClient(client_.get());
            state_ = std::make_unique<CDriverState>();
            state_->ConstructDriverState(printer);
            state_->LoadConstraints(true);
        });
        WithStore([](IFeatureStore& store) { return ApplyQualityRule(store); });
    }

    void Release() override {
        sync_ = {};
        state_.reset();
        client_.reset();
    }

    EngineStatus DevmodeToSettings(DEVMODEW* devmode) override {
        if (sync_.DevmodeToFeatures(devmode, FindPrivateDevmode(devmode), state_.get(), CSettingsClient::kSetOptions)) {
            state_->RestoreSavedFeatures();
            state_->ApplyWithdrawals();
        }
        return kSuccess;
    }

    DEVMODEW* SettingsToDevmode() override {
        DEVMODEW* const devmode = sync_.GetPublicDevmode();
        if (PrivateDevmode* const block = FindPrivateDevmode(devmode)) {
            sync_.FeaturesToDevmode(block, state_.get());
            WithStore([&](IFeatureStore& store) { return WritePublicDevmode(store, *devmode, *block); });
        }
        return devmode;
    }

    EngineStatus Reserved() override { return kSuccess; }

    EngineStatus SetFeatureOption(FeatureId feature, OptionId option) override {
        return WithStore([&](IFeatureStore& store) {
            const EngineStatus status = store.SetCurrentOptionDirect(feature, option);
            state_->OnProgramChange(feature);
            return status;
        });
    }

    EngineStatus GetFeatureOption(FeatureId feature, OptionId* option) override {
        return WithStore(
            [&](IFeatureStore& store) { return option ? store.GetCurrentOption(feature, *option) : kFailure; });
    }

    EngineStatus GetDefaultFeatureOption(FeatureId feature, OptionId* option) override {
        return WithStore(
            [&](IFeatureStore& store) { return option ? store.GetDefaultOption(feature, *option) : kFailure; });
    }

    EngineStatus EnumerateOptionValues(FeatureId feature, OptionValueCallback callback, void* userData) override {
        return ForEachOption(feature, [&](const IndexedOption& option) {
            if (!callback || (IsWithdrawnQuality(feature, option) && option.id == Option::MaxDpiQuality))
                return kSuccess;
            return callback(feature, option.id, option.value, option.text, userData);
        });
    }

    EngineStatus EnumerateOptions(FeatureId feature, ExternalOptionCallback callback, void* userData) override {
        return ForEachOption(feature, [&](const IndexedOption& option) {
            if (!callback || IsWithdrawnQuality(feature, option))
                return kSuccess;
            return callback(feature, option.id, option.text, userData);
        });
    }

    EngineStatus EnumerateChangedFeatures(DWORD, ChangedFeatureCallback callback, void* userData) override {
        return WithStore([&](IFeatureStore& store) {
            EngineStatus status = kFailure;
            for (const FeatureId feature : callback ? ChangedFeatures(store) : std::vector<FeatureId>()) {
                const OptionId current = store.CurrentOptionOr(feature, 0);
                OptionInfo option = {};
                store.GetOptionInfo(feature, current, option);
                status = callback(feature, current, option.DisplayText, 0, userData);
            }
            return status;
        });
    }

    EngineStatus GetOptionInfo(FeatureId feature, OptionId option, OptionInfo* record) override {
        if (!StoreOf(state_.get()))
            return kNoOptionInfo;
        return WithStore(
            [&](IFeatureStore& store) { return record ? store.GetOptionInfo(feature, option, *record) : kFailure; });
    }

    EngineStatus SaveFeatures() override {
        return WithStore([&](IFeatureStore& store) {
            CNodeList<FeatureId> features;
            store.GetSavedFeatureList(features);
            return CRegFeatureStore(&store).SaveFeatureValuesFor(features, printer_);
        });
    }

    void* Destroy(DWORD flags) override { return DestroyAs(this, flags); }

private:
    template <typename Work>
    EngineStatus WithStore(Work work) {
        IFeatureStore* const store = StoreOf(state_.get());
        return store ? Guarded(kFailure, [&] { return work(*store); }) : kFailure;
    }

    // In the order in which they were added.
    template <typename Visit>
    EngineStatus ForEachOption(FeatureId feature, Visit visit) {
        return WithStore([&](IFeatureStore& store) {
            EngineStatus status = kFailure;
            for (int index = store.GetOptionCount(feature) - 1; index >= 0; --index) {
                IndexedOption option;
                DWORD bitmap = 0;
                DWORD icon = 0;
                status = store.GetOptionByIndex(index, feature, option.value, option.id, option.text, bitmap, icon,
                                                option.state);
                if (status == kSuccess)
                    status = visit(option);
            }
            return status;
        });
    }

    static bool IsWithdrawnQuality(FeatureId feature, const IndexedOption& option) {
        return feature == Feature::PrintQuality && option.state == OptionState::Unavailable;
    }

    static EngineStatus ApplyQualityRule(IFeatureStore& store) {
        OptionId maxDpi = 0;
        if (store.GetCurrentOption(Feature::MaxDpi, maxDpi) != kSuccess)
            return kFailure;
        return store.SetOptionState(Feature::PrintQuality, Option::MaxDpiQuality,
                                    maxDpi == kMaxDpiOn ? OptionState::Available : OptionState::Unavailable);
    }

    // A copy, as the caller's callback may change features.
    static std::vector<FeatureId> ChangedFeatures(IFeatureStore& store) {
        std::vector<FeatureId> features;
        for (const ChangeRecord& change : store.GetPendingChanges()) {
            FeatureEntry* entry = nullptr;
            if (change.Feature >= Feature::FirstDevice && change.Feature <= kLastReportedFeature &&
                store.GetFeatureEntry(change.Feature, entry) != kFailure)
                features.push_back(change.Feature);
        }
        return features;
    }

    static EngineStatus WritePublicDevmode(IFeatureStore& store, DEVMODEW& devmode, PrivateDevmode& block) {
        WriteCurrentFields(
            devmode, store,
            {Feature::Orientation, Feature::Resolution, Feature::InputBin, Feature::Duplex, Feature::MediaType});
        if (const auto paper = CurrentDevmodeValue(store, Feature::PaperSize)) {
            WritePublicField(devmode, Feature::PaperSize, *paper);
            devmode.dmPaperLength = devmode.dmPaperWidth = kNominalPaperMeasure;
        }
        RecordAppliedFields(block, devmode);
        return kSuccess;
    }

    bool isBound_ = false;
    HANDLE printer_ = nullptr;
    std::unique_ptr<CSettingsClient> client_;
    std::unique_ptr<CDriverState> state_;
    CDevmodeSync sync_;
};

}  // namespace

IExternalSettings* CreateExternalSettings() noexcept {
    return new (std::nothrow) CExternalSettings;
}
