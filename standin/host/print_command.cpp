/*
 * Prints .emf pages, one .txt file or a built-in sample document, and writes the resulting sides
 * into a folder. RunPrint takes its arguments, opens the printer, makes the folder, and has
 * MakeJob build the job before it is spooled. Text travels as bytes in the ANSI code page, while
 * metafiles and sample pages become contents sized against the printable area. Folders that the
 * run made are taken away again if it fails before Keep.
 */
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
// Of PrintPreview, a switch.
constexpr OptionId kPreviewOn = 2;
constexpr DWORD kMostSamplePages = 9999;

DWORD CountFrom(const std::wstring& name, const std::wstring& text, DWORD most) {
    const DWORD count = std::wcstoul(text.c_str(), nullptr, 10);
    // Comparing with the number written back refuses what wcstoul lets through, such as "007",
    // "+5" or "12abc". A number too large for it becomes ULONG_MAX, which is above the limit.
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

// The extension includes its dot: "page.EMF" matches ".emf", and a name without a dot has an empty
// extension.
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
    // The job is started only to learn the page that this DEVMODE gives; nothing is drawn on it.
    render.StartJob(*devmode.get());
    const DevicePage& device = render.Device();
    // 4800 pixels at 600 to the inch give 4800 * 2540 / 600 = 20320, or 203.2 mm.
    return {MulDiv(device.PrintableWidthPixels, kUnitsPerInch, device.ResolutionX),
            MulDiv(device.PrintableHeightPixels, kUnitsPerInch, device.ResolutionY)};
}

// The picture fills the page as far as its proportions allow.
standin::PageContent ReadMetafile(const std::wstring& file, SIZE area) {
    if (!HasExtension(file, L".emf"))
        Fail(L"cannot print " + file + L": give .emf pages or one .txt");
    const Bytes bytes = ReadInput(file);
    // A file shorter than the header is read as a zeroed one, which the signature test below turns
    // away.
    const auto header = ByteReader(bytes).Read<ENHMETAHEADER>().value_or(ENHMETAHEADER{});
    // The frame as a share of the area: 10000 by 5000 on 20000 by 25000 gives 0.5 and 0.2.
    // Dividing both by the larger one at the end gives 1 and 0.4, so the picture fills the width.
    // The factor 1.0 keeps the subtraction from overflowing a LONG.
    const double width = (1.0 * header.rclFrame.right - header.rclFrame.left) / area.cx;
    const double height = (1.0 * header.rclFrame.bottom - header.rclFrame.top) / area.cy;
    // nBytes must not exceed what was read, and an empty or reversed frame has no proportions to
    // keep.
    const bool isWhole =
        header.dSignature == ENHMETA_SIGNATURE && header.nBytes <= bytes.size() && width > 0 && height > 0;
    auto metafile =
        std::make_shared<UniqueMetaFile>(isWhole ? SetEnhMetaFileBits(bytes.size(), bytes.data()) : nullptr);
    if (!*metafile)
        Fail(file + L" is not an enhanced metafile");
    return {metafile, width / std::max(width, height), height / std::max(width, height)};
}

// A text job carries no other control characters than tabs, line ends and page breaks.
bool IsText(std::wstring_view text) {
    for (size_t at = 0; at < text.size(); ++at) {
        const wchar_t letter = text[at];
        const bool isControl =
            letter < L' ' && letter != L'\t' && letter != L'\n' && letter != L'\r' && letter != L'\f';
        const bool isHighSurrogate = letter >= 0xD800 && letter < 0xDC00;
        const bool isLowSurrogate = letter >= 0xDC00 && letter < 0xE000;
        // A low surrogate seen here has no high one before it, since the test below steps over the
        // second half of a pair. 0xFFFE is what a byte-order mark becomes when its bytes are read
        // the wrong way round.
        if (isControl || (letter >= 0x7F && letter < 0xA0) || letter == 0xFFFE || letter == 0xFFFF || isLowSurrogate)
            return false;
        // The index moves on before the end is tested, and the end before the letter is read. D83D
        // DE00 passes; D83D at the end of the text does not.
        if (isHighSurrogate && (++at == text.size() || text[at] < 0xDC00 || text[at] >= 0xE000))
            return false;
    }
    return true;
}

