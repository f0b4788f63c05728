/*
 * Copies driver options into a run of settings keys and back, and compares public DEVMODE fields
 * with the values recorded at the last import. InitializeWith builds the product data, the DEVMODE
 * reader and writer, and a broker with the helper as its provider; imports and exports are refused
 * without a broker. An import writes the option keys first, derives the recorded public fields
 * from them, and updates the product data last. The client hands itself to the broker and the
 * product data as their access to the settings.
 */
#include "uiplugin/settings/settings_client.h"

#include "uiplugin/engine/feature_store.h"
#include "uiplugin/settings/product_data_provider.h"

namespace {

// The features that travel in the settings, each in a key of its own.
class ExchangedFeatures {
public:
    explicit ExchangedFeatures(IFeatureStore& features)
        : first_(features.CurrentOptionOr(Feature::FirstExchanged, Feature::FirstDevice)),
          last_(features.CurrentOptionOr(Feature::LastExchanged, Feature::LastDevice)) {}

    // A feature's key lies as far from FirstFeatureValue as the feature from first_: with first_
    // at 100, feature 103 gets the third key after it. A feature outside the store's range, or too
    // far along for the keys, gets none.
    std::optional<DwordKey> KeyOf(FeatureId feature) const {
        constexpr DWORD kLastOffset = Keys::LastFeatureValue.index - Keys::FirstFeatureValue.index;
        // The lower bound is tested first, so that the subtraction cannot go below zero.
        if (feature < first_ || feature > last_ || feature - first_ > kLastOffset)
            return std::nullopt;
        return DwordKey{Keys::FirstFeatureValue.index + static_cast<LONG>(feature - first_)};
    }

    // Stops, and answers false, when `visit` does.
    template <typename Visit>
    bool ForEach(Visit&& visit) const {
        // Ends at the first feature without a key, which is the one past last_ or past the last
        // key. With first_ above last_ nothing is visited.
        for (FeatureId feature = first_; const auto key = KeyOf(feature); ++feature) {
            if (!visit(feature, *key))
                return false;
        }
        return true;
    }

private:
    FeatureId first_;
    FeatureId last_;
};

// A field of the public DEVMODE, and the key that remembers what the features made of it.
struct PublicField {
    DwordKey key;
    FeatureId feature;
    // Brings fields of different widths to LONG, the type in which the recorded value is compared.
    LONG (*read)(const DEVMODEW&);
};

constexpr PublicField kPublicFields[] = {
    {Keys::PublicOrientation, Feature::Orientation, [](const DEVMODEW& mode) -> LONG { return mode.dmOrientation; }},
    {Keys::PublicMediaType, Feature::MediaType, [](const DEVMODEW& mode) -> LONG { return mode.dmMediaType; }},
    {Keys::PublicDefaultSource, Feature::InputBin, [](const DEVMODEW& mode) -> LONG { return mode.dmDefaultSource; }},
    {Keys::PublicPrintQuality, Feature::Resolution, [](const DEVMODEW& mode) -> LONG { return mode.dmPrintQuality; }},
    {Keys::PublicPaperSize, Feature::PaperSize, [](const DEVMODEW& mode) -> LONG { return mode.dmPaperSize; }},
    {Keys::PublicIcmIntent, Feature::IcmIntent, [](const DEVMODEW& mode) -> LONG { return mode.dmICMIntent; }},
    {Keys::PublicIcmMethod, Feature::IcmMethod, [](const DEVMODEW& mode) -> LONG { return mode.dmICMMethod; }},
};

// Values that leave the choice to the driver are no request for a change.
bool LeavesChoiceOpen(FeatureId feature, LONG recorded, LONG actual) {
    constexpr LONG kCoreDriverMedia = 257;
    constexpr LONG kAutomaticMedia = 515;
    switch (feature) {
    // Either side can leave the media open: with 515 recorded, no actual value counts as a change.
    case Feature::MediaType: return actual == kCoreDriverMedia || recorded == kAutomaticMedia;
    case Feature::PaperSize: return actual == DMPAPER_USER;
    case Feature::InputBin: return actual == DMBIN_FORMSOURCE;
    default: return false;
    }
}

// Works from the option keys, so it must follow the loop that writes them. A field whose feature
// has no key, no stored option or no DEVMODE value keeps what its own key held before.
void RecordPublicFields(ISettingsAccess& settings, IFeatureStore& features, const ExchangedFeatures& exchanged) {
    for (const PublicField& field : kPublicFields) {
        const auto key = exchanged.KeyOf(field.feature);
        const auto option = key ? ReadSetting(settings, *key) : std::nullopt;
        LONG value = 0;
        if (option && features.OptionToDevmodeValue(field.feature, *option, value) == kSuccess)
            WriteSetting(settings, field.key, value);
    }
}

}  // namespace

