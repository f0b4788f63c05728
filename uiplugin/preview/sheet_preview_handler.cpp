/*
 * Paints the roll printer's picture from the current options. DrawControl reads them, builds a
 * RollSheet, draws it upright off screen, mirrors it if asked and passes the result to
 * DrawDevicePicture. ReadSheetState must run before the sheet is built, because RollSheet copies
 * roll_.
 */
#include "uiplugin/preview/sheet_preview_handler.h"

#include "uiplugin/preview/device_picture.h"

namespace {

constexpr OptionId kOff = 1;
constexpr OptionId kOn = 2;
constexpr OptionId kCutEachSheet = 1;

// A missing option, or a value other than these two, leaves the switch as it was.
void UpdateSwitch(bool& isOn, std::optional<OptionId> option) {
    if (option == kOn || option == kOff)
        isOn = option == kOn;
}

}  // namespace

EngineStatus CSheetPreviewHandler::DrawControl(FeatureId, HWND window, HMODULE) {
    window = TakeControlWindow(window);
    RECT control = {};
    if (!window || !GetClientRect(window, &control))
        return kFailure;
    const WindowDC windowDc(window);
    if (!windowDc)
        return kFailure;

    const PictureSettings settings = ReadPictureSettings(services_);
    ReadSheetState(settings.resizing);
    const RECT frame = ControlRectOf(window);
    const RollSheet sheet(settings, roll_, {frame.left, frame.top});
    const RECT drawn = sheet.DrawnRect();
    // Sampled before anything is painted, since two of the probed points lie inside the control.
    const COLORREF background = BackgroundColor(windowDc.get(), control);

    Surface upright(SizeOf(drawn), GetLayout(windowDc.get()));
    if (upright) {
        Fill(upright.DC(), upright.Bounds(), background);
        DrawRollSheet(upright.DC(), sheet);
    }
    if (settings.mirrored)
        upright.Mirror(drawn);
    DrawDevicePicture(windowDc.get(), control, background, sheet, upright, ResourceModule());
    // The picture is already painted here; the status tells only whether the mirror option could
    // be read.
    return StatusOf(ReadOption(services_, Feature::MirrorPrint).has_value());
}

void CSheetPreviewHandler::ReadSheetState(Resizing resizing) {
    const auto read = [&](FeatureId feature) { return ReadOption(services_, feature); };
    const FeatureId paper = resizing == Resizing::FitToTarget ? Feature::TargetSizeChoice : Feature::PaperSize;
    roll_.paper = QueryPaperSize(services_, paper).value_or(roll_.paper);
    // The last percentage survives a failed read only while Percent is chosen; any other resizing
    // resets it to 100.
    roll_.scalePercent = resizing == Resizing::Percent ? read(Feature::ScalePercent).value_or(roll_.scalePercent) : 100;
    UpdateSwitch(roll_.rotated, read(Feature::Rotation));
    UpdateSwitch(roll_.rollSave, read(Feature::RollSave));
    if (const auto cut = read(Feature::RollCut))
        roll_.cutSheet = cut == kCutEachSheet;
    roll_.pageBorders = read(Feature::PageBorders) == kOn;
    // kOff has the same number as MockUpColorMode::Color, so an unreadable mode means colour.
    roll_.colorMode = static_cast<MockUpColorMode>(read(Feature::MockUpColorMode).value_or(kOff));
}
