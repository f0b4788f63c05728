#include "presentation/widgets/pictures.h"

#include "presentation/environment.h"

namespace {

// A memory DC from which a picture can be copied.
class PictureDC {
public:
    explicit PictureDC(const UniqueBitmap& picture)
        : dc_(CreateCompatibleDC(nullptr)), selection_(dc_.get(), picture.get()) {}

    HDC get() const { return dc_.get(); }

private:
    UniqueDC dc_;
    ScopedSelect selection_;
};

}  // namespace

UniqueBitmap LoadPicture(HMODULE resources, DWORD id) {
    return UniqueBitmap(resources && id != 0 ? LoadBitmapW(resources, MakeResourceName(id)) : nullptr);
}

UniqueBitmap LoadDialogPicture(HMODULE resources, DWORD id) {
    if (!resources || id == 0)
        return {};
    return UniqueBitmap(
        static_cast<HBITMAP>(LoadImageW(resources, MakeResourceName(id), IMAGE_BITMAP, 0, 0, LR_LOADMAP3DCOLORS)));
}

SIZE SizeOf(const UniqueBitmap& picture) {
    BITMAP bitmap{};
    if (picture)
        GetObjectW(picture.get(), sizeof bitmap, &bitmap);
    return {bitmap.bmWidth, bitmap.bmHeight};
}

TransparentPicture::TransparentPicture(UniqueBitmap picture, COLORREF transparent)
    : picture_(std::move(picture)), size_(SizeOf(picture_)) {
    if (!picture_)
        return;
    mask_.reset(CreateBitmap(size_.cx, size_.cy, 1, 1, nullptr));
    pictureDC_.reset(CreateCompatibleDC(nullptr));
    maskDC_.reset(CreateCompatibleDC(nullptr));
    SelectObject(pictureDC_.get(), picture_.get());
    SelectObject(maskDC_.get(), mask_.get());
    // White where the picture has the colour, black elsewhere.
    SetBkColor(pictureDC_.get(), transparent == kCornerColor ? GetPixel(pictureDC_.get(), 0, 0) : transparent);
    BitBlt(maskDC_.get(), 0, 0, size_.cx, size_.cy, pictureDC_.get(), 0, 0, SRCCOPY);
}

void TransparentPicture::Draw(HDC dc, POINT at) const {
    if (!picture_)
        return;
    // The two exclusive-ors cancel out where the mask kept the background.
    const ScopedSaveDC saved(dc);
    SetBkColor(dc, RGB(255, 255, 255));
    SetTextColor(dc, RGB(0, 0, 0));
    BitBlt(dc, at.x, at.y, size_.cx, size_.cy, pictureDC_.get(), 0, 0, SRCINVERT | NOMIRRORBITMAP);
    BitBlt(dc, at.x, at.y, size_.cx, size_.cy, maskDC_.get(), 0, 0, SRCAND | NOMIRRORBITMAP);
    BitBlt(dc, at.x, at.y, size_.cx, size_.cy, pictureDC_.get(), 0, 0, SRCINVERT | NOMIRRORBITMAP);
}

void DrawStretched(HDC dc, const RECT& area, const UniqueBitmap& picture) {
    if (!picture)
        return;
    const auto [width, height] = SizeOf(picture);
    const ScopedSaveDC saved(dc);
    SetGraphicsMode(dc, GM_ADVANCED);
    StretchBlt(dc, 0, 0, area.right - area.left, area.bottom - area.top, PictureDC(picture).get(), 0, 0, width, height,
               SRCCOPY | NOMIRRORBITMAP);
}

void ControlImage::Show(HWND control, UniqueBitmap picture) {
    if (!control)
        return;
    const auto previous = reinterpret_cast<HBITMAP>(
        SendMessageW(control, setMessage_, IMAGE_BITMAP, reinterpret_cast<LPARAM>(picture.get())));
    const UniqueBitmap controlsCopy(previous != picture_.get() ? previous : nullptr);
    picture_ = std::move(picture);
}
