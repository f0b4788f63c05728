/*
 * Shows a job warning as a top-level window with a message, an OK button and, if the request asks
 * for it, a check box. Show registers the class, creates the window and pumps the thread's
 * messages, so its caller waits until the window is gone. WindowProc finds the object through a
 * pointer stored in the window and hands the message to HandleMessage. How the window ends decides
 * what CMessageFlags writes: closing stores just the pop-up flag, while OK also stores the check
 * or acknowledgement keys.
 */
#include "oemui/doceventdlg/modeless_warning.h"

#include "common/guarded.h"
#include "common/module.h"
#include "common/system_info.h"
#include "oemui/doceventdlg/message_flags.h"
#include "oemui/doceventdlg/resources/ids.h"

namespace {

constexpr wchar_t kWindowClass[] = L"myWindowClass";
constexpr size_t kLongestTitle = 2047;

// Windows does not take a library's classes away when it unloads it.
const ScopeExit unregisterClass([] { UnregisterClassW(kWindowClass, ThisModule()); });

struct Place {
    int x, y, width, height;
};

// Half the desktop's width, and half its height less 100 pixels, centred across and nearer the top
// than the bottom. A 1920 by 1080 desktop gives width 960 and height 540 - 100 = 440, at x = (1920
// - 960) / 2 = 480 and y = 440 / 2 = 220.
Place PlaceOnDesktop() {
    RECT desktop;
    if (!GetWindowRect(GetDesktopWindow(), &desktop))
        return {CW_USEDEFAULT, CW_USEDEFAULT, 400, 500};
    const int width = (desktop.right - desktop.left) / 2;
    const int height = (desktop.bottom - desktop.top) / 2 - 100;
    return {static_cast<int>(desktop.right - width - desktop.left) / 2, height / 2, width, height};
}

// Unlike the dialogs, this window knows only one variety of each language.
bool IsMirroredFor(LANGID language) {
    return language == MAKELANGID(LANG_HEBREW, SUBLANG_DEFAULT) ||
           language == MAKELANGID(LANG_ARABIC, SUBLANG_ARABIC_SAUDI_ARABIA);
}

// The owner is empty when the font cannot be had; WM_SETFONT then gets null, which selects the
// system font.
UniqueFont CreateIconTitleFont() {
    LOGFONTW font;
    return UniqueFont(SystemParametersInfoW(SPI_GETICONTITLELOGFONT, sizeof font, &font, 0) ? CreateFontIndirectW(&font)
                                                                                            : nullptr);
}

// The window holds a raw pointer to this object and its controls borrow font_, so the object must
// stay in place until the window is destroyed. The request is kept by reference and must live as
// long.
class CModelessWarning : Pinned {
public:
    explicit CModelessWarning(const JobUIRequest& request) : request_(request), flags_(request) {}

