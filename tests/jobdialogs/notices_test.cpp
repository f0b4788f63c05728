// The manual-duplex instructions and the job-storage notice.

#include "common/html_help.h"
#include "common/registry.h"
#include "tests/jobdialogs/dialogs.h"

namespace {

struct Storing : Dialogs {
    Storing() {
        CopyText(request.UserName, L"ada");
        CopyText(request.JobName, L"Report");
        CopyText(request.Lines[2], L"Shelf A & B");
        CopyText(request.SettingsKey, L"Storage");
        CopyText(request.HelpFilePath, L"orvo.chm");
    }

    void Show(const std::function<void(Window)>& script) {
        DialogUser user(script);
        const UniqueHandle thread(dialogs.VJobStorageDialog(&request));
        REQUIRE(WaitForSingleObject(thread.get(), INFINITE) == WAIT_OBJECT_0);
        user.Finish();
    }

    static Bytes Flag() {
        const UniqueKey key = OpenKey(HKEY_CURRENT_USER, L"Software\\Korvane\\Storage", KEY_READ);
        return ReadValue(key.get(), L"ShowJobStorageDlg").value_or(Bytes());
    }

    JobStorageRequest request = {};
};

std::wstring askedHelp;

HWND WINAPI RecordHelp(HWND window, LPCWSTR file, UINT command, DWORD_PTR data) {
    const auto* ids = reinterpret_cast<const DWORD*>(data);
    askedHelp = Format(L"%d %s %u %u %u %u", GetDlgCtrlID(window), file, command, ids[0], ids[1], ids[2]);
    return nullptr;
}

}  // namespace

TEST_CASE_FIXTURE(Dialogs, "the duplex instructions go through the host only from Windows 6 on and when asked to") {
    const struct {
        WindowsVersion version;
        BOOL modal, useHost, onCallersThread;
        Texts served;
    } kCases[] = {
        {kWindowsVista, TRUE, TRUE, FALSE, {L"EvtDlgAsyncUIEntryPointManualDuplexModal: Cancel"}},
        {kWindowsVista, FALSE, TRUE, FALSE, {L"EvtDlgAsyncUIEntryPointManualDuplexModeless: Cancel"}},
        {kWindowsVista, TRUE, FALSE, TRUE, {}},
        {kWindowsXp, TRUE, TRUE, TRUE, {}},
        {kWindowsXp, FALSE, TRUE, FALSE, {}},
    };
    for (const auto& row : kCases) {
        const auto version = PretendWindowsVersion(row.version);
        AsyncUIHost host;
        DWORD thread = 0;
        Texts texts;
        bool hasPicture = false;
        DialogUser user([&](Window dialog) {
            thread = GetCurrentThreadId();
            texts = {dialog[IDC_STEP3_TEXT].Text(), dialog[IDOK].Text()};
            hasPicture = ShowsAPicture(dialog[IDC_STEP2_PICTURE]);
            dialog[IDOK].Click();
        });
        ManualDuplexRequest request = TurnOverInstructions(printer);
        request.Modal = row.modal;
        dialogs.VDisplayDialog(&request, row.useHost);
        request = {};
        user.Finish();

        const auto insert =
            L"Insert the stack into the IN tray with the top of the pages toward the device, as shown."s;
        CHECK(texts == (row.modal ? Texts{insert, L"C&ontinue"}
                                  : Texts{insert + L"\nPress the Go or Select button to continue printing.", L"&OK"}));
        CHECK(hasPicture);
        CHECK((thread == GetCurrentThreadId()) == !!row.onCallersThread);
        CHECK(host.Served() == row.served);
    }
}

TEST_CASE_FIXTURE(Dialogs, "without their modules the duplex instructions are English, also when mirrored") {
    const auto egyptian = PretendUiLanguage(3073);
    ManualDuplexRequest request = TurnOverInstructions(printer);
    std::ranges::fill(request.StringModulePath, L'x');
    std::ranges::fill(request.BitmapModulePath, L'x');
    request.PrinterShowsInstructions = TRUE;
    DialogUser user([](Window dialog) {
        CHECK(dialog.IsMirrored());
        CHECK(dialog.Text() == L"Print on Both Sides Instructions");
        CHECK(dialog[IDC_DUPLEX_INTRODUCTION].Text().starts_with(L"After the even-numbered pages"));
        CHECK(dialog[IDC_STEP3_TEXT].Text().starts_with(L"If printing does not automatically continue"));
        CHECK_FALSE(ShowsAPicture(dialog[IDC_STEP1_PICTURE]));
    });
    dialogs.VDisplayDialog(&request, FALSE);
    user.Finish();
}

TEST_CASE_FIXTURE(Storing, "the storage notice names the job, offers help, and stores its check box only on OK") {
    const auto help = STANDIN_OVERRIDE(GetProcAddress, [](auto next, HMODULE module, LPCSTR name) {
        const bool isHelp = !IS_INTRESOURCE(name) && name == "HtmlHelpW"sv;
        return isHelp ? reinterpret_cast<FARPROC>(reinterpret_cast<void*>(RecordHelp)) : next(module, name);
    });
    request.NumberedJob = 1;
    Show([](Window notice) {
        CHECK(Texts{notice[IDC_USER_NAME].Text(), notice[IDC_JOB_NAME].Text(), notice[IDC_STORAGE_LINE3].Text()} ==
              Texts{L"ada", L"Report", L"Shelf A & B"});
        notice[IDC_STORAGE_HELP].Click();
        notice[IDC_STORAGE_DONT_SHOW].Click();
        notice.Close();
    });
    CHECK(askedHelp == Format(L"1020 orvo.chm %u 1020 15220 0", HH_TP_HELP_WM_HELP));
    CHECK(Flag().empty());

    request.NumberedJobOn = 1;
    std::ranges::fill(request.JobName, L'x');
    Show([](Window notice) {
        CHECK(notice[IDC_JOB_NAME].Text() == std::wstring(16, L'x') + L"(1-99)");
        notice[IDC_STORAGE_DONT_SHOW].Click();
        notice[IDOK].Click();
    });
    CHECK(Flag() == Bytes{0});

    DialogUser user([](Window notice) { notice[IDOK].Click(); });
    CHECK(Enter("JobStorage", BytesOf(request)) == L"Cancel");
    user.Finish();
    CHECK(Flag() == Bytes{1});
}

TEST_CASE_FIXTURE(Storing, "the storage notice stays on the desktop and outlives its caller's hold on the module") {
    const int right = GetSystemMetrics(SM_CXSCREEN);
    const UniqueWindow corner(
        CreateWindowW(L"STATIC", L"", WS_POPUP, right - 50, 0, 50, 50, nullptr, nullptr, nullptr, nullptr));
    const auto foreground = STANDIN_OVERRIDE(GetForegroundWindow, [&](auto) { return corner.get(); });
    Show([&](Window notice) {
        CHECK((AreaOf(notice).right == right && AreaOf(notice).top == 0));
        dialogs.module.reset();
        notice[IDOK].Click();
    });
    CHECK(Flag() == Bytes{1});
    CHECK_FALSE(GetModuleHandleW(kJobDialogsModule));
}
