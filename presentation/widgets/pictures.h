#pragma once

// Bitmaps of the resource module. A missing module or id gives no picture, which draws nothing.

#include <windows.h>

#include "common/owners.h"

UniqueBitmap LoadPicture(HMODULE resources, DWORD id);
// With its greys replaced by the colours of the user's dialogs.
UniqueBitmap LoadDialogPicture(HMODULE resources, DWORD id);

SIZE SizeOf(const UniqueBitmap& picture);
COLORREF CornerColorOf(const UniqueBitmap& picture);

// At its own size, leaving out the pixels of one colour.
void DrawTransparent(HDC dc, POINT at, const UniqueBitmap& picture, COLORREF transparent);

// A picture and the mask of its pixels of one colour, made once for a picture that is drawn again and again.
class TransparentPicture {
public:
    TransparentPicture(UniqueBitmap picture, COLORREF transparent);

    // As DrawTransparent draws it.
    void Draw(HDC dc, POINT at) const;

private:
    UniqueBitmap picture_;
    SIZE size_;
    UniqueBitmap mask_;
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
