// The records that the asynchronous print-UI host hands to the dialogs module. An entry point is not told
// the size, so each record is whole.

#include "common/contracts/async_ui_request.h"
#include "common/contracts/job_dialogs.h"
#include "common/module.h"
#include "common/user_settings.h"
#include "oemui/doceventdlg/resources/ids.h"
#include "printpreviewer/document/preview_document.h"
#include "tests/fuzz/target.h"
#include "tests/preview/preview_job.h"

using namespace standin;

namespace {

template <typename Record>
Bytes Copied(const Record& record) {
    Bytes bytes;
    AppendBytes(bytes, BytesOf(record));
    return bytes;
}

class RequestTarget : public Target {
protected:
    void Call(const std::string& entryPoint, ByteView record) const {
        const auto entry = FindExport<AsyncUIEntryFunction>(module_.get(), entryPoint.c_str());
        Require(entry != nullptr, entryPoint);
        std::free(entry(GuardedCopy(record).As<void>()));
    }

    InstalledPrinter printer_;
    const std::wstring strings_ = printer_.DriverFile(L"orvostrings.dll").native();

private:
    const UniqueModule module_ = printer_.LoadModule(kJobDialogsModule);
};

// The name of an entry point, and its record.
class DialogRequestTarget : public RequestTarget {
    std::vector<Input> Samples(Mutator& mutator) override {
        mutator.words = {IDC_WARNING_PICTURE, IDC_POSTCARD_FRAME, IDB_WARNING_SIGN, IDOK, L',' << 16 | L'\\', L'%'};
        FindOrCreateUserGuid(printer_.Handle());
        const auto sample = [](std::wstring_view entryPoint, const auto& record) -> Input {
            return {Bytes(entryPoint.begin(), entryPoint.end()), Copied(record)};
        };
        return {sample(AsyncUIEntryPoint::JobUI, Warning(L"")),
                sample(AsyncUIEntryPoint::JobUI, Warning(kPostcardMessageType)),
                sample(AsyncUIEntryPoint::ModelessJobUI, Warning(L"")),
                sample(AsyncUIEntryPoint::ManualDuplexModal, Instructions()),
                sample(AsyncUIEntryPoint::ManualDuplexModeless, Instructions()),
                sample(L"EvtDlgAsyncUIEntryPointJobStorage", Notice())};
    }

    JobUIRequest Warning(const wchar_t* type) const {
        JobUIRequest record = {};
        record.MessageId = record.OkTextId = record.CancelTextId = record.ExtraButtonId = kSomeText;
        record.Modal = record.ShowCheckBox = 1;
        record.PictureControlId = IDC_WARNING_PICTURE;
        record.PictureBitmapId = IDB_WARNING_SIGN;
        DWORD size = std::size(record.UserName);
        GetUserNameW(record.UserName, &size);
        CopyText(record.MessageType, type);
        CopyText(record.MessageText, L"Check the paper.");
        CopyText(record.StringModulePath, strings_);
        CopyText(record.PrinterName, printer_.Name());
        CopyText(record.FlagItems, L"1,22,333");
        return record;
    }

    ManualDuplexRequest Instructions() const {
        ManualDuplexRequest record = {};
        CopyText(record.StringModulePath, strings_);
        CopyText(record.BitmapModulePath, printer_.DriverFile(kJobDialogsModule).native());
        std::ranges::fill(record.Steps, ManualDuplexStep{IDB_WARNING_SIGN, kSomeText});
        return record;
    }

    JobStorageRequest Notice() const {
        JobStorageRequest record = {L"Somebody", L"Report", {L"In", L"the", L"printer"}, L"Key", 1, 1, {}, {}};
        CopyText(record.StringModulePath, strings_);
        return record;
    }

    void Mutate(Input& input, Mutator& mutator) override {
        // Nearly all of a record is the unused rest of its texts.
        constexpr size_t kNear = 16;
        const std::span<BYTE> record = input[1];
        size_t place = mutator.Below(record.size());
        while (place > 0 && record[place] == 0)
            --place;
        const std::span<BYTE> rest = record.subspan(place - std::min(place, kNear + place % sizeof(DWORD)));
        mutator.Overwrite(mutator.OneIn(2) ? rest : rest.first(std::min(rest.size(), 2 * kNear)));
    }

    // Some entry points leave their dialog to a thread, so all are answered from outside.
    void Feed(const Input& input) override {
        std::function<void()> call = [&] { Call({input[0].begin(), input[0].end()}, input[1]); };
        const auto run = [](void* work) WINAPI -> DWORD { return (*static_cast<decltype(call)*>(work))(), 0; };
        CloseHandle(CreateThread(nullptr, 0, run, &call, 0, nullptr));
        for (std::vector<UniqueHandle> threads; !(threads = TakeThreads()).empty();) {
            for (const UniqueHandle& thread : threads) {
                while (WaitForSingleObject(thread.get(), USER_TIMER_MINIMUM) == WAIT_TIMEOUT)
                    EnumWindows(Answer, HashOf(input));
            }
        }
    }

