#pragma once

#include "common/contracts/preview_request.h"
#include "printpreviewer/resources/ids.h"
#include "standin/preview_user/preview_user.h"

// A job as the print processor and the render side leave it for the preview. Page file n has the colour
// ColorOfFile(n) and a black mark in its top left corner.
class PreviewJob : Pinned {
public:
    // At 100% and 96 dpi an upright sheet has this many pixels.
    static constexpr SIZE kSheetPixels = {144, 192};

    // A letter to a sheet: P for portrait, L for landscape.
    explicit PreviewJob(std::string_view sheets);
    ~PreviewJob();

    static COLORREF ColorOfFile(int number) { return RGB(number, 160, 220); }
    // A 24-bit bitmap file with paint(x, y) in its pixels, counted from the top left.
    static Bytes BitmapFile(SIZE size, const std::function<COLORREF(int, int)>& paint, WORD bitCount = 24);

    standin::Path FilePath(int number) const;
    void WriteFile(int number, ByteView content);
    void WriteMarkedFiles(int count, SIZE size = kSheetPixels);
    void BindOnLongEdge();
    void BindOnShortEdge();

    // Answers as the module does.
    BYTE Call();
    BYTE Show(const standin::PreviewUser::Script& script);

    PrintPreviewRequest request = {};
    std::vector<PreviewPageRecord> records;

private:
    UniqueModule module_;
    std::vector<standin::Path> files_;
};