// Defined here, where IProductDataProvider is a complete type; the header only declares it.
CSettingsClient::CSettingsClient() = default;

CSettingsClient::~CSettingsClient() {
    Shutdown();
}

BYTE CSettingsClient::Init(ISettingsAccess* access, const SettingsModuleList* providers,
                           const SettingsModuleList* listeners) {
    return Guarded(false, [&] {
        broker_ = CreateSettingsObject<ISettingsAccess>(CLSID_SettingsBroker);
        return broker_ && broker_->Init(access, providers, listeners);
    });
}

BYTE CSettingsClient::Initialize(HANDLE printer) {
    return InitializeWith(printer, nullptr);
}

BYTE CSettingsClient::InitializeIdentified(const PrinterIdentity& printer) {
    return InitializeWith(printer.handle, &printer);
}

BYTE CSettingsClient::InitializeWith(HANDLE printer, const PrinterIdentity* known) {
    // For the same printer the product data keeps its copy of the database, and the tables read from it, for
    // as long as the installed file is unchanged; each import initialises it anew all the same.
    SettingsPtr<IProductDataProvider> productData = std::move(productData_);
    // The reader likewise keeps the blocks that it last unpacked, which are no other printer's business.
    SettingsPtr<IDevmodeSettingsReader> reader = std::move(devmodeReader_);
    // Shutdown would free both objects, so the locals carry them across it. When the handle is
    // then refused, they are freed with the locals and the next call starts without them.
    Shutdown();
    if (!printer || printer == INVALID_HANDLE_VALUE)
        return false;
    printer_ = printer;
    return Guarded(false, [&] {
        const PrinterIdentity given = known ? *known : PrinterIdentity::Of(printer);
        // ClearMembers leaves productDataPrinter_ alone, so it still identifies the printer that
        // the carried objects belong to. For another printer both are replaced.
        if (!productData || !given.IsSame(productDataPrinter_)) {
            productData = CreateSettingsObject<IProductDataProvider>(CLSID_ProductDataProvider);
            reader.reset();
            productDataPrinter_ = given;
        }
        productData_ = std::move(productData);
        devmodeReader_ =
            reader ? std::move(reader) : CreateSettingsObject<IDevmodeSettingsReader>(CLSID_DevmodeSettingsReader);
        devmodeWriter_ = CreateSettingsObject<IDevmodeSettingsWriter>(CLSID_DevmodeSettingsWriter);
        auto helper = CreateSettingsObject<IHelperProviderModule>(CLSID_HelperProviderModule);
        // A failure here leaves broker_ null, so imports, exports and block transfers are refused
        // until a later call succeeds.
        if (!productData_ || !devmodeReader_ || !devmodeWriter_ || !helper)
            return false;

        ISettingsModule* provider = helper.get();
        const SettingsModuleList providers{.elements = &provider, .count = 1};
        if (!Init(this, &providers, nullptr))
            return false;
        // The broker has taken the helper's provider over.
        return helper.release()->SetTarget(printer) == 1;
    });
}

