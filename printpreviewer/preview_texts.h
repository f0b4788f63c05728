#pragma once

// What the preview says: texts of the localized string module, its own few, and its error box.

#include <windows.h>

#include <initializer_list>
#include <string>

enum class PreviewText : DWORD {
    Inches = 3333,
    Title = 4339,
    FileMenu = 4340,
    PrintToItem = 4341,
    CancelItem = 4342,
    SaveAsItem = 4344,
    ExitItem = 4345,
    ViewMenu = 4346,
    ZoomMenu = 4347,
    FirstZoomItem = 4348,
    CancelButton = 4361,
    SaveButton = 4362,
    FirstButton = 4363,
    PreviousButton = 4364,
    NextButton = 4365,
    LastButton = 4366,
    FirstZoomEntry = 4367,
    PrintButton = 4616,
    Drawing = 6291,
    PageOfPages = 6292,
    ColorToolNote = 6824,
    ColorToolGroup = 6825,
    ColorToolButton = 6826,
};

// The text at a place in a run of consecutive ids.
constexpr PreviewText operator+(PreviewText first, int place) {
    return static_cast<PreviewText>(static_cast<DWORD>(first) + place);
}

// The first module that loads serves all later previews too.
void LoadStringModule(const wchar_t* path);
std::wstring LocalizedText(PreviewText id, const std::wstring& whenMissing = {});
std::wstring OwnText(UINT id);

// Puts the numbers in place of the pattern's "%d" marks. A pattern may come from any file that a
// request names, so it never reaches printf.
std::wstring FillNumbers(std::wstring pattern, std::initializer_list<int> numbers);

void ShowErrorBox(DWORD error);
