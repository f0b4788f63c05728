#include "uiplugin/preview/layout_preview_handler.h"

#include "uiplugin/preview/layout_picture.h"

EngineStatus CLayoutPreviewHandler::OnControlCommand(FeatureId) {
    if (!services_)
        return kFailure;
    return services_->SendFeatureNotification(Feature::LayoutPreview, Feature::Orientation,
                                              Notification::ToggleOrientation);
}

EngineStatus CLayoutPreviewHandler::DrawControl(FeatureId, HWND window, HMODULE) {
    window = TakeControlWindow(window);
    if (!window)
        return kFailure;
    const WindowDC windowDc(window);
    const RECT control = ControlRectOf(window);
    Surface surface(SizeOf(control), GetLayout(windowDc.get()));
    if (!windowDc || !surface)
        return kFailure;

    PictureSettings settings = ReadPictureSettings(services_);
    // A booklet prints two pages on each side, folded between them, whatever the pages per sheet say.
    if (settings.booklet != BookletMode::None)
        settings.pagesPerSheet = PagesPerSheet::Two;
    const SIZE document = QueryPaperSize(services_, Feature::PaperSize).value_or(SIZE{});
    const SIZE target = settings.resizing == Resizing::FitToTarget
                            ? QueryPaperSize(services_, Feature::TargetSizeChoice).value_or(SIZE{})
                            : document;
    Fill(surface.DC(), surface.Bounds(), BackgroundColor(windowDc.get(), control));
    DrawLayoutPicture(surface, settings, ComputeSheetLayout(settings, control, document, target), ResourceModule());
    return StatusOf(surface.CopyTo(windowDc.get(), {0, 0}));
}

HWND CLayoutPreviewHandler::TakeControlWindow(HWND window) {
    if (window)
        controlWindow_ = window;
    return controlWindow_;
}
