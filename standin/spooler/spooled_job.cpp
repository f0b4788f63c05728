/*
 * Stands in for the spooler and GDI, so that the installed print processor prints a job held in
 * memory. The constructor overrides the calls, Open binds the processor to the job, and Print
 * starts it. A spooled job comes in through GdiGetSpoolFileHandle and a text job through
 * CreateDCW; both start the render part's job and set dc_, by which later calls are recognised.
 * Pages and texts gather until EndSide hands them to the render part as one side, while raw data
 * is collected by WritePrinter.
 */
#include "standin/spooler/spooled_job.h"

#include "common/text.h"

// For a call whose first argument tells whether it is meant for this job.
#define SERVE_IF(isOurs, Function, ...)                                                                \
    STANDIN_OVERRIDE(Function, [this, serve = __VA_ARGS__](auto next, auto first, auto... arguments) { \
        return (isOurs) ? serve(arguments...) : next(first, arguments...);                             \
    })
// GdiGetSpoolFileHandle hands out the address of this object as the handle, so the job is known by
// its address.
#define SERVE_SPOOL(Function, ...) SERVE_IF(first == this, Function, __VA_ARGS__)
// dc_ is null while the job has no DC, so a null argument must be ruled out before the comparison.
#define SERVE_DC(Function, ...) SERVE_IF(first&& first == dc_, Function, __VA_ARGS__)
#define SERVE_ROUTER(Function, ...) STANDIN_OVERRIDE_IN("spoolss.dll", Function, __VA_ARGS__)

