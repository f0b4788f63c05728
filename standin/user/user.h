#pragma once

// Works sheets and dialogs in the user's place, on the thread that shows them. Library: standin_user.
//
//     WhileOpen([&] { ShowThePreferences(); }, [&](Window sheet) {
//         const Window page = sheet.GoTo(L"Features");
//         page[1005].Choose(L"Photo paper");
//         WhileOpen([&] { page[1023].Click(); }, [](Window popup) { popup[1364].Click(); });
//         sheet[IDOK].Click();
//     });
//
// What a user could not do, such as clicking a disabled button, throws std::runtime_error.

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "standin/system/picture.h"

namespace standin {

// The id of a property sheet's Apply button; the others are IDOK and IDCANCEL.
constexpr int kApplyButton = 0x3021;

// A sheet, page, dialog or control. Each action returns when the windows have dealt with it.
class Window {
public:
    explicit Window(HWND handle) : handle_(handle) {}

    HWND Handle() const { return handle_; }
    Window operator[](int controlId) const;
    // In tab order, the hidden ones too.
    std::vector<Window> Controls() const;

    std::wstring Text() const;
    // The texts of the controls that show one.
    std::vector<std::wstring> Texts() const;
    bool IsVisible() const { return IsWindowVisible(handle_); }
    bool IsEnabled() const { return IsWindowEnabled(handle_); }
    bool IsChecked() const { return Send(BM_GETCHECK) == BST_CHECKED; }
    bool IsMirrored() const { return GetWindowLongW(handle_, GWL_EXSTYLE) & WS_EX_LAYOUTRTL; }
    Picture Screenshot() const;

    void Click() const;
    // Replaces an edit box's text. The focus stays in it until something else is worked.
    void Type(const std::wstring& text) const;
    // The close box.
    void Close() const;

    // Combo boxes, list boxes and trees.
    std::vector<std::wstring> Items() const;
    std::wstring Chosen() const;
    void Choose(const std::wstring& item) const;

    // Track bars.
    int Position() const;
    void Slide(int position) const;

    // Property sheets.
    std::vector<std::wstring> PageTitles() const;
    Window CurrentPage() const;
    Window GoTo(const std::wstring& title) const;

    // Tree pages: selects the line of that name and gives the combo box with its choices.
    Window Option(const std::wstring& name) const;

private:
    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    void Focus() const;
    void Notify(WORD code) const;
    bool IsA(const wchar_t* windowClass) const;

    HWND handle_;
};

// Calls `open`, and runs `script` on the window that it opens, modal or not; a message box will do.
// A window that the script leaves open is cancelled. Throws, once `open` has returned, what the script
// threw, or when no window came, or a second one for which no inner WhileOpen was waiting.
void WhileOpen(const std::function<void()>& open, const std::function<void(Window)>& script);

// Lets the thread's windows handle what is posted to them, and paint.
void Settle();

}  // namespace standin
