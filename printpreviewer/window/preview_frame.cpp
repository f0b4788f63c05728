/*
 * Turns the messages of the preview's top window into calls on the toolbar, the status bar and the
 * canvas, and lays those children out. The children are created first, then sized together,
 * because the canvas gets the room that the two bars leave. The document comes later: the loader's
 * thread stores its address and posts a message, and the window's thread then hands it to the
 * canvas, the title and the menu. Zoom commands from the menu and from the toolbar's list meet in
 * zoomCommand_, which also selects the row of the zoom table. Saving and the enhancement thread
 * share lock_.
 */
#include "printpreviewer/window/preview_frame.h"

#include "common/module.h"
#include "common/system_info.h"
#include "printpreviewer/drawing/sheet_saving.h"
#include "printpreviewer/preview_texts.h"
#include "printpreviewer/resources/ids.h"
#include "printpreviewer/window/outside_tools.h"
#include "printpreviewer/window/preview_menu.h"

namespace {

constexpr POINT kSmallestFrame = {320, 240};
constexpr size_t kTitleSize = 256;
// More pages than any job has.
constexpr int kToTheEnd = 1 << 30;
constexpr SIZE_T kEnhancementStack = 4096;
constexpr UINT kDocumentOfferedMessage = WM_APP;

// The last three rows of kZooms leave percent at 0, as their modes carry no percentage.
struct Zoom {
    ZoomMode mode;
    int percent = 0;
};

// By command, from IDM_ZOOM_1000.
constexpr Zoom kZooms[] = {
    {ZoomMode::Percent, 1000}, {ZoomMode::Percent, 500}, {ZoomMode::Percent, 250}, {ZoomMode::Percent, 125},
    {ZoomMode::Percent, 100},  {ZoomMode::Percent, 50},  {ZoomMode::Percent, 25},  {ZoomMode::Percent, 10},
    {ZoomMode::PageWidth},     {ZoomMode::WholePage},    {ZoomMode::TwoPages},
};

// Guards the index into kZooms. The identifiers must run without gaps in the table's order, eleven
// of them for its eleven rows.
bool IsZoomCommand(int command) {
    return command >= IDM_ZOOM_1000 && command <= IDM_ZOOM_TWO_PAGES;
}

// The outer height, borders included. The zeroed rectangle makes it 0 if the call fails.
int HeightOf(HWND window) {
    RECT bounds = {};
    GetWindowRect(window, &bounds);
    return bounds.bottom - bounds.top;
}

bool IsMirrored(HWND window) {
    return GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_LAYOUTRTL;
}

}  // namespace

// Until a document is attached, the rulers take their unit from the language: inches for US
// English, centimetres for all others.
CPreviewFrame::CPreviewFrame(const PrintPreviewRequest& request)
    : printerName_(request.PrinterName),
      withColorTool_(request.ColorToolFlag),
      colorToolArgument_(request.ColorToolArgument),
      zoomCommand_(IDM_ZOOM_TWO_PAGES),
      rulersInInches_(GetUiLanguage() == MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US)) {}

// The threads hold a bare pointer to this object and use its lock_ and document_, so they must end
// before the members go. An entry is empty where CreateThread failed.
CPreviewFrame::~CPreviewFrame() {
    for (const UniqueHandle& thread : enhancementThreads_) {
        if (thread)
            WaitForSingleObject(thread.get(), INFINITE);
    }
}