namespace standin {
namespace {

// Marks a border or clip that was not passed; the drawing of the side tests for the same four
// values.
constexpr RECT kNoRectangle = {-1, -1, -1, -1};

CoreSettings CoreOf(const DEVMODEW& devmode) {
    const CoreSettings* core = FindCoreSettings(&devmode);
    return core ? *core : CoreSettings{};
}

bool IsPenDashed(HDC dc) {
    LOGPEN pen = {};
    return GetObjectW(GetCurrentObject(dc, OBJ_PEN), sizeof pen, &pen) && pen.lopnStyle == PS_DASH;
}

}  // namespace

// The stream name takes the id from the job member, since the description is moved into it. The
// overrides hold a pointer to this object, so it must stay where it is.
SpooledJob::SpooledJob(const InstalledPrinter& printer, PrintJob description)
    : job(std::move(description)),
      render(printer.Name()),
      printerName_(printer.Name()),
      streamName_(Format(L"%s, Job %u", printer.Name(), job.id)) {
    ServeSpoolFile();
    ServePlayback();
    ServeDevice();
    ServeStreams();
    ServeText();
}

// The body runs before members are destroyed, so the render part can still answer what the
// processor calls while closing.
SpooledJob::~SpooledJob() {
    if (handle_)
        processor_.ClosePrintProcessor(handle_);
}

bool SpooledJob::Open() {
    PRINTPROCESSOROPENDATA data = {};
    // A DEVMODE whose dmSize is 0 stands for a job without one, and the processor is then given
    // null.
    data.pDevMode = job.devmode->dmSize != 0 ? job.devmode.get() : nullptr;
    data.pDatatype = job.datatype.data();
    data.pParameters = job.parameters.empty() ? nullptr : job.parameters.data();
    data.pDocumentName = job.documentName.data();
    data.JobId = job.id;
    data.pPrinterName = printerName_.data();
    handle_ = processor_.OpenPrintProcessor(printerName_.data(), &data);
    return handle_ != nullptr;
}

bool SpooledJob::Print() {
    // Opens on first use and keeps the handle. By the stream name, such as "Name, Job 7",
    // GdiGetSpoolFileHandle and OpenPrinterW below recognise the job.
    return (handle_ || Open()) && processor_.PrintDocumentOnPrintProcessor(handle_, streamName_.data());
}

void SpooledJob::ServeSpoolFile() {
    Add({SERVE_IF(
             first == printerName_, GetJobAttributes,
             [this](DEVMODEW* devmode, ATTRIBUTE_INFO_3* attributes) { return GetAttributes(*devmode, *attributes); }),
         STANDIN_OVERRIDE(GdiGetSpoolFileHandle,
                          [this](auto next, LPWSTR printer, DEVMODEW* devmode, LPWSTR stream) -> HANDLE {
                              if (stream != streamName_)
                                  return next(printer, devmode, stream);
                              render.StartJob(*devmode);
                              // This memory DC is there to keep the world transform, pen and font,
                              // which PlayPage and RecordText read back from it.
                              spoolDc_.reset(CreateCompatibleDC(nullptr));
                              dc_ = spoolDc_.get();
                              return this;
                          }),
         SERVE_SPOOL(GdiDeleteSpoolFileHandle,
                     [this] {
                         // Cleared before the DC is deleted, so that no call with a reused handle
                         // value is taken for this job.
                         dc_ = nullptr;
                         spoolDc_.reset();
                         return TRUE;
                     }),
         SERVE_SPOOL(GdiGetDC, [this] { return spoolDc_.get(); }),
         SERVE_SPOOL(GdiGetPageCount,
                     [this] {
                         werePagesCounted = true;
                         return static_cast<DWORD>(job.pages.size());
                     }),
         SERVE_SPOOL(GdiGetPageHandle, [this](DWORD page, DWORD*) -> HANDLE { return FindPage(page); }),
         SERVE_SPOOL(GdiGetDevmodeForPage, [this](DWORD page, DEVMODEW** current, DEVMODEW** previous) -> BOOL {
             SpooledPage* found = FindPage(page);
             if (found && current)
                 *current = found->devmode->get();
             // The first page has none before it and is given its own DEVMODE. Both pointers lead
             // to the job's own DEVMODEs, not to copies.
             if (found && previous)
                 *previous = (page > 1 ? found - 1 : found)->devmode->get();
             return found != nullptr;
         })});
}

// Ending the document succeeds only if it was open and not cancelled, yet closes it in either
// case, as the exchange comes first.
void SpooledJob::ServePlayback() {
    Add({SERVE_SPOOL(GdiStartDocEMF, [this](DOCINFOW*) -> BOOL { return isDocumentOpen_ = true; }),
         SERVE_SPOOL(GdiEndDocEMF, [this]() -> BOOL { return std::exchange(isDocumentOpen_, false) && !isCancelled_; }),
         SERVE_SPOOL(GdiResetDCEMF,
                     [this](DEVMODEW* devmode) {
                         render.Reset(*devmode);
                         return TRUE;
                     }),
         SERVE_SPOOL(GdiStartPageEMF, [this] { return StartSide(); }),
         SERVE_SPOOL(GdiPlayPageEMF,
                     [this](HANDLE page, RECT* destination, RECT* border, RECT* clip) {
                         // The handle is the SpooledPage that GdiGetPageHandle gave out. The
                         // destination must be given; border and clip may be null.
                         return PlayPage(*static_cast<SpooledPage*>(page), *destination, border, clip);
                     }),
         SERVE_SPOOL(GdiEndPageEMF, [this](DWORD) { return EndSide(); })});
}

void SpooledJob::ServeDevice() {
    Add({STANDIN_OVERRIDE(GetDeviceCaps,
                          [this](auto next, HDC dc, int index) {
                              const auto value = dc && dc == dc_ ? DeviceCapability(index) : std::nullopt;
                              return value ? *value : next(dc, index);
                          }),
         SERVE_DC(ExtEscape,
                  [this](int code, int inputSize, const char* input, int outputSize, char* output) {
                      return render.Escape(code, ViewBytes(input, inputSize),
                                           {reinterpret_cast<BYTE*>(output), static_cast<size_t>(outputSize)});
                  }),
         SERVE_DC(CancelDC, [this]() -> BOOL { return isCancelled_ = true; }),
         SERVE_DC(TextOutW, [this](int x, int y, const wchar_t* text, int length) {
             return RecordText({x, y}, {text, text + length});
         })});
}

// A stream's handle is one of the printer, so that the printer's data can be read through it.
void SpooledJob::ServeStreams() {
    Add({SERVE_ROUTER(OpenPrinterW,
                      [this](auto next, LPWSTR name, HANDLE* printer, PRINTER_DEFAULTSW* defaults) {
                          const bool isStream = name && name == streamName_;
                          const BOOL isOpen = next(isStream ? printerName_.data() : name, printer, defaults);
                          // Reading starts at the front whenever the stream is opened, and the
                          // text pages are counted anew.
                          if (isOpen && isStream)
                              streams_[*printer] = textPage_ = 0;
                          return isOpen;
                      }),
         SERVE_ROUTER(ClosePrinter,
                      [this](auto next, HANDLE printer) {
                          // Forgotten before the handle closes, as its value may be given to a
                          // printer opened later, whose reads must not end up here.
                          streams_.erase(printer);
                          return next(printer);
                      }),
         SERVE_ROUTER(ReadPrinter,
                      [this](auto next, HANDLE stream, auto... output) {
                          return streams_.contains(stream) ? ReadStream(streams_[stream], output...)
                                                           : next(stream, output...);
                      }),
         SERVE_ROUTER(StartDocPrinterW, [this](auto...) { return isDocumentOpen_ = true, job.id; }),
         SERVE_ROUTER(EndDocPrinter, [this](auto...) -> BOOL { return std::exchange(isDocumentOpen_, false); }),
         SERVE_ROUTER(WritePrinter, [this](auto, HANDLE, void* data, DWORD size, DWORD* count) -> BOOL {
             AppendBytes(written, ViewBytes(data, *count = size));
             return isDocumentOpen_;
         })});
}

// Serves a processor that sets text on a DC which it creates itself. StartPage counts up
// textPage_, which EndSide records as the side's one cell.
void SpooledJob::ServeText() {
    Add({STANDIN_OVERRIDE(
             CreateDCW,
             [this](auto next, LPCWSTR driver, LPCWSTR device, LPCWSTR port, const DEVMODEW* devmode) -> HDC {
                 if (!device || device != printerName_)
                     return next(driver, device, port, devmode);
                 render.StartJob(devmode ? *devmode : *job.devmode.get());
                 // spoolDc_ stays empty on this path, and by that EndSide tells a text job from a
                 // spooled one.
                 return dc_ = CreateCompatibleDC(nullptr);
             }),
         SERVE_DC(GetTextMetricsW,
                  [this](TEXTMETRICW* metrics) {
                      *metrics = {};
                      // DrawTexts spaces its characters by the same CharacterSize, so a layout
                      // reckoned from these metrics matches the picture.
                      metrics->tmAveCharWidth = CharacterSize(render.Device()).cx;
                      metrics->tmHeight = CharacterSize(render.Device()).cy;
                      return TRUE;
                  }),
         SERVE_DC(StartDocW, [this](const DOCINFOW*) -> int { return isDocumentOpen_ = true; }),
         SERVE_DC(EndDoc, [this]() -> int { return std::exchange(isDocumentOpen_, false); }),
         SERVE_DC(AbortDoc, [this]() -> int { return wasAborted = std::exchange(isDocumentOpen_, false); }),
         SERVE_DC(StartPage, [this] { return ++textPage_, StartSide(); }),
         SERVE_DC(EndPage, [this] { return EndSide(); }),
         SERVE_DC(TextOutA, [this](int x, int y, const char* text, int length) {
             return RecordText({x, y}, Widen({text, text + length}));
         })});
}

// The Job fields say what is asked for, the Drv fields what the driver does by itself. With 4
// pages per sheet, a driver that fills cells gives 4 and 4, another gives 4 and 1.
BOOL SpooledJob::GetAttributes(const DEVMODEW& devmode, ATTRIBUTE_INFO_3& attributes) const {
    const CoreSettings core = CoreOf(devmode);
    attributes = {};
    attributes.dwJobNumberOfPagesPerSide = core.pagesPerSheet;
    attributes.dwDrvNumberOfPagesPerSide = job.driver.fillsCells ? core.pagesPerSheet : 1;
    attributes.dwJobPageOrderFlags = core.isBackToFront ? REVERSE_PRINT : NORMAL_PRINT;
    attributes.dwDrvPageOrderFlags = job.driver.reverses ? REVERSE_PRINT : NORMAL_PRINT;
    attributes.dwJobNumberOfCopies = devmode.dmFields & DM_COPIES ? devmode.dmCopies : 1;
    attributes.dwDrvNumberOfCopies = job.driver.copies;
    attributes.dmPrintQuality = devmode.dmPrintQuality;
    attributes.dmYResolution = devmode.dmYResolution;
    return TRUE;
}

// Pages count from 1. In a job of 3 pages, 0 is an invalid parameter and 4 means no more items.
// The result points into job.pages, so that vector must not grow while page handles are in use.
SpooledPage* SpooledJob::FindPage(DWORD page) {
    if (page == 0 || page > job.pages.size())
        return FailWith<SpooledPage*>(page == 0 ? ERROR_INVALID_PARAMETER : ERROR_NO_MORE_ITEMS);
    return &job.pages[page - 1];
}

BOOL SpooledJob::StartSide() {
    if (isCancelled_ || !isDocumentOpen_ || isSideOpen_)
        return FailWith(isCancelled_ ? ERROR_PRINT_CANCELLED : ERROR_INVALID_FUNCTION);
    return isSideOpen_ = true;
}

// Only records the page, which DrawSide can play later. The transform and pen are taken now,
// because the processor may change them before the next page.
BOOL SpooledJob::PlayPage(const SpooledPage& page, const RECT& destination, const RECT* border, const RECT* clip) {
    XFORM transform;
    if (isCancelled_ || !isSideOpen_ || !GetWorldTransform(dc_, &transform))
        return FailWith(isCancelled_ ? ERROR_PRINT_CANCELLED : ERROR_INVALID_FUNCTION);
    // The number comes from the page's place in job.pages, so it must be an element of that
    // vector: the third lies at offset 2 and gets 3.
    played_.push_back({static_cast<DWORD>(&page - job.pages.data() + 1), page.content, destination, transform,
                       border ? *border : kNoRectangle, clip ? *clip : kNoRectangle, IsPenDashed(dc_)});
    return TRUE;
}

BOOL SpooledJob::RecordText(POINT at, std::wstring text) {
    DrawnText drawn = {at, std::move(text)};
    // GetObjectW fills a whole LOGFONTW only for a font; otherwise the escapement keeps its
    // initial value.
    if (LOGFONTW font = {}; GetObjectW(GetCurrentObject(dc_, OBJ_FONT), sizeof font, &font) == sizeof font)
        drawn.escapement = font.lfEscapement;
    GetWorldTransform(dc_, &drawn.transform);
    texts_.push_back(std::move(drawn));
    return isSideOpen_;
}

// As on Windows, a side gets the DEVMODE that is in force when it ends.
BOOL SpooledJob::EndSide() {
    if (isCancelled_ || !std::exchange(isSideOpen_, false))
        return FailWith(isCancelled_ ? ERROR_PRINT_CANCELLED : ERROR_INVALID_FUNCTION);
    PrintedSide side = render.NewSide();
    side.played = std::exchange(played_, {});
    side.texts = std::exchange(texts_, {});
    side.cells = spoolDc_ ? ReadCells(side, CellsPerSide()) : std::vector{textPage_};
    render.EndSide(std::move(side));
    return TRUE;
}

// A booklet has 2 cells on a side if printed on both sides, by hand or by the device, otherwise 1.
// Elsewhere 4 pages per sheet give 4, or 1 if the driver fills the cells itself. The settings are
// those last answered to an escape.
DWORD SpooledJob::CellsPerSide() const {
    const JobSettingsBlock& settings = render.Settings();
    if (settings.Booklet)
        return settings.ManualDuplex || job.devmode->dmDuplex > DMDUP_SIMPLEX ? 2 : 1;
    return job.driver.fillsCells ? 1 : CoreOf(*job.devmode.get()).pagesPerSheet;
}

std::optional<int> SpooledJob::DeviceCapability(int index) const {
    const DevicePage& device = render.Device();
    switch (index) {
    case LOGPIXELSX: return device.ResolutionX;
    case LOGPIXELSY: return device.ResolutionY;
    case HORZRES:
    case DESKTOPHORZRES: return device.PrintableWidthPixels;
    case VERTRES:
    case DESKTOPVERTRES: return device.PrintableHeightPixels;
    case PHYSICALWIDTH: return device.PageWidthPixels;
    case PHYSICALHEIGHT: return device.PageHeightPixels;
    case PHYSICALOFFSETX: return device.MarginLeftPixels;
    case PHYSICALOFFSETY: return device.MarginTopPixels;
    default: return std::nullopt;
    }
}

BOOL SpooledJob::ReadStream(size_t& position, void* buffer, DWORD size, DWORD* read) const {
    *read = std::min<size_t>(size, job.data.size() - position);
    // The position never passes the end, so the subtraction above cannot wrap. 10000 bytes read
    // 4096 at a time come as 4096, 4096, 1808 and then 0, still with TRUE.
    std::copy_n(job.data.begin() + position, *read, static_cast<BYTE*>(buffer));
    position += *read;
    return TRUE;
}

}  // namespace standin
