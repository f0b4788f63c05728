/*
 * Shows a modal notice with the job, its user and the place of storage, and saves whether to show
 * it again. OnInit fills the controls once from the string module and the request, and OnCommand
 * then serves OK and Help. The request is held by reference, so it must outlive Show.
 */
#include "oemui/doceventdlg/job_storage.h"

#include <richedit.h>

#include "common/html_help.h"
#include "common/registry.h"
#include "common/user_settings.h"
#include "oemui/doceventdlg/dialog_context.h"
#include "oemui/doceventdlg/resources/ids.h"

namespace {

constexpr DWORD kHelpTopic = 15220;
constexpr DialogText kTitle = {3064, L"Job Storage Identification"};
constexpr std::pair<int, DialogText> kTexts[] = {
    {IDC_USER_NAME_LABEL, {844, L"User Name:"}},
    {IDC_JOB_NAME_LABEL, {845, L"Job Name:"}},
    {IDC_STORAGE_CAPTION, {3062, L"This print Job will be stored at:"}},
    {IDC_STORAGE_DONT_SHOW, kDontShowAgainText},
    {IDOK, kOkText},
    {IDC_STORAGE_HELP, {797, L"&Help"}},
};

// The flag is a single byte under the current user's hive. With an empty settings key it goes into
// the maker's key itself.
bool WriteShowJobStorageDlgFlag(const std::wstring& settingsKey, BYTE show) {
    const std::wstring path = settingsKey.empty() ? kMakerKey : kMakerKey + (L'\\' + settingsKey);
    const UniqueKey key = CreateKey(HKEY_CURRENT_USER, path, KEY_ALL_ACCESS);
    return key && WriteValue(key.get(), L"ShowJobStorageDlg", REG_BINARY, BytesOf(show));
}

// Where a length starts that is centred between two edges, as far as the desktop allows.
LONG CentredStart(LONG from, LONG to, LONG length, LONG desktopEnd) {
    // For a window from 100 to 500 and a length of 200 the start is 200. For one from 900 to 1100
    // on a desktop of 1024 it is 900, held back to 824. The limit of 0 is applied last, so a
    // dialog larger than the desktop still shows its top left corner.
    return std::max(0L, std::min(from + (to - from) / 2 - length / 2, desktopEnd - length));
}

void CentreOnForegroundWindow(HWND dialog) {
    RECT desktop = {}, own = {}, foreground;
    GetWindowRect(GetDesktopWindow(), &desktop);
    GetWindowRect(dialog, &own);
    // There may be no foreground window, and then the desktop's rectangle takes its place.
    if (!GetWindowRect(GetForegroundWindow(), &foreground))
        foreground = desktop;
    SetWindowPos(dialog, HWND_TOP, CentredStart(foreground.left, foreground.right, own.right - own.left, desktop.right),
                 CentredStart(foreground.top, foreground.bottom, own.bottom - own.top, desktop.bottom), 0, 0,
                 SWP_SHOWWINDOW | SWP_NOSIZE);
}

class CJobStorageNotice : CDialogContext {
public:
    explicit CJobStorageNotice(const JobStorageRequest& request)
        : CDialogContext(request.StringModulePath), request_(request) {}

    void Show() { RunModal(IDD_JOB_STORAGE, IDD_JOB_STORAGE_RTL, nullptr); }

private:
    void OnInit() override {
        StyleFields();
        SetTextFromStringId(Dialog(), kTitle);
        for (const auto& [control, text] : kTexts)
            SetTextFromStringId(Control(control), text);
        // The ids are counted up from IDC_STORAGE_LINE1, so the line controls need consecutive ids
        // in the order of Lines.
        for (int control = IDC_STORAGE_LINE1; const wchar_t* line : request_.Lines)
            SetWindowTextW(Control(control++), line);
        // Both fields must be exactly 1. A job named "Report" is then shown as "Report(1-99)".
        const bool isNumbered = request_.NumberedJob == 1 && request_.NumberedJobOn == 1;
        SetWindowTextW(Control(IDC_JOB_NAME), (request_.JobName + std::wstring(isNumbered ? L"(1-99)" : L"")).c_str());
        SetWindowTextW(Control(IDC_USER_NAME), request_.UserName);
        CentreOnForegroundWindow(Dialog());
    }

    void StyleFields() {
        // The bold font is derived from the one the user name field already has. If that cannot be
        // read, the fields keep their font. The new one is a member because WM_SETFONT does not
        // copy it, and it must last as long as the controls use it.
        const auto font = reinterpret_cast<HFONT>(SendMessageW(Control(IDC_USER_NAME), WM_GETFONT, 0, 0));
        if (LOGFONTW description; GetObjectW(font, sizeof description, &description)) {
            description.lfWeight = FW_BOLD;
            boldFont_.reset(CreateFontIndirectW(&description));
        }
        for (const int field : {IDC_USER_NAME, IDC_JOB_NAME, IDC_STORAGE_CAPTION}) {
            SendMessageW(Control(field), EM_SETBKGNDCOLOR, 0, GetSysColor(COLOR_BTNFACE));
            if (boldFont_)
                SendMessageW(Control(field), WM_SETFONT, reinterpret_cast<WPARAM>(boldFont_.get()), FALSE);
        }
    }

    bool OnCommand(int id) override {
        if (id == IDOK) {
            // The byte is the opposite of the check box: 0 when it is ticked, 1 when it is not. It
            // is written on each OK, so clearing the tick is saved too.
            WriteShowJobStorageDlgFlag(request_.SettingsKey, !IsChecked(IDC_STORAGE_DONT_SHOW));
            End(IDOK);
        } else if (id == IDC_STORAGE_HELP) {
            static constexpr DWORD kTopics[] = {IDC_STORAGE_HELP, kHelpTopic, 0, 0};
            ShowHtmlHelp(Control(id), request_.HelpFilePath, HH_TP_HELP_WM_HELP, reinterpret_cast<DWORD_PTR>(kTopics));
        }
        // Esc arrives as IDCANCEL, which is not claimed here, so it does not close the notice.
        return id == IDOK || id == IDC_STORAGE_HELP;
    }

    // Closing the window this way leaves the saved flag as it was, even with the box ticked.
    void OnClose() override { End(IDOK); }

    const JobStorageRequest& request_;
    UniqueFont boldFont_;
};

}  // namespace

void ShowJobStorageNotice(const JobStorageRequest& request) {
    CJobStorageNotice(request).Show();
}
