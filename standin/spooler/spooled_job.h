#pragma once

#include <atomic>
#include <map>

#include "standin/spooler/print_processor.h"
#include "standin/spooler/render_side.h"

namespace standin {

// One job in the spooler. While it lives, the spool calls of GDI and the router serve the print
// processor with it, and leave other jobs to whatever stands in below.
class SpooledJob : Pinned {
public:
    SpooledJob(const InstalledPrinter& printer, PrintJob description);
    ~SpooledJob();

    // Print does this by itself. A job must be open to be controlled, which any thread may do.
    bool Open();
    bool Print();
    bool Control(DWORD command) const { return processor_.ControlPrintProcessor(handle_, command); }

    const std::wstring& StreamName() const { return streamName_; }
    // Whether every document, spool file and stream that was started or opened has been ended or closed.
    bool IsTidy() const { return !isDocumentOpen_ && !spoolDc_ && streams_.empty(); }

    PrintJob job;
    RenderSide render;
    // What a RAW job sent to the printer.
    Bytes written;
    bool wasAborted = false;
    bool werePagesCounted = false;

private:
    void ServeSpoolFile();
    void ServePlayback();
    void ServeDevice();
    void ServeStreams();
    void ServeText();
    void Add(std::initializer_list<Override> overrides) { overrides_.insert(overrides_.end(), overrides); }

    BOOL GetAttributes(const DEVMODEW& devmode, ATTRIBUTE_INFO_3& attributes) const;
    SpooledPage* FindPage(DWORD page);
    BOOL StartSide();
    BOOL PlayPage(const SpooledPage& page, const RECT& destination, const RECT* border, const RECT* clip);
    BOOL EndSide();
    DWORD CellsPerSide() const;
    std::optional<int> DeviceCapability(int index) const;
    BOOL ReadStream(size_t& position, void* buffer, DWORD size, DWORD* read) const;
    BOOL RecordText(POINT at, std::wstring text);

    std::wstring printerName_;
    std::wstring streamName_;
    PrintProcessor processor_;
    HANDLE handle_ = nullptr;

    UniqueDC spoolDc_;
    // That of the spool file, or the one that the print processor made for text.
    std::atomic<HDC> dc_ = nullptr;
    std::atomic<bool> isCancelled_ = false;
    bool isDocumentOpen_ = false;
    bool isSideOpen_ = false;
    std::vector<PlayedPage> played_;
    std::vector<DrawnText> texts_;
    DWORD textPage_ = 0;
    // How far each open stream has been read.
    std::map<HANDLE, size_t> streams_;
    Overrides overrides_;
};

}  // namespace standin
