#pragma once

// What the job dialogs share: their texts, their direction, their pictures and their modal loop.

#include <windows.h>

#include <string>

#include "common/owners.h"

// A string id, and what is shown when the string module has no such text.
struct DialogText {
    DWORD id;
    const wchar_t* fallback = L"";
};

inline constexpr size_t kLongestDialogText = 255;
inline constexpr DialogText kOkText = {849, L"&OK"};
inline constexpr DialogText kDontShowAgainText = {3063, L"In the future, do not show this information."};

// For resources only: the path comes from a record, so none of the module is mapped as code.
UniqueModule LoadResourceModule(const wchar_t* path);

// In the dialog's client coordinates.
RECT GetControlRect(HWND dialog, HWND control);

// Copies a bitmap into a control's first corner, or its middle. A missing one leaves the control empty.
void DrawControlPicture(HWND control, HMODULE module, DWORD bitmapId, bool centred = false);

// One open dialog.
class CDialogContext : Pinned {
public:
    virtual ~CDialogContext() = default;

protected:
    explicit CDialogContext(const wchar_t* stringModulePath);

    // Runs the template that suits the user's language, and answers the dialog's end code.
    INT_PTR RunModal(int leftToRightTemplate, int rightToLeftTemplate, HWND owner);

    HWND Dialog() const { return dialog_; }
    HWND Control(int id) const { return GetDlgItem(dialog_, id); }
    bool IsChecked(int id) const { return IsDlgButtonChecked(dialog_, id) == BST_CHECKED; }
    void End(INT_PTR code) const { EndDialog(dialog_, code); }

    std::wstring LoadText(DialogText text) const;
    bool SetTextFromStringId(HWND window, DialogText text) const;

    virtual void OnMessage() {}
    virtual void OnInit() = 0;
    // Answers whether the command is the dialog's.
    virtual bool OnCommand(int id) = 0;
    virtual void OnClose() = 0;
    // Called after the background has been painted.
    virtual void DrawPictures() {}

private:
    static INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
    bool HandleMessage(UINT message, WPARAM wParam);

    UniqueModule stringModule_;
    HWND dialog_ = nullptr;
};
