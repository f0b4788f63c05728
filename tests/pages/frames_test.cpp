#include <htmlhelp.h>

#include "tests/pages/gallery.h"

namespace {

Texts openedTopics;

HWND WINAPI OpenTopic(HWND, LPCWSTR address, UINT, DWORD_PTR) {
    openedTopics.push_back(address);
    return nullptr;
}

void PressEscape(Window dialog) {
    SendMessageW(dialog.Handle(), WM_COMMAND, IDCANCEL, 0);
}

}  // namespace

TEST_CASE("OK keeps a dialog's changes, and every way of cancelling takes them back") {
    const struct {
        std::function<void(Window)> end;
        bool keeps;
    } kEndings[] = {{[](Window dialog) { dialog[IDC_ACCEPT].Click(); }, true},
                    {[](Window dialog) { dialog[IDC_DISMISS].Click(); }, false},
                    {PressEscape, false},
                    {&Window::Close, false}};
    Gallery gallery;
    gallery.AddEndButtons();
    gallery.AddWidget(IDC_CHECK, CtrlType_CheckBox, A);
    gallery.AddWidget(IDC_EDIT, CtrlType_IntEditBox, B, "MaxValue = 100");
    for (const DWORD frame : {FrameType_ModalDialog, FrameType_ModelessDialog}) {
        for (const auto& [end, keeps] : kEndings) {
            gallery.AddFeature(A, {L"Off", L"On"});
            gallery.AddNumber(B, 7);
            gallery.host.calls.clear();
            HWND window = nullptr;
            gallery.Work(
                [&](Window dialog) {
                    window = dialog.Handle();
                    CHECK(dialog.Text() == L"Gallery");
                    dialog[IDC_CHECK].Click();
                    dialog[IDC_EDIT].Type(L"42");
                    end(dialog);
                },
                frame);
            CHECK(!IsWindow(window));
            CHECK(gallery.Current(A) == (keeps ? 2 : 1));
            CHECK(gallery.Current(B) == (keeps ? 42 : 7));
            CHECK(gallery.host.Heard(L"command 6103") == !keeps);
        }
    }
}

TEST_CASE("a pop-up that is still open goes with its instance, and one without a group can be closed") {
    Gallery gallery;
    gallery.AddFeature(A, {L"Name"});
    gallery.AddWidget(IDC_EDIT, CtrlType_EditBox, A);
    REQUIRE(gallery.Show(FrameType_MessagePopup) == kSuccess);
    const HWND popup = FindWindowW(nullptr, L"Gallery");
    REQUIRE(popup);
    SetFocus(GetDlgItem(popup, IDC_EDIT));
    gallery.host.calls.clear();
    gallery.Free();
    CHECK(!IsWindow(popup));
    CHECK(gallery.host.calls.empty());

    gallery.request.ResourceModule = gallery.host.pictures.get();
    gallery.message.WindowID = 132;
    gallery.Work(
        [](Window dialog) {
            PressEscape(dialog);
            CHECK(!IsWindow(dialog.Handle()));
        },
        FrameType_MessagePopup);
}

TEST_CASE("Show passes over bad rows, and fails for a container or frame that it does not know") {
    Gallery gallery;
    gallery.AddFeature(A, {L"Out of paper"});
    gallery.AddWidget(IDC_CHECK, CtrlType_CheckBox, kUnknown);
    gallery.AddWidget(IDC_COMBO, 99, A);
    gallery.AddWidget(IDC_LIST, 3, A);
    gallery.AddWidget(5555, CtrlType_ComboBox, A);
    gallery.AddWidget(IDC_TEXT, CtrlType_StaticControl, A);
    gallery.Work([](Window dialog) { CHECK(dialog[IDC_TEXT].Text() == L"Out of paper"); });

    standin::MessageBoxes boxes;
    CHECK(gallery.Show(FrameType_MessageBox) == kSuccess);
    REQUIRE(boxes.All().size() == 1);
    CHECK(boxes.All()[0].text == L"Out of paper");
    CHECK(boxes.All()[0].caption == L"Gallery");

    CHECK(gallery.Show(6) == kFailure);
    CopyText(gallery.request.ContainerName, L"Nowhere");
    CHECK(gallery.Show() == kFailure);
    CHECK(gallery.request.FrameType == 0);
}

TEST_CASE("help opens the topic of the feature, or of the radio button, also on a mirrored page") {
    const auto helpControl = STANDIN_OVERRIDE(GetProcAddress, [](auto next, HMODULE module, LPCSTR name) {
        const bool isHelp = !IS_INTRESOURCE(name) && name == "HtmlHelpW"sv;
        return isHelp ? reinterpret_cast<FARPROC>(reinterpret_cast<void*>(OpenTopic)) : next(module, name);
    });
    Gallery gallery;
    gallery.AddFeature(A, {L"", L""});
    gallery.AddFeature(B, {L""});
    gallery.AddFeature(C, {L"", L""});
    gallery.AddWidget(IDC_CHECK, CtrlType_CheckBox, A);
    gallery.AddWidget(IDC_HELP_BUTTON, CtrlType_Button, B);
    gallery.AddWidget(IDC_RADIO1, CtrlType_RadioButton, C, "GroupID = 105, CtrlHelpID = 71");
    gallery.AddWidget(IDC_RADIO2, CtrlType_RadioButton, C, "GroupID = 105, CtrlHelpID = 72");
    gallery.Work([](Window dialog) {
        dialog[IDC_HELP_BUTTON].Click();
        for (const int control : {IDC_CHECK, IDC_EDIT}) {
            HELPINFO request{sizeof request, HELPINFO_WINDOW, control, dialog[control].Handle(), 0, {}};
            SendMessageW(dialog.Handle(), WM_HELP, 0, reinterpret_cast<LPARAM>(&request));
        }
        SetWindowLongW(dialog.Handle(), GWL_EXSTYLE, WS_EX_LAYOUTRTL);
        RECT radio;
        GetWindowRect(dialog[IDC_RADIO2].Handle(), &radio);
        SendMessageW(dialog.Handle(), WM_CONTEXTMENU, WPARAM(dialog.Handle()),
                     MAKELPARAM(radio.left + 2, radio.top + 2));
    });
    CHECK(openedTopics == Texts{L"C:\\orvo.chm::/4191.html", L"C:\\orvo.chm::/4190.html", L"C:\\orvo.chm::/72.html"});
}
