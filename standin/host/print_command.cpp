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

// As Windows programs write text: UTF-16 or UTF-8 after a byte-order mark, else UTF-8 where all of it is,
// else in the ANSI code page, which is what the print processor takes.
Bytes ReadText(const std::wstring& file) {
    const Bytes bytes = ReadInput(file);
    const auto startsWith = [&](std::initializer_list<BYTE> mark) {
        return bytes.size() >= mark.size() && std::equal(mark.begin(), mark.end(), bytes.begin());
    };
    std::wstring text;
    if (startsWith({0xFF, 0xFE}) || startsWith({0xFE, 0xFF})) {
        const bool isBigEndian = bytes[0] == 0xFE;
        for (size_t at = 2; at + 1 < bytes.size(); at += 2)
            text += static_cast<wchar_t>(isBigEndian ? bytes[at] << 8 | bytes[at + 1] : bytes[at + 1] << 8 | bytes[at]);
    } else {
        const bool isMarked = startsWith({0xEF, 0xBB, 0xBF});
        const std::string_view body(reinterpret_cast<const char*>(bytes.data()) + (isMarked ? 3 : 0),
                                    bytes.size() - (isMarked ? 3 : 0));
        const int length =
            MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, body.data(), static_cast<int>(body.size()), nullptr, 0);
        if (!isMarked && length == 0)
            return bytes;
        text = Widen(body, CP_UTF8);
    }
    BOOL isLacking = FALSE;
    const int size =
        WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, &isLacking);
    if (isLacking)
        Fail(Format(L"%s holds characters that the ANSI code page, %u, lacks: a text job carries no others",
                    file.c_str(), GetACP()));
    std::string narrow(size, '\0');
    WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), narrow.data(), size, nullptr, nullptr);
    return Bytes(narrow.begin(), narrow.end());
}

// Made before anything is printed, and taken away again unless something was put in it.
class OutputFolder {
public:
    explicit OutputFolder(const std::wstring& path) {
        for (standin::Path level = WindowsPath(path); !level.empty() && !exists(level); level = level.parent_path()) {
            made_.push_back(level);
            if (level == level.parent_path())
                break;
        }
        MadeFolder(path);
    }
    ~OutputFolder() {
        std::error_code ignored;
        for (const standin::Path& level : made_) {
            if (!isKept_)
                std::filesystem::remove(level, ignored);
        }
    }

    void Keep() { isKept_ = true; }

private:
    std::vector<standin::Path> made_;
    bool isKept_ = false;
};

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

    OutputFolder output(folder);
    const ChosenPrinter printer(choice);
    const auto copies = CopiesFrom(copiesText, printer);
    standin::SpooledJob spooled(printer, MakeJob(printer, files, pages, copies));
    JobWindows windows(printer, spooled, attendance);
    Print(L"printing " + spooled.job.documentName + L" on " + printer.Name() + L'\n');
    if (!spooled.Print()) {
        const DWORD error = GetLastError();
        if (!windows.WasCancelledInPreview())
            Fail(Format(L"the job was not printed (error %u)", error));
        output.Keep();
        windows.SavePictures(folder);
        Print(L"cancelled in the preview: nothing was printed\n");
        return;
    }
    output.Keep();
    WritePrintOutput(printer, folder, spooled.render.sides);
    windows.SavePictures(folder);
    const auto count = static_cast<unsigned>(spooled.render.sides.size());
    Print(Format(L"%u %s in %s\n", count, count == 1 ? L"side" : L"sides", folder.c_str()));
}

}  // namespace host
