/*
 * Drives a preview window as its host and its user would, and checks what it answers, shows and
 * starts. Most cases set fields of a PreviewJob, open it with Show and send commands from the
 * callback, then read the title, the status bar or pixels of a screenshot. System calls such as
 * ShowWindow, RealizePalette and ShellExecuteW are replaced where a case needs a certain display,
 * moment or result. The preview's answer can be checked only after the callback, when the window
 * has closed.
 */
#include <commctrl.h>
#include <shlobj.h>

#include "common/string_dll.h"
#include "tests/preview/preview_job.h"
#include "tests/support/test.h"

using standin::PreviewWindow;

namespace {

// The lengths of the first inch on the horizontal and the vertical ruler, by their half-inch ticks.
std::vector<int> InchesOnRulers(PreviewWindow preview) {
    const standin::Picture picture = preview.Screenshot();
    RECT frame, canvas;
    GetWindowRect(preview.Handle(), &frame);
    GetWindowRect(preview.Canvas().Handle(), &canvas);
    const POINT corner = {canvas.left - frame.left, canvas.top - frame.top};
    const int thickness = GetSystemMetrics(SM_CYMENU) + 3;
    // Only those ticks reach this far from the middle.
    const int line = 2 + thickness * 5 / 16;
    constexpr int kToZero = 10, kPastNumber = 8;
    std::vector<int> inches;
    for (const bool vertical : {false, true}) {
        // Each walk starts 8 pixels past the paper's edge, which lies 10 pixels from the canvas
        // corner, and stops at the first black pixel. A tick 48 pixels from the edge gives an inch
        // of 96. If none turns up within 200 pixels the result is 400, which no case expects.
        int half = kPastNumber;
        while (half < 200 && (vertical ? picture.At(corner.x - line, corner.y + kToZero + half)
                                       : picture.At(corner.x + kToZero + half, corner.y - line)) != 0)
            ++half;
        inches.push_back(2 * half);
    }
    return inches;
}

// As the shell hands over a file that was dropped on a window.
HDROP DropOf(const std::wstring& file) {
    // The names follow the header as a list in which a null ends each name and one more null ends
    // the list, hence the 2. GHND fills the block with zeros, so copying the letters alone leaves
    // both in place. Whoever handles the drop frees the block with DragFinish.
    const size_t size = sizeof(DROPFILES) + (file.size() + 2) * sizeof(wchar_t);
    const HGLOBAL memory = GlobalAlloc(GHND, size);
    auto* drop = static_cast<DROPFILES*>(GlobalLock(memory));
    drop->pFiles = sizeof(DROPFILES);
    drop->fWide = TRUE;
    file.copy(reinterpret_cast<wchar_t*>(drop + 1), file.size());
    GlobalUnlock(memory);
    return static_cast<HDROP>(memory);
}

}  // namespace

