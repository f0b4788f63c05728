#include "common/text.h"
#include "standin/host/chosen_printer.h"
#include "standin/host/commands.h"
#include "standin/host/job_windows.h"
#include "standin/host/print_output.h"
#include "standin/host/sample_document.h"
#include "standin/spooler/spooled_job.h"

namespace host {
namespace {

using standin::PrintJob;

constexpr DWORD kSamplePages = 8;
constexpr DWORD kMostSamplePages = 9999;

DWORD CountFrom(const std::wstring& name, const std::wstring& text, DWORD most) {
    const DWORD count = std::wcstoul(text.c_str(), nullptr, 10);
    if (count < 1 || count > most || text != std::to_wstring(count))
        Fail(Format(L"%s takes a number from 1 to %u, not '%s'", name.c_str(), most, text.c_str()));
    return count;
}

// As many as the driver offers.
std::optional<DWORD> CopiesFrom(const std::optional<std::wstring>& text, const ChosenPrinter& printer) {
    if (!text)
        return std::nullopt;
    const DWORD most =
        standin::UniversalDriver(printer.Name()).Capability(DC_COPIES, nullptr, printer.ChosenDevmode().get());
    // dmCopies holds no more.
    return CountFrom(L"--copies", *text, std::min<DWORD>(most, SHRT_MAX));
}

bool HasExtension(const std::wstring& file, std::wstring_view extension) {
    return EqualsNoCase(standin::Path(file).extension().native(), extension);
}

Bytes ReadInput(const std::wstring& file) {
    const std::wstring path = ExistingFile(file);
    try {
        return standin::ReadWholeFile(path);
    } catch (const std::runtime_error&) {
        Fail(file + L" cannot be read");
    }
}

// In hundredths of a millimetre, as a metafile's frame is.
SIZE PrintableArea(const ChosenPrinter& printer, const standin::Devmode& devmode) {
    constexpr int kUnitsPerInch = 2540;
    standin::RenderSide render(printer.Name());
    render.StartJob(*devmode.get());
    const DevicePage& device = render.Device();
    return {MulDiv(device.PrintableWidthPixels, kUnitsPerInch, device.ResolutionX),
            MulDiv(device.PrintableHeightPixels, kUnitsPerInch, device.ResolutionY)};
}

// The picture fills the page as far as its proportions allow.
standin::PageContent ReadMetafile(const std::wstring& file, SIZE area) {
    if (!HasExtension(file, L".emf"))
        Fail(L"cannot print " + file + L": give .emf pages or one .txt");
    const Bytes bytes = ReadInput(file);
    const auto header = ByteReader(bytes).Read<ENHMETAHEADER>().value_or(ENHMETAHEADER{});
    const double width = (1.0 * header.rclFrame.right - header.rclFrame.left) / area.cx;
    const double height = (1.0 * header.rclFrame.bottom - header.rclFrame.top) / area.cy;
    const bool isWhole =
        header.dSignature == ENHMETA_SIGNATURE && header.nBytes <= bytes.size() && width > 0 && height > 0;
    auto metafile =
        std::make_shared<UniqueMetaFile>(isWhole ? SetEnhMetaFileBits(bytes.size(), bytes.data()) : nullptr);
    if (!*metafile)
        Fail(file + L" is not an enhanced metafile");
    return {metafile, width / std::max(width, height), height / std::max(width, height)};
}

// The print processor takes text in the ANSI code page.
Bytes ReadText(const std::wstring& file) {
    const Bytes bytes = ReadInput(file);
    const std::wstring text = Widen(std::string(bytes.begin(), bytes.end()), CP_UTF8);
    const std::string narrow = Narrow(text.substr(text.starts_with(L'\uFEFF') ? 1 : 0));
    return narrow.empty() ? bytes : Bytes(narrow.begin(), narrow.end());
}

// On Windows the application draws at the DEVMODE's scale, before its pages are spooled.
void ApplyScale(PrintJob& job) {
    constexpr double kWhole = 100;
    const DEVMODEW& devmode = *job.devmode.get();
    const double scale = (devmode.dmFields & DM_SCALE) && devmode.dmScale > 0 ? devmode.dmScale / kWhole : 1;
    for (standin::SpooledPage& page : job.pages) {
        page.content.width *= scale;
        page.content.height *= scale;
    }
}

PrintJob MakeJob(const ChosenPrinter& printer, const std::vector<std::wstring>& files, DWORD samplePages,
                 std::optional<DWORD> copies) {
    PrintJob job = {printer.ChosenDevmode()};
    job.documentName = files.empty() ? L"Sample document" : standin::Path(files.front()).filename().native();
    if (copies)
        job.devmode->dmCopies = static_cast<short>(*copies);
    job.devmode = standin::UniversalDriver(printer.Name()).CreateContext(job.devmode.get()).value_or(job.devmode);

    if (files.size() == 1 && HasExtension(files.front(), L".txt")) {
        job.datatype = L"TEXT";
        job.data = ReadText(files.front());
        job.parameters = Format(L"COPIES=%d;", std::exchange(job.devmode->dmCopies, 1));
        return job;
    }
    const SIZE area = PrintableArea(printer, job.devmode);
    for (const std::wstring& file : files)
        job.AddPage(ReadMetafile(file, area));
    for (DWORD page = 1; files.empty() && page <= samplePages; ++page)
        job.AddPage(DrawSamplePage(page, samplePages, area));
    ApplyScale(job);
    return job;
}

}  // namespace

void RunPrint(CommandLine& arguments) {
    const PrinterChoice choice(arguments);
    const Attendance attendance(arguments);
    const auto pagesText = arguments.TakeValue(L"--pages");
    const auto copiesText = arguments.TakeValue(L"--copies");
    const std::wstring folder = arguments.TakeValue(L"--out").value_or(L"out");
    const std::vector<std::wstring> files = arguments.TakeOperands(L"files");
    arguments.Finish();
    if (pagesText && !files.empty())
        Fail(L"--pages is for the built-in document, not for files");
    const DWORD pages = pagesText ? CountFrom(L"--pages", *pagesText, kMostSamplePages) : kSamplePages;

    const ChosenPrinter printer(choice);
    const auto copies = CopiesFrom(copiesText, printer);
    standin::SpooledJob spooled(printer, MakeJob(printer, files, pages, copies));
    JobWindows windows(printer, spooled, attendance);
    Print(L"printing " + spooled.job.documentName + L" on " + printer.Name() + L'\n');
    if (!spooled.Print()) {
        const DWORD error = GetLastError();
        if (!windows.WasCancelledInPreview())
            Fail(Format(L"the job was not printed (error %u)", error));
        windows.SavePictures(folder);
        Print(L"cancelled in the preview: nothing was printed\n");
        return;
    }
    WritePrintOutput(printer, folder, spooled.render.sides);
    windows.SavePictures(folder);
    const auto count = static_cast<unsigned>(spooled.render.sides.size());
    Print(Format(L"%u %s in %s\n", count, count == 1 ? L"side" : L"sides", folder.c_str()));
}

}  // namespace host