// A key or command that no handler claims leaves the switch and goes to the base class, and so to
// DefWindowProcW.
LRESULT CPreviewFrame::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    // With -1 Windows destroys the window again and CreateWindowExW returns null.
    case WM_CREATE: return OnCreate() ? 0 : -1;
    case WM_SIZE:
        // A minimized frame reports a width of 0, from which OnSize would compute negative edges
        // such as 0 - 60.
        if (wParam != SIZE_MINIMIZED)
            OnSize(LOWORD(lParam));
        return 0;
    case WM_ERASEBKGND: {
        // A themed toolbar lets this show through.
        const RECT client = ClientRect();
        return FillRect(reinterpret_cast<HDC>(wParam), &client, GetSysColorBrush(COLOR_BTNFACE));
    }
    case WM_PAINT: {
        // Marks the area as painted, or WM_PAINT would keep coming. PaintRulers draws through a
        // device context of its own.
        const ScopedPaint paint(window);
        PaintRulers();
        return 0;
    }
    case kViewMovedMessage: PaintRulers(); return 0;
    case kPageChangedMessage: UpdateNavigationButtons(); return 0;
    case kDocumentOfferedMessage:
        // Taking the pointer and clearing it is one step, so an offer is attached once even if the
        // message comes twice.
        if (const CPreviewDocument* document = offeredDocument_.exchange(nullptr))
            AttachPreviewDocument(*document);
        return 0;
    // Windows sends this to a parent before it destroys the children, so a canvas that was created
    // still has its handle here.
    case WM_DESTROY:
        // A frame that could not be completed has no loop to end.
        if (canvas_.Handle())
            PostQuitMessage(0);
        return 0;
    case WM_GETMINMAXINFO: reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = kSmallestFrame; return 0;
    // The check mark is set when the menu opens, so choosing a zoom need not touch the menu.
    case WM_ENTERMENULOOP: CheckZoomItem(GetMenu(window), zoomCommand_); return 0;
    case WM_ENTERSIZEMOVE: canvas_.EnterSizeMove(); return 0;
    case WM_EXITSIZEMOVE: canvas_.ExitSizeMove(); return 0;
    case WM_NOTIFY: OnNotify(*reinterpret_cast<NMHDR*>(lParam)); return 0;
    case WM_DROPFILES: OnDropFiles(reinterpret_cast<HDROP>(wParam)); return 0;
    // Windows sends the palette messages to top-level windows, but the palette belongs to the
    // canvas, so they are passed on.
    case WM_QUERYNEWPALETTE: return SendMessageW(canvas_.Handle(), message, wParam, lParam);
    case WM_PALETTECHANGED:
        return reinterpret_cast<HWND>(wParam) == window ? 0 : SendMessageW(canvas_.Handle(), message, wParam, lParam);
    case WM_KEYUP:
        if (OnKeyUp(wParam))
            return 0;
        break;
    case WM_COMMAND:
        if (OnPreviewCommand(LOWORD(wParam), HIWORD(wParam)))
            return 0;
        break;
    }
    return CPreviewWindowBase::WindowProc(window, message, wParam, lParam);
}