TEST_CASE("only Print answers yes, and no end leaves a message to quit behind") {
    for (const int command : {IDM_PRINT, IDM_CANCEL_PRINTING, IDM_EXIT, 0}) {
        const BYTE answer = PreviewJob("P").Show([&](PreviewWindow preview) {
            CHECK(preview.Text() == L"Korvane Orvo 400 - Report");
            command ? preview.Command(command) : preview.Close();
        });
        CHECK(answer == (command == IDM_PRINT));
        MSG message;
        // A WM_QUIT left in the queue would end the host's own message loop. PM_REMOVE keeps one
        // found here from failing the next round too.
        CHECK(!PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    }
}

TEST_CASE("a request that makes no sense harms nothing") {
    PreviewJob job("P");
    // These are refused without a window, so Call needs nobody to close one. 8001 is just past the
    // limit, as 8000 is accepted below.
    for (const LONG count : {0, -1, 8001}) {
        job.request.SheetCount = count;
        CHECK(job.Call() == 0);
    }
    // Records of a size that no sender writes.
    job.request.SheetCount = 1;
    for (const LONG size : {-1, 1, 64, 4096}) {
        job.request.PageRecordSize = size;
        CHECK(job.Call() == 0);
    }
    job.request.PageRecordSize = sizeof(PreviewPageRecord);

    job.request.SheetCount = 1;
    // Without a page list the window still opens and Print still answers 1. With no string module
    // the title falls back to a built-in text, and the page file is left alone.
    job.request.PageList = nullptr;
    job.request.StringModulePath[0] = L'\0';
    job.WriteMarkedFiles(1);
    standin::WhileOpen([&] { CHECK(job.Call() == 1); },
                       [](standin::Window window) {
                           CHECK(window.Text() == L"qk preview");
                           for (const int command : {IDM_NEXT_PAGE, IDM_ZOOM_WHOLE_PAGE, IDM_SAVE_AS, IDM_PRINT})
                               PostMessageW(window.Handle(), WM_COMMAND, command, 0);
                       });
    CHECK(exists(job.FilePath(1)));

    // 8000 sheets times MAXLONG copies is about 1.7e13, far past 32 bits, and the name fills its
    // array without a terminating null. The title is cut at 255 characters, and the huge sheet
    // brings the zoom down to 1 dpi. The last page is then sought at both the smallest and the
    // largest scale.
    job.request.PageList = job.records.data();
    job.request.SheetCount = 8000;
    job.request.Copies = MAXLONG;
    job.records[0].PhysicalHeight = 1e30f;
    std::ranges::fill(job.request.DocumentName, L'x');
    job.Show([](PreviewWindow preview) {
        CHECK(preview.Text().size() == 255);
        CHECK(preview.Status(1) == L"1 dpi");
        for (const int command : {IDM_LAST_PAGE, IDM_ZOOM_1000, IDM_LAST_PAGE})
            preview.Command(command);
    });
}

TEST_CASE("the sheets arrive while another loop runs the window, as when the user holds its menu open") {
    bool hadSheets = false;
    // The frame is shown just after the loader has started.
    const auto modalLoop = STANDIN_OVERRIDE(ShowWindow, [&](auto next, HWND window, int show) {
        const standin::Window frame(window);
        wchar_t className[MAX_PATH] = {};
        GetClassNameW(window, className, MAX_PATH);
        if (std::wstring_view(className).starts_with(L"Preview_")) {
            // This loop runs inside ShowWindow, before the preview gets to its own, and lets
            // messages through until the title holds " - ", which it has once the sheets are in.
            for (const DWORD until = GetTickCount() + 5000; !hadSheets && GetTickCount() < until; Sleep(10)) {
                standin::Settle();
                hadSheets = frame.Text().find(L" - ") != std::wstring::npos;
            }
            // Without sheets after five seconds the window is told to close, so that the case
            // fails on hadSheets instead of waiting on.
            if (!hadSheets)
                PostMessageW(window, WM_CLOSE, 0, 0);
        }
        return next(window, show);
    });
    PreviewJob job("PP");
    CHECK(job.Show([](PreviewWindow preview) { CHECK(preview.Status() == L"Page 1 of 2"); }) == 0);
    CHECK(hadSheets);
}

TEST_CASE("the zoom follows the list and the menu") {
    PreviewJob("PPP").Show([](PreviewWindow preview) {
        MoveWindow(preview.Handle(), 0, 0, 500, 600, TRUE);
        CHECK(preview.ZoomList().Chosen() == L"Two Pages");
        // 10% of 96 is 9.6, shown as 9: the resolution is rounded down.
        for (const auto& [entry, dpi] : {std::pair{L"1000%", 960}, {L"100%", 96}, {L"10%", 9}}) {
            preview.ZoomList().Choose(entry);
            CHECK(preview.Status(1) == Format(L"%d dpi", dpi));
        }
        for (const int command : {IDM_ZOOM_PAGE_WIDTH, IDM_ZOOM_WHOLE_PAGE, IDM_ZOOM_TWO_PAGES}) {
            preview.Command(command);
            RECT room;
            GetClientRect(preview.Canvas().Handle(), &room);
            const int bar = GetSystemMetrics(SM_CXHSCROLL);
            const auto [width, height] = PreviewJob::kSheetPixels;
            // Room for a scroll bar is kept free both ways. Rounding goes down twice, to a
            // percentage and then to a resolution: 463 free pixels for a sheet 200 wide give 231%,
            // then 221 dpi, where a single division would give 222. Page width ignores the height,
            // so down repeats across there.
            const int across = (room.right - bar) * 100 / (command == IDM_ZOOM_TWO_PAGES ? 2 * width : width);
            const int down = command == IDM_ZOOM_PAGE_WIDTH ? across : (room.bottom - bar) * 100 / height;
            CHECK(preview.Status(1) == Format(L"%d dpi", std::min(across, down) * 96 / 100));
        }
    });
}

TEST_CASE("buttons, keys and the scroll bar move through the pages") {
    PreviewJob("PPPPPPP").Show([](PreviewWindow preview) {
        MoveWindow(preview.Handle(), 0, 0, 900, 600, TRUE);
        standin::Settle();
        CHECK(!preview.IsButtonEnabled(IDM_PREVIOUS_PAGE));
        preview.Command(IDM_NEXT_PAGE);
        CHECK(preview.Status() == L"Page 3 of 7");
        preview.PressKey(VK_NEXT);
        CHECK(preview.Status() == L"Page 4 of 7");
        preview.PressKey(VK_END);
        // The End key has already reached page 7, so Next must leave the page as it is.
        preview.Command(IDM_NEXT_PAGE);
        CHECK(preview.Status() == L"Page 7 of 7");
        CHECK(!preview.IsButtonEnabled(IDM_LAST_PAGE));
        CHECK(preview.IsButtonEnabled(IDM_FIRST_PAGE));
        preview.Command(IDM_FIRST_PAGE);
        SendMessageW(preview.Canvas().Handle(), WM_VSCROLL, SB_PAGEDOWN, 0);
        CHECK(preview.Status() == L"Page 3 of 7");
    });
}

TEST_CASE("a two-sided job opens at page 1, however its spreads lie") {
    // On the short edge LLLL lies in rows as ". 1" and "2 3", but PPPP as ". 2" and "1 3". Page 1
    // is thus in the first row or the second, and the preview must open and move on by page
    // number, not by place.
    for (const auto& [sheets, booklet] : {std::pair{"LLLL", 0}, {"LLLL", 1}, {"PPPP", 0}}) {
        PreviewJob job(sheets);
        job.BindOnShortEdge();
        job.request.Booklet = booklet;
        job.Show([](PreviewWindow preview) {
            MoveWindow(preview.Handle(), 0, 0, 600, 900, TRUE);
            standin::Settle();
            CHECK(preview.Status() == L"Page 1 of 4");
            preview.PressKey(VK_NEXT);
            CHECK(preview.Status() == L"Page 2 of 4");
        });
    }

    // Close up, only the empty place before the first sheet is in view.
    PreviewJob job("PP");
    job.BindOnLongEdge();
    job.Show([](PreviewWindow preview) {
        preview.Command(IDM_ZOOM_1000);
        CHECK(preview.Status() == L" ");
        preview.Command(IDM_NEXT_PAGE);
        CHECK(preview.Status() == L"Page 1 of 2");
    });
}

TEST_CASE("both rulers measure the paper at the job's resolution") {
    // 100% puts 600 of the job's dots on 96 pixels, so an inch measures resolution * 96 / 600
    // pixels: 48 at 300 and 192 at 1200.
    for (const auto& [resolution, inch] : {std::pair{600, 96}, {300, 48}, {1200, 192}}) {
        PreviewJob job("P");
        job.request.ResolutionX = job.request.ResolutionY = resolution;
        const std::vector<int> expected = {inch, inch};
        job.Show([&](PreviewWindow preview) {
            preview.Command(IDM_ZOOM_100);
            CHECK(InchesOnRulers(preview) == expected);
        });
    }
}

TEST_CASE("the rulers' corner names the unit by its word, without the blank that the paper sizes put before it") {
    PreviewJob("P").Show([](PreviewWindow preview) {
        const standin::Picture picture = preview.Screenshot();
        RECT frame, canvas;
        GetWindowRect(preview.Handle(), &frame);
        GetWindowRect(preview.Canvas().Handle(), &canvas);
        const int thickness = GetSystemMetrics(SM_CYMENU) + 3;
        const POINT corner = {canvas.left - frame.left - thickness - 1, canvas.top - frame.top - thickness - 1};

        const standin::Picture expected(thickness, thickness);
        const RECT square = {0, 0, thickness, thickness};
        FillRect(expected.DC(), &square, GetSysColorBrush(COLOR_MENU));
        SelectObject(expected.DC(), GetStockObject(DEFAULT_GUI_FONT));
        SetBkMode(expected.DC(), TRANSPARENT);
        SetTextColor(expected.DC(), GetSysColor(COLOR_MENUTEXT));
        // A blank in front would move the letters to the right, and the pixels would no longer
        // match.
        TextOutW(expected.DC(), 1, 1, L"inch", 4);
        int inked = 0, differing = 0;
        for (int y = 0; y < thickness; ++y) {
            for (int x = 0; x < thickness; ++x) {
                inked += expected.At(x, y) != GetSysColor(COLOR_MENU);
                differing += picture.At(corner.x + x, corner.y + y) != expected.At(x, y);
            }
        }
        // Two bare squares would match as well, so the text must be seen to have left ink.
        REQUIRE(inked > 0);
        CHECK(differing == 0);
    });
}

TEST_CASE("the frame is mirrored only by a host laid out right to left, and the sheets never") {
    // The language stays Hebrew for both layouts, which shows that it does not mirror the frame by
    // itself.
    const auto hebrew = standin::PretendUiLanguage(MAKELANGID(LANG_HEBREW, SUBLANG_DEFAULT));
    for (const DWORD hostLayout : {DWORD{0}, DWORD{LAYOUT_RTL}}) {
        CAPTURE(hostLayout);
        // Windows take this default when they are created, so it is set before the preview opens.
        // ScopeExit puts it back even if the case is left early, since later cases share the
        // process.
        SetProcessDefaultLayout(hostLayout);
        const ScopeExit restore([] { SetProcessDefaultLayout(0); });
        PreviewJob("P").Show([&](PreviewWindow preview) {
            CHECK(preview.IsMirrored() == (hostLayout == LAYOUT_RTL));
            CHECK(!preview.Canvas().IsMirrored());
            preview.Command(IDM_ZOOM_1000);
            // The sheet's corner, inside the border and the margin, with both scroll bars showing.
            CHECK(preview.Canvas().Screenshot().At(10, 10) == RGB(0, 0, 0));
            preview.Command(IDM_ZOOM_100);
            // InchesOnRulers looks to the left of the canvas and above it on the screen, so this
            // also shows that a mirrored frame keeps its rulers there.
            CHECK(InchesOnRulers(preview) == std::vector{96, 96});
        });
    }
}

TEST_CASE("on a display of 256 colours the palette is realised at every activation after another's change") {
    const auto eightBits = STANDIN_OVERRIDE(GetDeviceCaps, [](auto next, HDC dc, int index) {
        return index == BITSPIXEL ? 8 : index == PLANES ? 1 : next(dc, index);
    });
    // Another window's palette always moves the colours.
    int realized = 0;
    const auto moved = STANDIN_OVERRIDE(RealizePalette, [&](auto next, HDC dc) {
        next(dc);
        ++realized;
        return UINT{1};
    });
    PreviewJob("P").Show([&](PreviewWindow preview) {
        const auto activate = [&] { return SendMessageW(preview.Handle(), WM_QUERYNEWPALETTE, 0, 0); };
        CHECK(activate() == 0);
        // The message carries the window that changed the palette, so the desktop's handle makes
        // it another's change. Three activations show that the first does not use it up.
        SendMessageW(preview.Handle(), WM_PALETTECHANGED, reinterpret_cast<WPARAM>(GetDesktopWindow()), 0);
        for (int activation = 0; activation < 3; ++activation) {
            const int before = realized;
            CHECK(activate() == 1);
            CHECK(realized == before + 1);
        }
    });
}

TEST_CASE("the frame names its buttons, keeps a least size, and prints a file dropped on it") {
    const UniqueModule strings(
        LoadLibraryExW((standin::BuiltDriverFolder() / L"orvostrings.dll").c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE));
    const auto text = [&](DWORD id) {
        wchar_t found[MAX_PATH] = {};
        LoadStringFromDll(strings.get(), id, found, MAX_PATH);
        return std::wstring(found);
    };
    std::vector<std::wstring> printed;
    const auto shell = STANDIN_OVERRIDE(ShellExecuteW, [&](auto, HWND, LPCWSTR verb, LPCWSTR file, auto...) {
        printed.push_back(verb + L" "s + file);
        // A result above 32 means success to callers of ShellExecuteW.
        return reinterpret_cast<HINSTANCE>(33);
    });
    const std::pair<int, DWORD> kTips[] = {
        {IDM_PRINT, 4616},         {IDM_CANCEL_PRINTING, 4361}, {IDM_SAVE_AS, 4362},   {IDM_FIRST_PAGE, 4363},
        {IDM_PREVIOUS_PAGE, 4364}, {IDM_NEXT_PAGE, 4365},       {IDM_LAST_PAGE, 4366}, {IDM_ZOOM_100, 0}};
    for (const BOOL withColorTool : {FALSE, TRUE}) {
        PreviewJob job("P");
        job.request.ColorToolFlag = withColorTool;
        job.Show([&](PreviewWindow preview) {
            for (const auto& [command, id] : kTips) {
                NMTTDISPINFOW tip = {};
                tip.hdr = {nullptr, static_cast<UINT_PTR>(command), TTN_GETDISPINFOW};
                SendMessageW(preview.Handle(), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&tip));
                // The text must arrive in the notice's own buffer. IDM_ZOOM_100 has no tip, so its
                // id of 0 expects an empty one.
                CHECK(tip.szText == (id ? text(id) : L""));
            }
            wchar_t printItem[MAX_PATH] = {};
            GetMenuStringW(GetMenu(preview.Handle()), IDM_PRINT, printItem, MAX_PATH, MF_BYCOMMAND);
            CHECK(printItem == text(4341) + L"Korvane Orvo 400");

            MINMAXINFO sizes = {};
            SendMessageW(preview.Handle(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&sizes));
            CHECK((sizes.ptMinTrackSize.x == 320 && sizes.ptMinTrackSize.y == 240));

            RECT last = {}, list = {};
            // TB_GETRECT takes the button's command. The list is 8 buttons wide, or 4 when the
            // colour tool has its own button in the bar.
            SendMessageW(preview.Toolbar().Handle(), TB_GETRECT, IDM_LAST_PAGE, reinterpret_cast<LPARAM>(&last));
            GetWindowRect(preview.ZoomList().Handle(), &list);
            CHECK(list.right - list.left == (last.right - last.left) * (withColorTool ? 4 : 8));
            CHECK(static_cast<bool>(GetDlgItem(preview.Toolbar().Handle(), IDM_COLOR_UTILITY)) == !!withColorTool);

            // The drop is sent, not posted, so it has been handled before the next line checks
            // that the window is still open.
            SendMessageW(preview.Handle(), WM_DROPFILES, reinterpret_cast<WPARAM>(DropOf(L"C:\\letter.doc")), 0);
            CHECK(IsWindowVisible(preview.Handle()));
        });
    }
    CHECK(printed == std::vector<std::wstring>(2, L"print C:\\letter.doc"));
}

TEST_CASE("the colour utility and the enhancer are looked for beside the driver") {
    const standin::InstalledPrinter printer;
    standin::MessageBoxes boxes;
    std::wstring program, commandLine;
    const auto starts = STANDIN_OVERRIDE(CreateProcessW, [&](auto, LPCWSTR path, LPWSTR line, auto...) {
        program = path;
        commandLine = line;
        // FALSE makes the start fail, so no program runs and there is a failure to report in a
        // message box.
        return FALSE;
    });
    PreviewJob job("P");
    job.request.ColorToolFlag = TRUE;
    CopyText(job.request.ColorToolArgument, L"/job 42");
    CHECK(job.Show([](PreviewWindow preview) {
        preview.Command(IDM_ENHANCE_IMAGES);
        preview.Toolbar()[IDM_COLOR_UTILITY].Click();
    }) == 0);
    CHECK(equivalent(standin::Path(program).parent_path(), printer.DriverFile(L"orvo.ini").parent_path()));
    CHECK(commandLine == L"\"" + program + L"\" /job 42");
    // One from each thread, both before the preview returned.
    CHECK(boxes.All().size() == 2);
}
