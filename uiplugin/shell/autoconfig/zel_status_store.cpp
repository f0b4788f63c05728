#include "uiplugin/shell/autoconfig/zel_status_store.h"

#include "common/printer_data.h"
#include "common/spooler.h"
#include "common/text.h"

namespace {

constexpr wchar_t kSnapshotValue[] = L"ZELSnapshotFeatureData";
constexpr wchar_t kFeatureCountValue[] = L"ZELFeatureCount";
constexpr wchar_t kStatusValue[] = L"ZELStatus";
constexpr wchar_t kInstallCompleteValue[] = L"InstallComplete";
constexpr EngineStatus kNoFeatureStore = 0x20000001;

constexpr OptionId kPosterSizes[] = {2, 3, 4, 5};

// Applies records in their order: the gray lock and two-sided printing bear on the records that follow.
class SnapshotApplier {
public:
    explicit SnapshotApplier(IFeatureStore& store) : store_(store) {}

    void Apply(ZelRecord record) {
        store_.SetDefaultOption(Feature::Shortcuts, ZelOption::SiteShortcut);
        if (!store_.IsFeatureSupported(record.Feature))
            return;
        if (record.Feature == Feature::PrintColorAsGrayOptions && isGrayLocked_) {
            record.IsLocked = 1;
            record.State = WidgetState::Disabled;
        }
        const bool isSupported = SupportsOption(store_, record.Feature, record.Option);
        if (record.IsLocked == 1)
            Lock(record, isSupported);
        if (isSupported)
            MakeDefault(record);
    }

private:
    void Lock(const ZelRecord& record, bool selectsOption) {
        if (record.Feature == Feature::PrintColorAsGray) {
            isGrayLocked_ = true;
            if (selectsOption)
                SelectByDefault(store_, record.Feature, record.Option);
            for (const OptionId option : {ZelOption::Off, ZelOption::On}) {
                store_.SetOptionState(record.Feature, option, OptionState::Constrained);
                store_.SetDefaultOptionState(record.Feature, option, OptionState::Constrained);
            }
        } else {
            if (selectsOption)
                store_.SetCurrentOption(record.Feature, record.Option);
            store_.SetFeatureState(record.Feature, record.State);
            store_.SetDefaultDisplayState(record.Feature, record.State);
        }
        store_.SetFeatureAvailability(record.Feature, FeatureAvailability::Locked);
        store_.SetFeatureAvailability(Feature::Shortcuts, FeatureAvailability::Flagged);
    }

    void MakeDefault(const ZelRecord& record) {
        store_.SetDefaultOption(record.Feature, record.Option);
        AdjustRelatedFeatures(record);
        if (record.Feature == Feature::PrintColorAsGray && record.IsLocked == 1)
            store_.SetDefaultOptionState(record.Feature, record.Option, OptionState::Constrained);
        else if (record.Feature != Feature::PageOrder)
            store_.SetDefaultOptionState(record.Feature, record.Option, OptionState::Available);
        store_.SetFeatureAvailability(record.Feature, FeatureAvailability::Flagged);
    }

    void AdjustRelatedFeatures(const ZelRecord& record) {
        switch (record.Feature) {
        case Feature::BorderlessPaperSize:
            if (record.Option == ZelOption::On)
                store_.SetDefaultOption(Feature::MarginMode, ZelOption::Off);
            break;
        case Feature::PageOrder:
            if (isDuplexOn_)
                AdjustToPageOrder(record.Option);
            break;
        case Feature::Duplex: AdjustToDuplex(record.Option); break;
        case Feature::PrintColorAsGrayOptions: KeepDisplayState(record.Feature); break;
        }
    }

    void AdjustToPageOrder(OptionId order) {
        if (store_.CurrentOptionOr(Feature::Duplex, ZelOption::Off) > ZelOption::Off) {
            for (const OptionId option : {ZelOption::BackToFront, ZelOption::FrontToBack})
                store_.SetOptionState(Feature::PageOrder, option, OptionState::Constrained);
        }
        if (order == ZelOption::BackToFront) {
            for (const OptionId size : kPosterSizes)
                store_.SetDefaultOptionState(Feature::Poster, size, OptionState::Unavailable);
        }
    }

    void AdjustToDuplex(OptionId duplex) {
        KeepDisplayState(Feature::DuplexEdge);
        KeepDisplayState(Feature::PreserveLayout);
        if (duplex <= ZelOption::Off)
            return;
        isDuplexOn_ = true;
        store_.SetDefaultOption(Feature::PageOrder, ZelOption::BackToFront);
        for (const OptionId option : {ZelOption::BackToFront, ZelOption::FrontToBack})
            store_.SetDefaultOptionState(Feature::PageOrder, option, OptionState::Constrained);
    }

    void KeepDisplayState(FeatureId feature) {
        store_.SetDefaultDisplayState(feature, store_.GetFeatureState(feature));
    }

    IFeatureStore& store_;
    bool isGrayLocked_ = false;
    bool isDuplexOn_ = false;
};

}  // namespace

EngineStatus CZelStatusStore::ApplySnapshot(IFeatureStore* store) const {
    if (!store)
        return kNoFeatureStore;
    if (!printer_)
        return ERROR_INVALID_HANDLE;
    const auto snapshot = ReadPrinterData(printer_, kSnapshotValue);
    if (!snapshot || snapshot->size() < sizeof(ZelRecord))
        return kFailure;
    ByteReader reader(*snapshot);
    SnapshotApplier applier(*store);
    for (DWORD left = ReadFeatureCount(); left > 0 && reader.Remaining() >= sizeof(ZelRecord); --left)
        applier.Apply(*reader.Read<ZelRecord>());
    return kSuccess;
}

EngineStatus CZelStatusStore::WriteSnapshot(std::span<const ZelRecord> records) const {
    const size_t count = std::min<size_t>(ReadFeatureCount(), records.size());
    return Write(kSnapshotValue, REG_BINARY, ViewBytes(records.data(), count * sizeof(ZelRecord)));
}

EngineStatus CZelStatusStore::WriteFeatureCount(DWORD count) const {
    return Write(kFeatureCountValue, REG_DWORD, BytesOf(count));
}

DWORD CZelStatusStore::ReadFeatureCount() const {
    DWORD count = 0;
    return printer_ && CPrinterDataStore(CScopedPrinter(printer_), kFeatureCountValue, REG_DWORD).ReadDword(count)
               ? count
               : 0;
}

// Despite its name, the value is 1 while the work is still going on.
EngineStatus CZelStatusStore::WriteInstallComplete(bool ended) const {
    return Write(kInstallCompleteValue, REG_DWORD, BytesOf(DWORD{!ended}));
}

EngineStatus CZelStatusStore::WriteStatus(ZelStatus status) const {
    return Write(kStatusValue, REG_DWORD, BytesOf(status));
}

EngineStatus CZelStatusStore::WriteZelPresent(bool isPresent) const {
    constexpr wchar_t kPresent[7] = L"True";
    if (printer_ && !isPresent)
        return kSuccess;
    return Write(PrinterValue::AutoConfigured, REG_SZ, BytesOf(kPresent));
}

EngineStatus CZelStatusStore::WriteInstallDate() const {
    return StatusOf(WritePrinterTime(printer_, PrinterValue::InstallDate));
}

EngineStatus CZelStatusStore::Write(const wchar_t* name, DWORD type, ByteView data) const {
    if (!printer_)
        return ERROR_INVALID_HANDLE;
    CPrinterDataStore value(CScopedPrinter(printer_), name, type);
    return StatusOf(value.Write(data.data(), static_cast<DWORD>(data.size())));
}
