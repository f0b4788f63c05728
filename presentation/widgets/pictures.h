#pragma once

// Bitmaps of the resource module. A missing module or id gives no picture, which draws nothing.

#include <windows.h>

#include "common/owners.h"

UniqueBitmap LoadPicture(HMODULE resources, DWORD id);
// With its greys replaced by the colours of the user's dialogs.
UniqueBitmap LoadDialogPicture(HMODULE resources, DWORD id);

SIZE SizeOf(const UniqueBitmap& picture);

// A picture drawn at its own size without its pixels of one colour. It keeps the mask of those pixels,
// and both in memory DCs of their own, for a picture that is drawn again and again.
class TransparentPicture {
public:
    // Leaves out the colour of the picture's top left pixel.
    static constexpr COLORREF kCornerColor = CLR_INVALID;

    TransparentPicture(UniqueBitmap picture, COLORREF transparent);

    void Draw(HDC dc, POINT at) const;

private:
    UniqueBitmap picture_;
    SIZE size_;
    UniqueBitmap mask_;
    // Declared after the bitmaps that they hold, so as to go first.
    UniqueDC pictureDC_;
    UniqueDC maskDC_;
};

// Over the whole rectangle, and the right way round on a mirrored page too.
void DrawStretched(HDC dc, const RECT& area, const UniqueBitmap& picture);

// The bitmap that a static or button shows. Such a control frees neither it nor the copy that it may make.
class ControlImage {
public:
    // STM_SETIMAGE or BM_SETIMAGE.
    explicit ControlImage(UINT setMessage) : setMessage_(setMessage) {}

    void Show(HWND control, UniqueBitmap picture);

private:
    UINT setMessage_;
    UniqueBitmap picture_;
};