    void Show() {
        if (!RegisterWindowClass()) {
            MessageBoxW(nullptr, L"This program requires Windows NT!", L"Simple Window", MB_ICONERROR);
            return;
        }
        const std::wstring title =
            (request_.PrinterName + (std::wstring(L" : ") + request_.WindowTitle)).substr(0, kLongestTitle);
        const DWORD exStyle = WS_EX_CLIENTEDGE | (IsMirroredFor(GetUiLanguage()) ? WS_EX_LAYOUTRTL : 0);
        if (!CreateWindowExW(exStyle, kWindowClass, title.c_str(), WS_SYSMENU, place_.x, place_.y, place_.width,
                             place_.height, nullptr, nullptr, ThisModule(), this))
            return;
        // WM_CREATE arrives while CreateWindowExW is still running, so window_ is already set
        // here.
        ShowWindow(window_, SW_SHOW);
        UpdateWindow(window_);
        // WM_QUIT makes GetMessageW return 0 and an error makes it return -1; the comparison ends
        // the loop for both.
        for (MSG message; GetMessageW(&message, nullptr, 0, 0) > 0;) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        // Somebody else may have ended the loop.
        if (window_)
            DestroyWindow(window_);
    }

private:
    static HBRUSH Background() { return static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)); }

    static bool RegisterWindowClass() {
        WNDCLASSEXW description = {};
        description.cbSize = sizeof description;
        description.lpfnWndProc = WindowProc;
        description.hInstance = ThisModule();
        description.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
        description.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        description.hbrBackground = Background();
        description.lpszClassName = kWindowClass;
        // The class outlives a single warning, so a later one in the same process finds it
        // registered, which counts as success.
        return RegisterClassExW(&description) || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
    }

    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_CREATE) {
            const void* owner = reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams;
            SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(owner));
        }
        // Static controls ask their parent for a brush; the one of the window class lets the
        // message blend into the background.
        if (message == WM_CTLCOLORSTATIC)
            return reinterpret_cast<LRESULT>(Background());
        // Messages that come before WM_CREATE, such as WM_NCCREATE, find no pointer yet and go to
        // the default procedure.
        auto* warning = reinterpret_cast<CModelessWarning*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        if (warning && Guarded(false, [&] { return warning->HandleMessage(window, message, wParam); }))
            return 0;
        return DefWindowProcW(window, message, wParam, lParam);
    }

    bool HandleMessage(HWND window, UINT message, WPARAM wParam) {
        switch (message) {
        case WM_CREATE:
            window_ = window;
            CreateControls();
            return true;
        case WM_COMMAND: OnCommand(LOWORD(wParam)); return true;
        case WM_CLOSE:
            flags_.WriteShowPopUpFlag();
            DestroyWindow(window);
            return true;
        case WM_DESTROY:
            // DestroyWindow sends this message before it returns. Clearing window_ keeps Show from
            // destroying the window a second time.
            window_ = nullptr;
            PostQuitMessage(0);
            return true;
        default: return false;
        }
    }

    // The message reaches below the buttons, so it comes last and keeps off them.
    void CreateControls() const {
        // In a window of 960 by 440, OK stands at x = 480 - 40 = 440 and y = 440 - 110 - 10 = 320.
        const auto [x, y, width, height] = place_;
        AddControl(L"BUTTON", request_.OkText, BS_PUSHBUTTON, IDC_MODELESS_OK,
                   {width / 2 - 40, height - height / 4 - 10, 80, 30});
        if (request_.ShowCheckBox == 1)
            AddControl(L"BUTTON", request_.CheckBoxText, BS_CHECKBOX | WS_TABSTOP, IDC_MODELESS_DONT_SHOW,
                       {width / 4, height / 2 + 15, width, 40});
        AddControl(L"STATIC", request_.MessageText, SS_NOPREFIX | WS_CLIPSIBLINGS, 0, {0, 0, width - 20, height});
    }

    void AddControl(const wchar_t* windowClass, const wchar_t* text, DWORD style, INT_PTR id, Place place) const {
        const HWND control =
            CreateWindowExW(0, windowClass, text, WS_CHILD | WS_VISIBLE | style, place.x, place.y, place.width,
                            place.height, window_, reinterpret_cast<HMENU>(id), ThisModule(), nullptr);
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
    }

    void OnCommand(int id) const {
        // Without a check box the answer is 0, so OK then takes the path of an unticked box.
        const bool isChecked = IsDlgButtonChecked(window_, IDC_MODELESS_DONT_SHOW) == BST_CHECKED;
        if (id == IDC_MODELESS_DONT_SHOW) {
            // A BS_CHECKBOX button does not change its own mark when clicked, so the mark is
            // flipped here.
            SendMessageW(GetDlgItem(window_, id), BM_SETCHECK, isChecked ? BST_UNCHECKED : BST_CHECKED, 0);
        } else if (id == IDC_MODELESS_OK) {
            flags_.WriteShowPopUpFlag();
            if (isChecked) {
                flags_.WriteCheckKeys();
                flags_.WriteShowPopUpFlag();
            } else {
                flags_.WriteAckKeys();
            }
            DestroyWindow(window_);
        }
    }

    const JobUIRequest& request_;
    const CMessageFlags flags_;
    const Place place_ = PlaceOnDesktop();
    const UniqueFont font_ = CreateIconTitleFont();
    HWND window_ = nullptr;
};

}  // namespace

void ShowModelessWarning(const JobUIRequest& request) {
    CModelessWarning(request).Show();
}