BYTE CSettingsClient::ImportFeatureValues(IFeatureStore* features, BYTE useDefaults) {
    return features && broker_ && printer_ && productData_ && Guarded(false, [&] {
               const ExchangedFeatures exchanged(*features);
               const bool imported = exchanged.ForEach([&](FeatureId feature, DwordKey key) {
                   OptionId option = 0;
                   // A value other than kDefaultOptions means the current options.
                   const EngineStatus status = useDefaults == kDefaultOptions
                                                   ? features->GetDefaultOption(feature, option)
                                                   : features->GetCurrentOption(feature, option);
                   // A feature whose option cannot be read is skipped, and its key stays as it
                   // was; a failed write ends the import.
                   return status != kSuccess || WriteSetting(*this, key, option);
               });
               if (!imported)
                   return false;
               RecordPublicFields(*this, *features, exchanged);
               // The three steps run in this order once the option keys are written, and the first
               // to fail makes the import answer 0.
               return productData_->Init(this) && productData_->OpenIdentified(productDataPrinter_, features) &&
                      productData_->UpdateAll();
           });
}

BYTE CSettingsClient::ExportFeatureValues(IFeatureStore* features, DWORD mode) {
    return features && broker_ && Guarded([&] {
               // The plug-in has one kind of store, whose bulk update is no part of the interface.
               auto& store = static_cast<CFeatureStore&>(*features);
               // The range is read once here, so the options set in the loop cannot shift it.
               const ExchangedFeatures exchanged(store);
               store.SetBulkUpdate(true);
               // Ends the bulk update when a call in the loop throws, too.
               const ScopeExit endBulkUpdate([&] { store.SetBulkUpdate(false); });
               exchanged.ForEach([&](FeatureId feature, DwordKey key) {
                   const auto option = ReadSetting(*this, key);
                   // A key without a value leaves its feature alone, and so does a mode other than
                   // the two known ones; neither makes the export fail.
                   if (option && mode == kSetOptions)
                       store.SetCurrentOption(feature, *option, OptionState::Available, /*requester*/ 0,
                                              /*clearRequested*/ false, /*force*/ true, /*noSelfCheck*/ true);
                   else if (option && mode == kSetOptionsDirectly)
                       store.SetCurrentOptionDirect(feature, *option);
                   return true;
               });
           });
}

BYTE CSettingsClient::LoadFromDevmode(const PrivateDevmode* block) {
    return broker_ && LoadSettingsBlock(devmodeReader_.get(), *this, block);
}

BYTE CSettingsClient::SaveToDevmode(PrivateDevmode* block) {
    return broker_ && SaveSettingsBlock(devmodeWriter_.get(), *this, block);
}

BYTE CSettingsClient::IsPublicDevmodeChanged(const DEVMODEW* devmode) {
    if (!devmode)
        return false;
    if (ReadSetting(*this, Keys::PlainMediaPage).value_or(false))
        return true;
    const auto assumedPens = ReadSetting(*this, Keys::PenSet);
    // Pens are compared only when both keys have a value; a missing one is no sign of a change.
    const auto installedPens = assumedPens ? ReadSetting(*this, Keys::InstalledPenSet) : std::nullopt;
    if (installedPens && installedPens != assumedPens)
        return true;
    // Fields without a recorded value are passed over. A recorded orientation of 1 against 2 in
    // the DEVMODE is a change.
    return std::ranges::any_of(kPublicFields, [&](const PublicField& field) {
        // Reading into a LONG brings the sign back: a print quality of -4 is kept as the DWORD
        // 0xFFFFFFFC and compares as -4.
        const std::optional<LONG> recorded = ReadSetting(*this, field.key);
        const LONG actual = field.read(*devmode);
        return recorded && *recorded != actual && !LeavesChoiceOpen(field.feature, *recorded, actual);
    });
}

void CSettingsClient::ClearMembers() {
    broker_.reset();
    // Only forgotten, since the handle is the caller's to close.
    printer_ = nullptr;
    productData_.reset();
    devmodeReader_.reset();
    devmodeWriter_.reset();
}

void CSettingsClient::Shutdown() {
    ClearMembers();
}
