// The job warnings, and the flags that their answers leave in the user's hive.

#include "common/account.h"
#include "common/registry.h"
#include "common/user_settings.h"
#include "tests/jobdialogs/dialogs.h"

namespace {

constexpr int kCloseBox = 0;

// "key:value=byte" for each value, and the bare path of each key that is empty.
void ListFlags(HKEY key, const std::wstring& path, Texts& flags) {
    const size_t before = flags.size();
    wchar_t name[MAX_PATH];
    for (DWORD index = 0, size = MAX_PATH;
         RegEnumValueW(key, index, name, &size, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
         ++index, size = MAX_PATH)
        flags.push_back(Format(L"%s:%s=%u", path.c_str(), name, ReadValue(key, name)->at(0)));
    for (DWORD index = 0; RegEnumKeyW(key, index, name, MAX_PATH) == ERROR_SUCCESS; ++index)
        ListFlags(OpenKey(key, name, KEY_READ).get(), path + L'/' + name, flags);
    if (flags.size() == before)
        flags.push_back(path);
}

struct Warning : Dialogs {
    Warning() {
        REQUIRE(GetUserNameText(request.UserName, std::size(request.UserName)) == kSuccess);
        root = AccountSidText(request.UserName) + L"\\Software\\Korvane\\" + FindOrCreateUserGuid(printer.Handle());
        CopyText(request.PrinterName, printer.Name());
        CopyText(request.StringModulePath, strings);
        CopyText(request.MessageText, L"The paper in the tray is not the one that the job asks for.");
        CopyText(request.FlagItems, L"A12,B7");
        request.MessageId = 30510;
        request.Modal = request.ShowCheckBox = 1;
        request.OkTextId = 849;
        request.CancelTextId = 30511;
        request.ExtraButtonId = 30512;
    }

    // Sorted, with P for the printer's name and U for the user's. The flags are deleted.
    Texts TakeFlags() const {
        Texts flags;
        if (const UniqueKey key = OpenKey(HKEY_USERS, root, KEY_READ))
            ListFlags(key.get(), L"", flags);
        DeleteRegistryTree(HKEY_USERS, root);
        for (std::wstring& flag : flags) {
            if (flag.starts_with(L"/"s + printer.Name()))
                flag.replace(1, std::wcslen(printer.Name()), L"P");
            if (const size_t user = flag.find(L":"s + request.UserName); user != flag.npos)
                flag.replace(user + 1, std::wcslen(request.UserName), L"U");
        }
        std::ranges::sort(flags);
        return flags;
    }

    int Show(const std::function<void(Window)>& script) const {
        DialogUser user(script);
        const int answer = dialogs.IShowWarningDialog(printer.Handle(), &request);
        user.Finish();
        return answer;
    }

    int Answer(int button, bool tick) const {
        return Show([=](Window warning) {
            if (tick)
                warning[IDC_WARNING_DONT_SHOW].Click();
            button == kCloseBox ? warning.Close() : warning[button].Click();
        });
    }

    JobUIRequest request = {};
    std::wstring root;
};

const std::wstring kShown = L"/P/ShowPopUp:Values=1";

}  // namespace

TEST_CASE_FIXTURE(Warning, "each answer to a warning leaves its own flags") {
    const auto windowsXp = PretendWindowsVersion(kWindowsXp);
    const struct {
        const wchar_t* items;
        int button;
        bool tick;
        Texts flags;
    } kCases[] = {
        {L"A12,B7",
         IDOK,
         true,
         {L"/P/30510:U=0", L"/P/CHECK/30510/A12:Values=0", L"/P/CHECK/30510/B7:Values=0", kShown}},
        {L"", IDOK, true, {L"/P/30510:U=0", L"/P/CHECK/30510/TEMP:Values=0", kShown}},
        {L"", IDOK, false, {L"/P/ACK/30510", kShown}},
        {L",a\\b,1234567890123456,123456789012345,", IDOK, false, {L"/P/ACK/30510/123456789012345:Values=0", kShown}},
        {L"A12", kCloseBox, true, {kShown}},
        {L"A12", IDCANCEL, true, {}},
        {L"A12", IDC_WARNING_EXTRA, true, {}},
        {L"A12", IDC_POSTCARD_OK, true, {L"/HagakiMedia:U=2"}},
        {L"A12", IDC_POSTCARD_OK, false, {}},
    };
    for (const auto& row : kCases) {
        CopyText(request.FlagItems, row.items);
        CopyText(request.MessageType, row.button == IDC_POSTCARD_OK ? L"HagakiPrinting" : L"");
        CHECK(Answer(row.button, row.tick) == (row.button == kCloseBox ? IDCANCEL : row.button));
        CHECK(TakeFlags() == row.flags);
    }

    CopyText(request.MessageType, L"");
    CopyText(request.UserName, L"nobody of that name");
    CHECK(Answer(IDOK, true) == IDOK);
    CHECK(TakeFlags().empty());
}

TEST_CASE_FIXTURE(Warning, "where the system knows no account named Everyone, its flags go to the hive of all users") {
    const auto windowsXp = PretendWindowsVersion(kWindowsXp);
    const auto unknown = STANDIN_OVERRIDE(LookupAccountNameW, [](auto, auto...) -> BOOL {
        SetLastError(ERROR_NONE_MAPPED);
        return FALSE;
    });
    root = L"S-1-1-0\\Software\\Korvane\\" + FindOrCreateUserGuid(printer.Handle());
    CopyText(request.FlagItems, L"");
    for (const wchar_t* name : {L"Everyone", L"everyone"}) {
        CopyText(request.UserName, name);
        CHECK(Answer(IDOK, false) == IDOK);
        CHECK(TakeFlags() == (name == L"Everyone"sv ? Texts{L"/P/ACK/30510", kShown} : Texts{}));
    }
}

TEST_CASE_FIXTURE(Warning, "through the host only OK is a positive answer") {
    AsyncUIHost host;
    for (const int button : {IDOK, IDCANCEL, IDC_WARNING_EXTRA, kCloseBox})
        CHECK(Answer(button, false) == (button == IDOK));
    CHECK(dialogs.IShowWarningDialog(nullptr, &request) == 0);
    CHECK(host.Served().size() == 4);
    request.Modal = 2;
    CHECK(Enter("JobUI", BytesOf(request)) == L"none");
}

TEST_CASE_FIXTURE(Warning, "a warning shows only what its record offers, and grows for a long message") {
    const auto windowsXp = PretendWindowsVersion(kWindowsXp);
    const auto hebrew = PretendUiLanguage(1037);
    request.CancelTextId = 0;
    request.PictureControlId = IDC_WARNING_PICTURE;
    request.PictureBitmapId = IDB_WARNING_SIGN;
    Show([](Window warning) {
        CHECK((warning.IsMirrored() && warning.Text() == L"Check the Paper"));
        CHECK((warning[IDOK].IsVisible() && !warning[IDCANCEL].IsVisible() && !warning[IDCANCEL].IsEnabled()));
        CHECK(ShowsAPicture(warning[IDC_WARNING_PICTURE]));
    });

    for (const int button : {IDOK, IDC_POSTCARD_OK}) {
        CopyText(request.MessageType, button == IDOK ? L"" : L"HagakiPrinting");
        std::vector<LONG> measures[2];
        for (const size_t extra : {0, 1}) {
            CopyText(request.MessageText, std::wstring(150 + extra, L'x'));
            Show([&](Window warning) {
                CHECK(warning.IsMirrored() == (button == IDOK));
                const RECT frame = AreaOf(warning);
                const LONG origin = frame.top + 100 * extra;
                measures[extra] = {frame.bottom - origin, AreaOf(warning[IDC_WARNING_MESSAGE]).bottom - origin,
                                   AreaOf(warning[IDC_WARNING_DONT_SHOW]).top - origin,
                                   AreaOf(warning[button]).top - origin, AreaOf(warning[button]).left - frame.left};
            });
        }
        CHECK(measures[0] == measures[1]);
    }
}

TEST_CASE_FIXTURE(Warning, "without its string module a warning shows only the record's texts, cut to 255 characters") {
    const auto windowsXp = PretendWindowsVersion(kWindowsXp);
    CopyText(request.StringModulePath, L"");
    CopyText(request.CheckBoxText, std::wstring(300, L'x'));
    Show([](Window warning) {
        CHECK(warning.Text().empty());
        CHECK(Texts{warning[IDOK].Text(), warning[IDCANCEL].Text(), warning[IDC_WARNING_EXTRA].Text()} == Texts(3));
        CHECK(warning[IDC_WARNING_MESSAGE].Text().starts_with(L"The paper in the tray"));
        CHECK(warning[IDC_WARNING_DONT_SHOW].Text() == std::wstring(255, L'x'));
        warning[IDOK].Click();
    });
}

TEST_CASE_FIXTURE(Warning, "two warnings that are open at once each store their own answer") {
    const auto windowsXp = PretendWindowsVersion(kWindowsXp);
    const UniqueHandle secondEnded(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    const UniqueHandle firstOpen(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    DialogUser user([&](Window warning) {
        if (warning.Text() == printer.Name() + L" : Check the Paper"s) {
            SetEvent(firstOpen.get());
            WaitForSingleObject(secondEnded.get(), INFINITE);
            warning[IDC_WARNING_DONT_SHOW].Click();
        }
        warning[IDOK].Click();
    });
    request.Modal = 0;
    CopyText(request.FlagItems, L"first");
    REQUIRE(dialogs.IShowWarningDialog(printer.Handle(), &request) == 1);
    REQUIRE(WaitForSingleObject(firstOpen.get(), 60000) == WAIT_OBJECT_0);
    request.MessageId = 7;
    CopyText(request.FlagItems, L"second");
    CHECK(dialogs.IShowWarningDialog(printer.Handle(), &request) == 1);
    user.Finish();
    SetEvent(secondEnded.get());
    user.Finish();
    CHECK(TakeFlags() == Texts{L"/P/30510:U=0", L"/P/ACK/7/second:Values=0", L"/P/CHECK/30510/first:Values=0", kShown});
}

TEST_CASE_FIXTURE(Warning, "the host's modeless window stores the answer and closes the channel") {
    request.Modal = 0;
    CopyText(request.WindowTitle, L"Low ink");
    CopyText(request.FlagItems, L"A12");
    const struct {
        std::vector<int> clicks;
        Texts flags;
    } kCases[] = {
        {{IDC_MODELESS_DONT_SHOW, IDC_MODELESS_OK}, {L"/P/CHECK/30510/A12:Values=0", kShown}},
        {{IDC_MODELESS_DONT_SHOW, IDC_MODELESS_DONT_SHOW, IDC_MODELESS_OK}, {L"/P/ACK/30510/A12:Values=0", kShown}},
        {{kCloseBox}, {kShown}},
    };
    for (const auto& row : kCases) {
        std::wstring title;
        const auto user = STANDIN_OVERRIDE(GetMessageW, [&](auto next, auto... arguments) {
            if (const Window window(FindWindowW(L"myWindowClass", nullptr)); window.Handle()) {
                title = window.Text();
                for (const int button : row.clicks)
                    button == kCloseBox ? window.Close() : window[button].Click();
                // Settling has taken the window's own message.
                PostQuitMessage(0);
            }
            return next(arguments...);
        });
        {
            AsyncUIHost host;
            CHECK(dialogs.IShowWarningDialog(printer.Handle(), &request) == 0);
        }
        CHECK(title == printer.Name() + L" : Low ink"s);
        CHECK(TakeFlags() == row.flags);
    }
}
