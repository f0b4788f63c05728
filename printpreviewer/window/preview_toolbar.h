#pragma once

#include <windows.h>

#include <string>

#include "common/owners.h"

// The buttons, the zoom list and, for jobs of the colour utility, the way back to it.
class CPreviewToolbar : Pinned {
public:
    void CreatePreviewToolbar(HWND frame, HMENU zoomMenu, int zoomCommand, bool withColorTool);

    HWND Handle() const { return toolbar_; }
    void EnableButton(int command, bool enable) const;
    // The list has the order of the zoom menu.
    int ChosenZoomCommand() const;
    void ShowZoomCommand(int command) const;

    // Empty for what is no button.
    static std::wstring TooltipOf(UINT_PTR command);

private:
    void AddButtons();
    void LabelButtons(int plainWidth) const;
    RECT ButtonRect(int command) const;
    HWND AddControl(const wchar_t* windowClass, const std::wstring& text, DWORD style, POINT at, SIZE size,
                    int id) const;
    void AddColorToolControls(int left) const;
    void FillZoomList(HMENU zoomMenu) const;

    HWND toolbar_ = nullptr;
    HWND zoomList_ = nullptr;
    UniqueBitmap ownImages_;
};
