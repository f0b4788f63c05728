#include "tests/engine/sample_engine.h"
#include "uiplugin/shell/autoconfig/zel_keywords.h"
#include "uiplugin/shell/autoconfig/zel_status_store.h"

TEST_CASE("a snapshot's records bear on one another, and only whole ones are read") {
    SampleEngine engine;
    engine.Load();
    IFeatureStore& store = engine.Store();
    const CZelStatusStore values(engine.printer.Handle());
    values.WriteFeatureCount(0x10000004);
    CHECK(values.ApplySnapshot(&store) == kFailure);

    const ZelRecord records[] = {{Feature::PrintColorAsGray, 2, WidgetState::Disabled, 1},
                                 {Feature::PrintColorAsGrayOptions, 4, WidgetState::Enabled, 0},
                                 {Feature::Duplex, 3, WidgetState::Disabled, 1},
                                 {Feature::PageOrder, 2, WidgetState::Enabled, 0},
                                 {Feature::Orientation, 2, WidgetState::Disabled, 1}};
    auto* data = reinterpret_cast<BYTE*>(const_cast<ZelRecord*>(records));
    SetPrinterDataExW(engine.printer.Handle(), L"PrinterDriverData", L"ZELSnapshotFeatureData", REG_BINARY, data,
                      sizeof records - 1);
    REQUIRE(values.ApplySnapshot(&store) == kSuccess);
    CHECK(engine.Current(Feature::PrintColorAsGrayOptions) == 4);
    CHECK(store.IsFeatureLocked(Feature::PrintColorAsGrayOptions) == 1);
    for (const OptionId order : {1, 2}) {
        OptionState state = {};
        store.GetOptionState(Feature::PageOrder, order, state);
        CHECK(state == OptionState::Constrained);
    }
    CHECK(store.IsFeatureLocked(Feature::Orientation) == 0);
}

TEST_CASE("the first of two equal keywords counts, and an option may be negative") {
    CHECK(FindZelOption(Feature::PaperSize, L"borderless_B5_176_X_250_MM") == 48);
    CHECK(FindZelOption(Feature::InkVolumeOptions, L"Light") == -1);
}
