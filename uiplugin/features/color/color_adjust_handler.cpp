/*
 * Keeps the seven slider values and repaints the sample picture with them. Initialize loads the
 * values, OnControlCommand replaces one and OnNotify can zero them all. UpdatePreview turns them
 * into transform_ and invalidates the picture, which DrawControl then paints through
 * PaintSamplePicture. The window to invalidate is known only once DrawControl has been called.
 */
#include "uiplugin/features/color/color_adjust_handler.h"

#include "uiplugin/features/color/sample_picture.h"

namespace {

// Empty when the module has no such bitmap.
ByteView BitmapResource(HMODULE module, DWORD id) {
    // An RT_BITMAP resource has no BITMAPFILEHEADER, so its bytes begin with the info header that
    // PaintSamplePicture expects first.
    const HRSRC resource = module ? FindResourceW(module, MAKEINTRESOURCEW(id), RT_BITMAP) : nullptr;
    const HGLOBAL loaded = resource ? LoadResource(module, resource) : nullptr;
    const void* data = loaded ? LockResource(loaded) : nullptr;
    return data ? ViewBytes(data, SizeofResource(module, resource)) : ByteView{};
}

}  // namespace

EngineStatus CColorAdjustHandler::Initialize() {
    if (!services_)
        return kFailure;
    // ValueOf indexes values_ by the distance from Brightness, so the seven ids must stay
    // consecutive, with Brightness first and Black last.
    for (FeatureId feature = Feature::Brightness; feature < Feature::Black; ++feature)
        services_->GetCurrentOption(feature, ValueOf(feature));
    return services_->GetCurrentOption(Feature::Black, ValueOf(Feature::Black));
}

EngineStatus CColorAdjustHandler::OnNotify(FeatureId, Notification code, void*, void*) {
    if (code == Notification::ResetColorAdjustments)
        values_ = {};
    return kSuccess;
}

EngineStatus CColorAdjustHandler::OnControlCommand(FeatureId feature) {
    OptionId value = 0;
    if (!services_ || services_->GetCurrentOption(feature, value) != kSuccess)
        return kFailure;
    if (feature >= Feature::Brightness && feature <= Feature::Black) {
        ValueOf(feature) = value;
        UpdatePreview(pictureWindow_);
    }
    return kSuccess;
}

void CColorAdjustHandler::UpdatePreview(HWND window) {
    // The adjustments are signed. The cast takes the low byte of the option, so one that ends in
    // 0xCE becomes -50.
    const auto value = [&](FeatureId feature) { return static_cast<int8_t>(ValueOf(feature)); };
    transform_.SetAdjustments(value(Feature::Saturation), value(Feature::Brightness), value(Feature::ColorTemperature),
                              value(Feature::Black), value(Feature::Cyan), value(Feature::Magenta),
                              value(Feature::Yellow));
    if (window)
        InvalidateRect(window, nullptr, FALSE);
}

EngineStatus CColorAdjustHandler::DrawControl(FeatureId, HWND window, HMODULE) {
    if (!window)
        return kFailure;
    pictureWindow_ = window;
    FeatureEntry* entry = nullptr;
    if (!services_ || services_->GetFeatureEntry(Feature::ColorSample, entry) != kSuccess || !entry->ui)
        return kSuccess;

    // The control is in the middle of its own painting: only what is invalid again can be drawn on.
    UpdatePreview(window);
    PAINTSTRUCT paint;
    const HDC dc = BeginPaint(window, &paint);
    if (!dc)
        return kFailure;
    // Runs on every return below, since each BeginPaint needs its EndPaint.
    const ScopeExit endPaint([&] { EndPaint(window, &paint); });
    RECT client{};
    GetClientRect(window, &client);
    SetMapMode(dc, MM_ANISOTROPIC);
    PaintSamplePicture(dc, {(client.left + client.right) / 2, (client.top + client.bottom) / 2},
                       BitmapResource(services_->GetResourceModule(), entry->ui->BitmapId), transform_);
    return kSuccess;
}