std::optional<std::wstring> FromUtf16(ByteView bytes, bool isBigEndian) {
    // An odd number of bytes cannot be whole UTF-16 units.
    if (bytes.size() % 2 != 0)
        return std::nullopt;
    std::wstring text;
    for (size_t at = 0; at + 1 < bytes.size(); at += 2)
        text += static_cast<wchar_t>(isBigEndian ? bytes[at] << 8 | bytes[at + 1] : bytes[at + 1] << 8 | bytes[at]);
    return text;
}

std::optional<std::wstring> FromCodePage(ByteView bytes, UINT codePage) {
    const std::string_view body(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // With this flag, malformed UTF-8 makes the call fail instead of being replaced, so ReadText
    // can go on to another reading.
    const DWORD flags = codePage == CP_UTF8 ? MB_ERR_INVALID_CHARS : 0;
    const int length = MultiByteToWideChar(codePage, flags, body.data(), static_cast<int>(body.size()), nullptr, 0);
    // The length is 0 for an empty body as well, which is valid and gives an empty text.
    if (length == 0 && !body.empty())
        return std::nullopt;
    std::wstring text(length, L'\0');
    MultiByteToWideChar(codePage, flags, body.data(), static_cast<int>(body.size()), text.data(), length);
    return text;
}

// Where the zero bytes of the file are, as UTF-16 of Latin letters has them: at odd places when it is
// little-endian, at even ones when it is big-endian.
bool HasZerosOnlyAt(ByteView bytes, size_t parity) {
    // "Hi" in little-endian UTF-16 is 48 00 69 00, with zeros at 1 and 3, so it passes for parity
    // 1 only. A file without zeros passes for neither and is not taken for UTF-16.
    bool hasZero = false;
    for (size_t at = 0; at < bytes.size(); ++at) {
        if (bytes[at] == 0 && at % 2 != parity)
            return false;
        hasZero = hasZero || bytes[at] == 0;
    }
    return hasZero;
}

// As Notepad reads it: UTF-16 or UTF-8 after a byte-order mark; else UTF-8 where all of it is; else UTF-16
// where the zero bytes say so; else the ANSI code page. Fails for what is no text.
// The print processor takes it in the ANSI code page.
Bytes ReadText(const std::wstring& file) {
    const Bytes bytes = ReadInput(file);
    const ByteView all(bytes);
    const auto startsWith = [&](std::initializer_list<BYTE> mark) {
        return bytes.size() >= mark.size() && std::equal(mark.begin(), mark.end(), bytes.begin());
    };
    std::optional<std::wstring> text;
    // A mark settles the encoding: if the rest does not read as text in it, the command fails
    // without trying another.
    if (startsWith({0xFF, 0xFE}) || startsWith({0xFE, 0xFF})) {
        text = FromUtf16(all.subspan(2), bytes[0] == 0xFE);
    } else if (startsWith({0xEF, 0xBB, 0xBF})) {
        text = FromCodePage(all.subspan(3), CP_UTF8);
    } else {
        // The order decides, as the first reading that is text wins. UTF-16 of Latin letters is
        // valid UTF-8 too, but its zero bytes become control characters, which IsText refuses, so
        // the search goes on.
        const std::optional<std::wstring> readings[] = {
            FromCodePage(all, CP_UTF8),
            HasZerosOnlyAt(all, 1) ? FromUtf16(all, false) : std::nullopt,
            HasZerosOnlyAt(all, 0) ? FromUtf16(all, true) : std::nullopt,
            FromCodePage(all, CP_ACP),
        };
        const auto found = std::ranges::find_if(readings, [](auto& reading) { return reading && IsText(*reading); });
        if (found == std::end(readings))
            Fail(L"cannot print " + file + L": it is no text");
        // The fourth reading is the ANSI one, so the file's bytes already are what the job needs.
        if (found == readings + 3)
            return bytes;
        text = *found;
    }
    if (!text || !IsText(*text))
        Fail(L"cannot print " + file + L": it is no text");
    BOOL isLacking = FALSE;
    // The measuring call also tells whether a character had to be replaced by the default one, so
    // such a text is refused before it is converted.
    const int size =
        WideCharToMultiByte(CP_ACP, 0, text->data(), static_cast<int>(text->size()), nullptr, 0, nullptr, &isLacking);
    if (isLacking)
        Fail(Format(L"%s holds characters that the ANSI code page, %u, lacks: a text job carries no others",
                    file.c_str(), GetACP()));
    std::string narrow(size, '\0');
    WideCharToMultiByte(CP_ACP, 0, text->data(), static_cast<int>(text->size()), narrow.data(), size, nullptr, nullptr);
    return Bytes(narrow.begin(), narrow.end());
}

// Made before anything is printed, and taken away again unless something was put in it.
class OutputFolder {
public:
    explicit OutputFolder(const std::wstring& path) {
        // Collects the missing levels, deepest first: for a/b/c where only a exists, it lists c
        // and then b. This must precede MadeFolder, after which none would be missing.
        for (standin::Path level = WindowsPath(path); !level.empty() && !exists(level); level = level.parent_path()) {
            made_.push_back(level);
            // A root is its own parent, so on a missing drive the loop would not end without this.
            if (level == level.parent_path())
                break;
        }
        MadeFolder(path);
    }
    ~OutputFolder() {
        std::error_code ignored;
        for (const standin::Path& level : made_) {
            // Children come before their parents, as remove takes only empty folders. A folder
            // that holds something stays, and the error code keeps the destructor from throwing.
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
    // A dmScale of 50 gives 0.5, which halves the content's width and height. Without the DM_SCALE
    // bit, or with a value of 0 or less, the size stays as it is.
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
    // Set before CreateContext, so that the driver sees the number of copies in the DEVMODE it is
    // handed.
    if (copies)
        job.devmode->dmCopies = static_cast<short>(*copies);
    job.devmode = standin::UniversalDriver(printer.Name()).CreateContext(job.devmode.get()).value_or(job.devmode);

    // All names are looked up before any file is read, so a missing last file stops the command
    // before the work on the others.
    for (const std::wstring& file : files)
        ExistingFile(file);
    if (files.size() == 1 && HasExtension(files.front(), L".txt")) {
        job.datatype = L"TEXT";
        job.data = ReadText(files.front());
        // The copies move into the parameters: 3 becomes "COPIES=3;" and leaves 1 in the DEVMODE,
        // so they are not asked for in both places.
        job.parameters = Format(L"COPIES=%d;", std::exchange(job.devmode->dmCopies, 1));
        return job;
    }
    const SIZE area = PrintableArea(printer, job.devmode);
    for (const std::wstring& file : files)
        job.AddPage(ReadMetafile(file, area));
    // With files given, the condition is false from the start and no sample page is added.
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
    const bool isPreviewOn =
        standin::SettingsSession(printer.Handle(), printer.ChosenDevmode()).Current(Feature::PrintPreview) ==
        kPreviewOn;
    // Tested before the folder is made and the job is built, so that a run that nobody can answer
    // ends early.
    if (isPreviewOn && !attendance.isUserPresent && !attendance.answer)
        Fail(kNoDisplayForPreview);
    OutputFolder output(folder);
    const auto copies = CopiesFrom(copiesText, printer);
    standin::SpooledJob spooled(printer, MakeJob(printer, files, pages, copies));
    JobWindows windows(printer, spooled, attendance);
    Print(L"printing " + spooled.job.documentName + L" on " + printer.Name() + L'\n');
    if (!spooled.Print()) {
        // Read first, because the calls in WasCancelledInPreview could change the last error.
        const DWORD error = GetLastError();
        if (!windows.WasCancelledInPreview())
            Fail(Format(L"the job was not printed (error %u)", error));
        // A cancelled preview is a regular outcome: the pictures are kept and the command returns
        // normally.
        output.Keep();
        windows.SavePictures(folder);
        Print(L"cancelled in the preview: nothing was printed\n");
        return;
    }
    WritePrintOutput(printer, folder, spooled.render.sides);
    windows.SavePictures(folder);
    // Reached only when everything was written; a failure above leaves the folders to the
    // destructor.
    output.Keep();
    const auto count = static_cast<unsigned>(spooled.render.sides.size());
    Print(Format(L"%u %s in %s\n", count, count == 1 ? L"side" : L"sides", folder.c_str()));
}

}  // namespace host
