/*
 * Shows a job warning as a modal dialog and returns the id of the button that ended it.
 * CWarningDialog picks the template by message type; OnInit then fills in the texts, hides what
 * the request does not offer and makes room for a long message. OnCommand and OnClose record the
 * answer through CMessageFlags before they end the dialog. The templates share this code, so a
 * control may be missing from the one shown.
 */
#include "oemui/doceventdlg/warning_dialog.h"

#include "common/module.h"
#include "common/text.h"
#include "oemui/doceventdlg/dialog_context.h"
#include "oemui/doceventdlg/message_flags.h"
#include "oemui/doceventdlg/records.h"
#include "oemui/doceventdlg/resources/ids.h"

namespace {

constexpr size_t kLongestShortMessage = 150;
constexpr int kGrowthPixels = 100;
constexpr UINT kKeepOrder = SWP_NOZORDER | SWP_NOACTIVATE;

// Changes just the height: a window 200 pixels high becomes 300, while its width and position
// stay.
void MakeTaller(HWND window) {
    if (RECT area; GetWindowRect(window, &area))
        SetWindowPos(window, nullptr, 0, 0, area.right - area.left, area.bottom - area.top + kGrowthPixels,
                     kKeepOrder | SWP_NOMOVE);
}

class CWarningDialog : CDialogContext {
public:
    explicit CWarningDialog(const JobUIRequest& request)
        : CDialogContext(request.StringModulePath), request_(request), flags_(request) {}

    // The postcard template serves both reading directions, whereas the general one has a
    // right-to-left twin.
    INT_PTR Show(HWND owner) {
        if (CompareWide(request_.MessageType, kPostcardMessageType) == 0)
            return RunModal(IDD_POSTCARD_WARNING, IDD_POSTCARD_WARNING, owner);
        return RunModal(IDD_WARNING, IDD_WARNING_RTL, owner);
    }

private:
    void OnMessage() override { Trace(L"##########  Inside IPWarningDlgProc !!!!!!!!!!\n"); }

    void OnInit() override {
        Trace(L"##########  Inside InitDialog !!!!!!!!!!\n");
        SetWindowTextW(Dialog(), Title().c_str());
        SetWindowTextW(Control(IDC_WARNING_MESSAGE), request_.MessageText);
        SetTextFromStringId(Control(IDC_WARNING_DONT_SHOW), {kDontShowAgainText.id, request_.CheckBoxText});
        SetUpButton(IDOK, request_.OkTextId);
        SetUpButton(IDC_POSTCARD_OK, request_.OkTextId);
        SetUpButton(IDCANCEL, request_.CancelTextId);
        SetUpButton(IDC_WARNING_EXTRA, request_.ExtraButtonId);
        Offer(IDC_POSTCARD_FRAME, request_.PictureControlId != 0);
        Offer(IDC_WARNING_DONT_SHOW, request_.ShowCheckBox != 0);
        // A message of 150 characters still counts as short; from 151 on the dialog grows.
        if (std::wcslen(request_.MessageText) > kLongestShortMessage)
            Grow();
    }

    // A request that is not modal gets the printer's name in front, and that longer form is cut to
    // kLongestDialogText.
    std::wstring Title() const {
        const std::wstring title = LoadText({request_.MessageId});
        return IsModal(request_) ? title : (request_.PrinterName + (L" : " + title)).substr(0, kLongestDialogText);
    }

    // A text id of 0 means that the button is not offered.
    void SetUpButton(int id, DWORD textId) const {
        SetTextFromStringId(Control(id), {textId});
        Offer(id, textId != 0);
    }

    // Each template has only some of the controls.
    void Offer(int id, bool isOffered) const {
        if (const HWND control = Control(id)) {
            EnableWindow(control, isOffered);
            ShowWindow(control, isOffered ? SW_SHOW : SW_HIDE);
        }
    }

    void Grow() const {
        MakeTaller(Dialog());
        MakeTaller(Control(IDC_WARNING_MESSAGE));
        // The message gains kGrowthPixels in height, so these controls move down by as much: one
        // at y = 120 goes to 220.
        for (const int id :
             {IDC_POSTCARD_FRAME, IDC_WARNING_DONT_SHOW, IDOK, IDCANCEL, IDC_WARNING_EXTRA, IDC_POSTCARD_OK}) {
            if (const HWND control = Control(id)) {
                const RECT area = GetControlRect(Dialog(), control);
                SetWindowPos(control, nullptr, area.left, area.top + kGrowthPixels, 0, 0, kKeepOrder | SWP_NOSIZE);
            }
        }
    }

    void DrawPictures() override {
        Trace(L"##########  Inside Paint !!!!!!!!!!\n");
        // In the corner of the group box the picture would cover its frame.
        DrawControlPicture(Control(request_.PictureControlId), ThisModule(), request_.PictureBitmapId,
                           request_.PictureControlId == IDC_POSTCARD_FRAME);
    }

    // A click on the check box answers true but leaves the dialog open; ids not named here answer
    // false.
    bool OnCommand(int id) override {
        switch (id) {
        case IDOK: StoreAcceptance(); break;
        case IDC_POSTCARD_OK:
            // Without the tick, OK on the postcard warning stores nothing.
            if (IsChecked(IDC_WARNING_DONT_SHOW))
                flags_.RememberPostcardChoice();
            break;
        case IDCANCEL:
        case IDC_WARNING_EXTRA: break;
        default: return id == IDC_WARNING_DONT_SHOW;
        }
        End(id);
        return true;
    }

    void StoreAcceptance() const {
        if (IsChecked(IDC_WARNING_DONT_SHOW)) {
            flags_.RememberAcknowledgement();
            flags_.WriteCheckKeys();
            flags_.WriteShowPopUpFlag();
        } else {
            flags_.WriteShowPopUpFlag();
            flags_.WriteAckKeys();
        }
    }

    // Unlike the Cancel button, which stores nothing, closing the dialog writes the pop-up flag.
    // The caller gets IDCANCEL either way.
    void OnClose() override {
        Trace(L"##########  Inside WMCLOSE !!!!!!!!!!\n");
        flags_.WriteShowPopUpFlag();
        End(IDCANCEL);
    }

    const JobUIRequest& request_;
    const CMessageFlags flags_;
};

}  // namespace

int ShowWarningDialog(const JobUIRequest& request, HWND owner) {
    return static_cast<int>(CWarningDialog(request).Show(owner));
}
