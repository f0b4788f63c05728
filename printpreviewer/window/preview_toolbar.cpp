/*
 * Builds the toolbar with its image buttons, the zoom list beside them and, on request, a group of
 * controls for the colour utility. One table drives the creation of the buttons, their labels and
 * their tooltips. The list is placed by the last button's rectangle, so the buttons must have
 * their final widths before it is created. List entries and zoom commands correspond by order
 * alone, which the methods that read and set the selection rely on.
 */
#include "printpreviewer/window/preview_toolbar.h"

#include <commctrl.h>

#include "common/module.h"
#include "printpreviewer/preview_texts.h"
#include "printpreviewer/resources/ids.h"
#include "printpreviewer/window/preview_menu.h"

namespace {

constexpr int kStandardImages = 11;
constexpr int kImageSize = 16;
constexpr int kUsualButtonWidth = 24;
constexpr int kZoomListHeight = 150;
constexpr int kHeightWithColorTool = 46;
constexpr int kNoId = -1;

// The module's own strip. Lower numbers are those of the common controls' images.
enum OwnImage { kFirstImage = 100, kPreviousImage, kNextImage, kLastImage, kPrintImage, kOwnImagesEnd };

struct Button {
    int command;
    int image;
    PreviewText text;
    bool isLabelled = false;
};

// A command of 0 marks a separator: AddButtons gives it that style, and labels and tooltips pass
// it over.
constexpr Button kSeparator = {};
constexpr Button kButtons[] = {
    kSeparator,
    {IDM_PRINT, kPrintImage, PreviewText::PrintButton, true},
    {IDM_CANCEL_PRINTING, STD_DELETE, PreviewText::CancelButton, true},
    kSeparator,
    kSeparator,
    {IDM_SAVE_AS, STD_FILESAVE, PreviewText::SaveButton},
    kSeparator,
    {IDM_FIRST_PAGE, kFirstImage, PreviewText::FirstButton},
    {IDM_PREVIOUS_PAGE, kPreviousImage, PreviewText::PreviousButton},
    {IDM_NEXT_PAGE, kNextImage, PreviewText::NextButton},
    {IDM_LAST_PAGE, kLastImage, PreviewText::LastButton},
};

constexpr wchar_t kEnglishColorToolNote[] =
    L"If you\u2019re not satisfied with the results shown here, please click the following Cancel button to cancel "
    L"this job and  return to the stand-in color utility to adjust your settings.";

int TextWidth(HWND window, const std::wstring& text) {
    SIZE size = {};
    GetTextExtentPoint32W(WindowDC(window).get(), text.c_str(), static_cast<int>(text.size()), &size);
    return size.cx;
}

}  // namespace

void CPreviewToolbar::CreatePreviewToolbar(HWND frame, HMENU zoomMenu, int zoomCommand, bool withColorTool) {
    const INITCOMMONCONTROLSEX classes = {sizeof classes, ICC_BAR_CLASSES};
    InitCommonControlsEx(&classes);
    // TBSTYLE_LIST puts a button's label to the right of its image instead of below it.
    constexpr DWORD kStyle = WS_CHILD | WS_VISIBLE | WS_BORDER | TBSTYLE_TOOLTIPS | TBSTYLE_LIST | CCS_ADJUSTABLE;
    toolbar_ = CreateToolbarEx(frame, kStyle, IDC_TOOLBAR, kStandardImages, HINST_COMMCTRL, IDB_STD_SMALL_COLOR,
                               nullptr, 0, 0, 0, kImageSize, kImageSize, sizeof(TBBUTTON));
    AddButtons();
    // Measured before any label is set, so that this is the width of a button with an image alone.
    // If the bar gives no rectangle, the usual width stands in.
    const RECT plain = ButtonRect(IDM_LAST_PAGE);
    const int plainWidth = IsRectEmpty(&plain) ? kUsualButtonWidth : plain.right - plain.left + 1;
    LabelButtons(plainWidth);

    // Asked again, because the labels have widened the buttons on the left and moved this one.
    const RECT last = ButtonRect(IDM_LAST_PAGE);
    const POINT listAt = {last.right + 8, last.top - 1};
    // A last button 25 pixels wide gives a list of 200, or of 100 when the colour utility's
    // controls need the room beside it.
    const int listWidth = (last.right - last.left) * (withColorTool ? 4 : 8);
    zoomList_ = AddControl(WC_COMBOBOXW, L"", WS_VSCROLL | CBS_DROPDOWNLIST, listAt, {listWidth, kZoomListHeight},
                           IDC_ZOOM_LIST);
    if (withColorTool)
        AddColorToolControls(listAt.x + listWidth);
    SendMessageW(toolbar_, TB_AUTOSIZE, 0, 0);
    // The entries must exist before one can be selected.
    FillZoomList(zoomMenu);
    ShowZoomCommand(zoomCommand);
}