    static BOOL CALLBACK Answer(HWND window, LPARAM hash) {
        DWORD process = 0;
        GetWindowThreadProcessId(window, &process);
        if (process != GetCurrentProcessId() || !IsWindowVisible(window))
            return TRUE;
        UpdateWindow(window);
        for (const int box : {IDC_WARNING_DONT_SHOW, IDC_STORAGE_DONT_SHOW})
            CheckDlgButton(window, box, hash & 1);
        for (const int button : {IDC_POSTCARD_OK, IDOK, IDC_MODELESS_OK}) {
            if ((hash & 6) && GetDlgItem(window, button))
                PostMessageW(window, WM_COMMAND, button, 0);
        }
        PostMessageW(window, WM_CLOSE, 0, 0);
        return TRUE;
    }

    std::vector<UniqueHandle> TakeThreads() {
        const std::lock_guard lock(lock_);
        return std::exchange(threads_, {});
    }

    static constexpr DWORD kSomeText = 849;

    CriticalSection lock_;
    std::vector<UniqueHandle> threads_;
    const Override noteThreads_ = STANDIN_OVERRIDE(CreateThread, [this](auto next, auto... arguments) {
        const HANDLE thread = next(arguments...);
        const std::lock_guard lock(lock_);
        const HANDLE process = GetCurrentProcess();
        DuplicateHandle(process, thread, process, threads_.emplace_back().put(), 0, FALSE, DUPLICATE_SAME_ACCESS);
        return thread;
    });
};

// The request, and the records of its sheets.
class PreviewRequestTarget : public RequestTarget {
    static constexpr std::string_view kSheets = "PLPP";

    std::vector<Input> Samples(Mutator& mutator) override {
        mutator.words = {2, 4, 6, 9, 16, 25, 100, 600, kMostPreviewSheets};
        Bytes sheets;
        // The receiver only asks whether a link is null.
        for (PreviewPageRecord record : job_.records) {
            record.Next = reinterpret_cast<PreviewPageRecord*>(1);
            AppendBytes(sheets, BytesOf(record));
        }
        PrintPreviewRequest plain = job_.request;
        plain.PageList = nullptr;
        plain.PageRecordBytes = static_cast<LONG>(sheets.size());
        CopyText(plain.StringModulePath, strings_);
        PrintPreviewRequest nup = plain, booklet = plain, poster = plain;
        nup.LayoutKind = static_cast<LONG>(PreviewLayout::Nup);
        booklet.LayoutKind = static_cast<LONG>(PreviewLayout::Booklet);
        poster.LayoutKind = static_cast<LONG>(PreviewLayout::Poster);
        nup.PagesPerSheet = 4;
        nup.PageBorders = TRUE;
        booklet.Booklet = booklet.LongEdgeFlip = TRUE;
        booklet.PagesPerSheet = 2;
        booklet.Duplex = DMDUP_VERTICAL;
        poster.PosterGridSize = 2;
        poster.PosterCellCount = 4;
        return {{Copied(plain), sheets}, {Copied(nup), sheets}, {Copied(booklet), sheets}, {Copied(poster), sheets}};
    }

    void Mutate(Input& input, Mutator& mutator) override {
        constexpr size_t kNumbers = offsetof(PrintPreviewRequest, SheetCount);
        const std::span<BYTE> request = input[0];
        // Up to the records' size and length.
        const std::span<BYTE> numbers = request.subspan(kNumbers, offsetof(PrintPreviewRequest, Reserved5) - kNumbers);
        const std::span<BYTE> areas[] = {request, numbers, numbers, numbers, input[1], input[1]};
        mutator.Overwrite(mutator.Pick(areas));
    }

    void Feed(const Input& input) override {
        const LONG count = ByteReader(input[0]).Read<PrintPreviewRequest>()->SheetCount;
        const size_t size =
            input[0].size() + (count > 0 && count <= kMostPreviewSheets ? count : 0) * sizeof(PreviewPageRecord);
        Bytes payload = input[0];
        while (payload.size() < size)
            AppendBytes(payload, input[1]);
        payload.resize(size);

        PreviewJob files(kSheets);
        files.WriteMarkedFiles(kSheets.size(), {8, 10});
        // With the document loaded before the window's loop starts, a window that stays empty is closed too.
        const auto awaitLoader = STANDIN_OVERRIDE(CreateThread, [](auto next, auto... arguments) {
            const HANDLE thread = next(arguments...);
            WaitForSingleObject(thread, INFINITE);
            return thread;
        });
        MayRefuse([&] {
            WhileOpen([&] { Call(Narrow(AsyncUIEntryPoint::PrintPreview), payload); },
                      [&](Window window) { Browse(PreviewWindow(window.Handle()), HashOf(input)); });
        });
    }

    static void Browse(PreviewWindow preview, DWORD hash) {
        constexpr int kZooms[] = {IDM_ZOOM_1000, IDM_ZOOM_10, IDM_ZOOM_PAGE_WIDTH, IDM_ZOOM_TWO_PAGES};
        for (const int command : {IDM_NEXT_PAGE, kZooms[hash % std::size(kZooms)], IDM_LAST_PAGE})
            preview.Command(command);
    }

    PreviewJob job_{kSheets};
};

}  // namespace

TargetPtr MakeDialogRequestTarget() {
    return std::make_unique<DialogRequestTarget>();
}

TargetPtr MakePreviewRequestTarget() {
    return std::make_unique<PreviewRequestTarget>();
}