bool CPreviewFrame::OnCreate() {
    // A copy for the loader's thread, because the base class sets its own handle to null on
    // WM_NCDESTROY.
    offersTo_ = Handle();
    const HICON icon = LoadIconW(ThisModule(), MakeIntResource(IDI_PREVIEW));
    SendMessageW(Handle(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
    toolbar_.CreatePreviewToolbar(Handle(), ZoomMenuOf(GetMenu(Handle())), zoomCommand_, withColorTool_);
    statusBar_ =
        CreateStatusWindowW(WS_CHILD | WS_VISIBLE | CCS_BOTTOM | SBARS_SIZEGRIP, L"", Handle(), IDC_STATUS_BAR);
    canvas_.SetStatusBar(statusBar_);
    if (!canvas_.Create(WS_EX_CLIENTEDGE, L"Canvas", L"Canvas", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, CreateCanvasParent(),
                        nullptr))
        return false;
    // The canvas was created without a size. The layout needs all the children, so it comes last.
    OnSize(ClientRect().right);
    DragAcceptFiles(Handle(), TRUE);
    return true;
}

// A host laid out right to left mirrors the frame. The canvas must not be mirrored, and directly in a
// mirrored parent its scroll bar can end up outside it.
HWND CPreviewFrame::CreateCanvasParent() {
    if (!IsMirrored(Handle()))
        return Handle();
    const HWND holder =
        canvasHolder_.Create(0, L"Canvas", L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 0, 0, Handle(), nullptr);
    // The holder inherits mirroring from the frame. The style must be off before the canvas is
    // created, or the canvas would inherit it in turn. If the holder could not be created, the
    // canvas has no parent and fails too, and OnCreate gives up.
    SetWindowLongW(holder, GWL_EXSTYLE, GetWindowLongW(holder, GWL_EXSTYLE) & ~WS_EX_LAYOUTRTL);
    return holder;
}

// The order counts: ComputeViewRects reads the heights that the toolbar and the status bar have by
// then.
void CPreviewFrame::OnSize(int width) {
    MoveWindow(toolbar_.Handle(), 0, 0, width, HeightOf(toolbar_.Handle()), TRUE);
    // At a width of 800 the parts end at 370, 740 and 780, and the last 20 pixels stay free at the
    // size grip.
    const int partEdges[] = {(width - 60) / 2, width - 60, width - 20};
    SendMessageW(statusBar_, SB_SETPARTS, std::size(partEdges), reinterpret_cast<LPARAM>(partEdges));
    MoveWindow(statusBar_, 0, ClientRect().bottom - HeightOf(statusBar_), width, HeightOf(statusBar_), TRUE);
    const auto [left, top, right, bottom] = ComputeViewRects().canvas;
    const HWND holder = canvasHolder_.Handle();
    // In a mirrored frame x counts from the right edge. With a width of 800 and a canvas that is
    // to end at 799, the holder goes to x = 1, and the canvas fills it from 0, 0.
    if (holder)
        MoveWindow(holder, width - right, top, right - left, bottom - top, TRUE);
    MoveWindow(canvas_.Handle(), holder ? 0 : left, holder ? 0 : top, right - left, bottom - top, TRUE);
}

// Both rulers start in the same corner, and the square where they overlap holds the unit's name.
// With a menu height of 20 they are 23 thick, and the canvas starts 24 pixels in from the left and
// from the toolbar.
CPreviewFrame::ViewRects CPreviewFrame::ComputeViewRects() const {
    const auto [left, clientTop, right, clientBottom] = ClientRect();
    const LONG top = clientTop + HeightOf(toolbar_.Handle());
    const LONG bottom = clientBottom - HeightOf(statusBar_);
    const int thickness = GetSystemMetrics(SM_CYMENU) + 3;
    return {{left, top, right, top + thickness},
            {left, top, left + thickness, bottom},
            {left + thickness + 1, top + thickness + 1, right - 1, bottom - 1}};
}

void CPreviewFrame::PaintRulers() const {
    const ViewRects rects = ComputeViewRects();
    RulerView view = canvas_.GetRulerView();
    // The zero point is relative to the canvas's client area. The canvas's place and its sunken
    // edge are added to get a point in the frame.
    view.zero.x += rects.canvas.left + GetSystemMetrics(SM_CXEDGE);
    view.zero.y += rects.canvas.top + GetSystemMetrics(SM_CYEDGE);
    const WindowDC dc(Handle());
    // Turns mirroring off for this context, as the rectangles are given as seen, from the left.
    SetLayout(dc.get(), 0);
    DrawRulers(dc.get(), rects.verticalRuler, rects.horizontalRuler, view, rulersInInches_);
}

// Posted: the window's thread may already be waiting for the loader to end.
void CPreviewFrame::OfferPreviewDocument(const CPreviewDocument& document) {
    // Stored before the message is posted, or the window's thread could handle the message and
    // find nothing.
    offeredDocument_ = &document;
    PostMessageW(offersTo_, kDocumentOfferedMessage, 0, 0);
}

void CPreviewFrame::AttachPreviewDocument(const CPreviewDocument& document) {
    document_ = &document;
    rulersInInches_ = true;
    zoomCommand_ = IDM_ZOOM_TWO_PAGES;
    toolbar_.ShowZoomCommand(zoomCommand_);
    canvas_.ShowDocument(document);

    wchar_t title[kTitleSize];
    CopyText(title, document.Info().printerName + L" - " + document.Info().documentName);
    SetWindowTextW(Handle(), title);
    LocalizeMenu(GetMenu(Handle()), document.Info().printerName);
    // Changed texts in the menu bar itself do not show until it is drawn again.
    DrawMenuBar(Handle());
}

// First and previous are possible together, and so are next and last, so testing one step each way
// is enough.
void CPreviewFrame::UpdateNavigationButtons() const {
    for (const int command : {IDM_FIRST_PAGE, IDM_PREVIOUS_PAGE})
        toolbar_.EnableButton(command, canvas_.CanMovePage(-1));
    for (const int command : {IDM_NEXT_PAGE, IDM_LAST_PAGE})
        toolbar_.EnableButton(command, canvas_.CanMovePage(+1));
}

// Home and End ask for a move of 2^30 pages and count on MovePage to stop at the first or last
// one.
bool CPreviewFrame::OnKeyUp(WPARAM key) {
    constexpr std::pair<WPARAM, int> kMoves[] = {
        {VK_PRIOR, -1}, {VK_NEXT, +1}, {VK_HOME, -kToTheEnd}, {VK_END, +kToTheEnd}};
    for (const auto& [movingKey, delta] : kMoves) {
        if (key == movingKey) {
            canvas_.MovePage(delta);
            return true;
        }
    }
    return false;
}

void CPreviewFrame::OnNotify(NMHDR& notification) const {
    if (notification.code == TTN_GETDISPINFOW)
        CopyText(reinterpret_cast<NMTTDISPINFOW&>(notification).szText,
                 CPreviewToolbar::TooltipOf(notification.idFrom));
}

// Takes the first dropped file only and asks the program registered for its type to print it. The
// handle is released on the early return too.
void CPreviewFrame::OnDropFiles(HDROP drop) const {
    const ScopeExit finish([&] { DragFinish(drop); });
    wchar_t file[MAX_PATH] = {};
    if (DragQueryFileW(drop, 0, file, MAX_PATH) == 0)
        return;
    ShellExecuteW(Handle(), L"print", file, nullptr, nullptr, SW_HIDE);
    Trace(Format(L"%s\n", file).c_str());
}

// Answers whether the command was handled. Other notifications of the zoom list are left to the
// default procedure.
bool CPreviewFrame::OnPreviewCommand(int command, int notification) {
    switch (command) {
    case IDC_ZOOM_LIST:
        if (notification == CBN_SELENDOK)
            SelectZoomCommand(toolbar_.ChosenZoomCommand());
        return notification == CBN_SELENDOK;
    case IDM_ENHANCE_IMAGES: EnhanceImages(); return true;
    case IDM_PRINT:
    case IDM_CANCEL_PRINTING:
    case IDM_EXIT: Finish(command == IDM_PRINT); return true;
    case IDM_COLOR_UTILITY:
        if (withColorTool_)
            StartColorUtility(printerName_, colorToolArgument_);
        // Ends the preview without printing, whether or not the utility was started.
        Finish(false);
        return true;
    case IDM_SAVE_AS:
    case IDM_SAVE_BITMAPS: SaveAs(); return true;
    case IDM_PREVIOUS_PAGE: canvas_.MovePage(-1); return true;
    case IDM_NEXT_PAGE: canvas_.MovePage(zoomCommand_ == IDM_ZOOM_TWO_PAGES ? 2 : 1); return true;
    case IDM_FIRST_PAGE:
    case IDM_LAST_PAGE: canvas_.MovePage(command == IDM_LAST_PAGE ? kToTheEnd : -kToTheEnd); return true;
    }
    if (!IsZoomCommand(command))
        return false;
    SelectZoomCommand(command);
    // Selecting an entry by message sends no CBN_SELENDOK, so the command does not come back from
    // the list.
    toolbar_.ShowZoomCommand(command);
    return true;
}

// A list without a selection yields -1, hence a command one below IDM_ZOOM_1000, which is dropped
// here. The fourth command, for example, picks row 3, which is 125 percent.
void CPreviewFrame::SelectZoomCommand(int command) {
    if (!IsZoomCommand(command))
        return;
    zoomCommand_ = command;
    const Zoom zoom = kZooms[command - IDM_ZOOM_1000];
    canvas_.SetZoomMode(zoom.mode, zoom.percent);
}

// Posted, because the toolbar that sends the command is still at work.
void CPreviewFrame::Finish(bool print) {
    // Closing the window by its title bar does not pass through here, so the answer then stays at
    // its initial false.
    printChosen_ = print;
    PostMessageW(Handle(), WM_CLOSE, 0, 0);
}

// Waits while an enhancement thread holds the lock, and keeps the lock until the pages are saved.
void CPreviewFrame::SaveAs() {
    const std::lock_guard lock(lock_);
    if (document_)
        SavePagesAsBitmaps(*document_, canvas_.DisplayResolution());
}

void CPreviewFrame::EnhanceImages() {
    // This check serves the thread as well, which dereferences document_ without one of its own.
    if (!document_)
        return;
    // The place for the handle comes first, so that no thread runs unrecorded.
    UniqueHandle& thread = enhancementThreads_.emplace_back();
    thread.reset(CreateThread(nullptr, kEnhancementStack, EnhancementThread, this, 0, nullptr));
    if (RunImageEnhancement(*document_))
        InvalidateRect(canvas_.Handle(), nullptr, TRUE);
}

DWORD WINAPI CPreviewFrame::EnhancementThread(void* frame) {
    auto& self = *static_cast<CPreviewFrame*>(frame);
    const std::lock_guard lock(self.lock_);
    // An exception must not leave a thread procedure. It becomes false, and so an exit code of 0.
    return Guarded(false, [&] { return RunImageEnhancement(*self.document_); });
}