void CPreviewToolbar::AddButtons() {
    // The strip passes the bitmap to the toolbar by its handle, so a member keeps it beyond this
    // method.
    ownImages_.reset(CreateMappedBitmap(ThisModule(), IDB_PREVIEW_TOOLBAR, 0, nullptr, 0));
    const TBADDBITMAP strip = {nullptr, reinterpret_cast<UINT_PTR>(ownImages_.get())};
    // The answer is the index that the first added image got in the toolbar's list. If it is 15,
    // kNextImage (102) becomes 15 + 102 - 100 = 17, while standard images keep their numbers.
    const auto firstOwn = static_cast<int>(
        SendMessageW(toolbar_, TB_ADDBITMAP, kOwnImagesEnd - kFirstImage, reinterpret_cast<LPARAM>(&strip)));
    std::vector<TBBUTTON> records;
    for (const Button& button : kButtons) {
        TBBUTTON& record = records.emplace_back();
        record.iBitmap = button.image >= kFirstImage ? firstOwn + button.image - kFirstImage : button.image;
        record.idCommand = button.command;
        record.fsState = TBSTATE_ENABLED;
        record.fsStyle = button.command ? BTNS_BUTTON : BTNS_SEP;
        // No text yet: LabelButtons adds it once the plain width has been measured.
        record.iString = -1;
    }
    SendMessageW(toolbar_, TB_ADDBUTTONSW, records.size(), reinterpret_cast<LPARAM>(records.data()));
}

// Every button gets a width of its own, or all would grow to that of the longest label.
void CPreviewToolbar::LabelButtons(int plainWidth) const {
    for (const Button& button : kButtons) {
        if (!button.command)
            continue;
        std::wstring label = button.isLabelled ? LocalizedText(button.text) : L"";
        TBBUTTONINFOW info = {};
        info.cbSize = sizeof info;
        // A button without a label sets its width only, and its text is left alone.
        info.dwMask = label.empty() ? TBIF_SIZE : TBIF_SIZE | TBIF_TEXT;
        // With a plain width of 24, a label of 40 pixels makes the button 64 wide. An empty label
        // measures 0 and leaves 24.
        info.cx = static_cast<WORD>(plainWidth + TextWidth(toolbar_, label));
        info.pszText = label.data();
        SendMessageW(toolbar_, TB_SETBUTTONINFOW, button.command, reinterpret_cast<LPARAM>(&info));
    }
}

// Stays empty if the toolbar does not know the command, which the caller can test.
RECT CPreviewToolbar::ButtonRect(int command) const {
    RECT bounds = {};
    SendMessageW(toolbar_, TB_GETRECT, command, reinterpret_cast<LPARAM>(&bounds));
    return bounds;
}

// The controls are children of the toolbar, so their commands reach the frame through it. For a
// child window the menu parameter carries the identifier.
HWND CPreviewToolbar::AddControl(const wchar_t* windowClass, const std::wstring& text, DWORD style, POINT at, SIZE size,
                                 int id) const {
    const HWND control =
        CreateWindowExW(0, windowClass, text.c_str(), WS_CHILD | WS_VISIBLE | style, at.x, at.y, size.cx, size.cy,
                        toolbar_, reinterpret_cast<HMENU>(INT_PTR{id}), ThisModule(), nullptr);
    // A new control would otherwise draw in the system font, unlike the toolbar.
    SendMessageW(control, WM_SETFONT, SendMessageW(toolbar_, WM_GETFONT, 0, 0), FALSE);
    return control;
}

// The group starts at the zoom list's right edge, given as `left`, and everything in it is placed
// relative to that.
void CPreviewToolbar::AddColorToolControls(int left) const {
    // Left to itself the bar is only as high as its buttons.
    SetWindowLongW(toolbar_, GWL_STYLE, GetWindowLongW(toolbar_, GWL_STYLE) | CCS_NORESIZE);
    // Only the height matters here. The frame sets the width in its layout and reads the height
    // back from the window.
    MoveWindow(toolbar_, 0, 0, 0, kHeightWithColorTool, FALSE);
    AddControl(WC_BUTTONW, LocalizedText(PreviewText::ColorToolGroup, L"Specialty ink options"), BS_GROUPBOX,
               {left + 10, -3}, {520, 42}, kNoId);
    AddControl(WC_STATICW, LocalizedText(PreviewText::ColorToolNote, kEnglishColorToolNote), SS_LEFT, {left + 15, 11},
               {420, 27}, kNoId);
    // Carries a menu command as its identifier, so a click arrives at the frame like any other
    // command.
    AddControl(WC_BUTTONW, LocalizedText(PreviewText::ColorToolButton, L"Cancel >>"), BS_PUSHBUTTON, {left + 440, 10},
               {70, 23}, IDM_COLOR_UTILITY);
}

// One entry for each place in the menu, in the same order. The menu's own text serves where the
// string module has none.
void CPreviewToolbar::FillZoomList(HMENU zoomMenu) const {
    for (int place = 0; place < GetMenuItemCount(zoomMenu); ++place) {
        const std::wstring text =
            LocalizedText(PreviewText::FirstZoomEntry + place, MenuItemText(zoomMenu, place, true));
        SendMessageW(zoomList_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
}

void CPreviewToolbar::EnableButton(int command, bool enable) const {
    SendMessageW(toolbar_, TB_ENABLEBUTTON, command, enable);
}

// The first entry stands for IDM_ZOOM_1000, and the entry at index 4 for the command four above
// it, which is 100 percent.
int CPreviewToolbar::ChosenZoomCommand() const {
    return IDM_ZOOM_1000 + static_cast<int>(SendMessageW(zoomList_, CB_GETCURSEL, 0, 0));
}

void CPreviewToolbar::ShowZoomCommand(int command) const {
    SendMessageW(zoomList_, CB_SETCURSEL, command - IDM_ZOOM_1000, 0);
}

std::wstring CPreviewToolbar::TooltipOf(UINT_PTR command) {
    for (const Button& button : kButtons) {
        if (button.command && static_cast<UINT_PTR>(button.command) == command)
            return LocalizedText(button.text);
    }
    return {};
}
