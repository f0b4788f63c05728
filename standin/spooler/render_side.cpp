#include "standin/spooler/render_side.h"

#include "common/contracts/external_settings.h"
#include "common/contracts/settings_values.h"
#include "common/module.h"
#include "common/settings_forwarder.h"
#include "common/spooler.h"
#include "platform/graphics_driver.h"
#include "standin/system/installed_printer.h"
#include "standin/universal/universal_driver.h"

namespace standin {
namespace {

constexpr float kMicrometresPerInch = 25400;
constexpr LONG kMicrometresPerTenth = 100;
// The options of the borderless switch.
constexpr OptionId kBorderlessOff = 1, kBorderlessOn = 2;

// For a DEVMODE that brings no settings.
void WriteLetterPage(ISettingsAccess& settings) {
    WriteSetting(settings, Keys::ReportedHorzDpi, 600);
    WriteSetting(settings, Keys::ReportedVertDpi, 600);
    WriteSetting(settings, Keys::PaperWidthInches, 8.5f);
    WriteSetting(settings, Keys::PaperHeightInches, 11.0f);
    for (LONG margin = Keys::PaperLeftMarginInches.index; margin <= Keys::PaperBottomMarginInches.index; ++margin)
        WriteSetting(settings, FloatKey{margin}, 0.25f);
}

// In micrometres, by DMPAPER number, as Windows numbers its forms. Wine's list leaves out the
// reserved numbers 48 and 49, so only those before them are taken from it.
std::optional<SIZE> SystemForm(short paper) {
    static const std::vector<SIZE> forms = [] {
        UniquePrinter server;
        DWORD count = 0;
        OpenPrinterW(nullptr, server.put(), nullptr);
        const auto listed = QueryRecord<FORM_INFO_1W>([&](BYTE* buffer, DWORD size, DWORD* needed) {
            return EnumFormsW(server.get(), 1, buffer, size, needed, &count);
        });
        std::vector<SIZE> sizes;
        for (const FORM_INFO_1W& form : std::span(listed.get(), count))
            sizes.push_back(form.Size);
        return sizes;
    }();
    if (paper > 0 && paper < DMPAPER_RESERVED_48 && static_cast<size_t>(paper) <= forms.size())
        return forms[paper - 1];
    return std::nullopt;
}

// What the driver knows of each paper that it offers, its own numbers above DMPAPER_USER among them.
RenderSide::Papers ListDriverPapers(const std::wstring& printer) {
    UniversalDriver driver(printer);
    const DWORD count = driver.Capability(DC_PAPERS, nullptr, nullptr);
    if (count == 0 || count == GDI_ERROR)
        return {};
    std::vector<WORD> numbers(count);
    std::vector<POINT> sizes(count);
    if (driver.Capability(DC_PAPERS, numbers.data(), nullptr) != count ||
        driver.Capability(DC_PAPERSIZE, sizes.data(), nullptr) != count)
        return {};
    RenderSide::Papers papers;
    for (size_t index = 0; index < count; ++index)
        papers.try_emplace(static_cast<short>(numbers[index]),
                           SIZE{sizes[index].x * kMicrometresPerTenth, sizes[index].y * kMicrometresPerTenth});
    return papers;
}

// The plug-in's features of `devmode`, which it writes back into the same DEVMODE; null when the plug-in
// has none to give.
ExternalSettingsPtr OpenFeatures(const UniversalDriver& driver, Devmode& devmode) {
    const auto create =
        FindExport<CreateExternalInterfaceInstanceFunction>(driver.Module(), kCreateExternalInterfaceInstanceName);
    ExternalSettingsPtr settings(create ? create() : nullptr);
    if (!settings)
        return nullptr;
    settings->BindPrinter(driver.Printer());
    return settings->DevmodeToSettings(devmode.get()) == kSuccess ? std::move(settings) : nullptr;
}

bool IsChosen(IExternalSettings& settings, OptionId paper) {
    OptionId current = 0;
    return settings.GetFeatureOption(Feature::PaperSize, &current) == kSuccess && current == paper;
}

// A size that comes with and without borders is one paper or its twin as borderless printing is on or off, so
// where the paper alone does not stay chosen, borderless printing is set as the paper has it.
bool Choose(IExternalSettings& settings, OptionId paper) {
    if (IsChosen(settings, paper))
        return true;
    settings.SetFeatureOption(Feature::PaperSize, paper);
    for (const OptionId borderless : {kBorderlessOff, kBorderlessOn}) {
        if (IsChosen(settings, paper))
            return true;
        settings.SetFeatureOption(Feature::BorderlessPaperSize, borderless);
        settings.SetFeatureOption(Feature::PaperSize, paper);
    }
    return IsChosen(settings, paper);
}

EngineStatus WINAPI CollectOption(FeatureId, OptionId option, LONG, const wchar_t*, void* options) {
    static_cast<std::vector<OptionId>*>(options)->push_back(option);
    return kSuccess;
}

// The settings of `devmode` with another paper chosen, as the preferences would leave them.
std::optional<Devmode> WithPaper(const std::wstring& printer, const DEVMODEW& devmode, OptionId paper) {
    const UniversalDriver driver(printer);
    Devmode chosen(devmode);
    const auto settings = OpenFeatures(driver, chosen);
    if (!settings || !Choose(*settings, paper) || settings->SettingsToDevmode() != chosen.get())
        return std::nullopt;
    return chosen;
}

bool HaveSamePaper(const DEVMODEW& first, const DEVMODEW& second) {
    return first.dmPaperSize == second.dmPaperSize && first.dmPaperWidth == second.dmPaperWidth &&
           first.dmPaperLength == second.dmPaperLength;
}

bool HaveSameSettings(const DEVMODEW& first, const DEVMODEW& second) {
    const PrivateDevmode* one = FindPrivateDevmode(&first);
    const PrivateDevmode* other = FindPrivateDevmode(&second);
    return one && other && std::memcmp(one, other, sizeof *one) == 0;
}

bool IsSameDevmode(const DEVMODEW& first, const DEVMODEW& second) {
    const size_t size = size_t{first.dmSize} + first.dmDriverExtra;
    return size == size_t{second.dmSize} + second.dmDriverExtra && std::memcmp(&first, &second, size) == 0;
}

template <typename Block>
int HandOut(const Block& block, std::span<BYTE> output) {
    if (output.size() != sizeof block)
        return 0;
    std::ranges::copy(BytesOf(block), output.begin());
    return 1;
}

template <typename Block, typename Edit>
Block Edited(Block block, const Edit& edit) {
    if (edit)
        edit(block);
    return block;
}

}  // namespace

// The option of each of the driver's papers by its DMPAPER number, which only choosing the option tells. The
// options are chosen in turn, from the DEVMODE of the first paper asked for, and only as far as a paper asked for:
// choosing each one costs a round of the rules.
class RenderSide::PaperSearch : Pinned {
public:
    PaperSearch(const std::wstring& printer, const DEVMODEW& devmode)
        : driver_(printer), chosen_(devmode), settings_(OpenFeatures(driver_, chosen_)) {
        if (!settings_ || settings_->EnumerateOptionValues(Feature::PaperSize, CollectOption, &options_) != kSuccess)
            options_.clear();
    }

    std::optional<OptionId> Find(short paper) {
        while (!found_.contains(paper) && next_ < options_.size()) {
            const OptionId option = options_[next_++];
            chosen_->dmPaperSize = 0;
            if (Choose(*settings_, option) && settings_->SettingsToDevmode() == chosen_.get() &&
                chosen_->dmPaperSize != 0)
                found_.try_emplace(chosen_->dmPaperSize, option);
        }
        const auto option = found_.find(paper);
        return option == found_.end() ? std::nullopt : std::optional(option->second);
    }

private:
    const UniversalDriver driver_;
    Devmode chosen_;
    const ExternalSettingsPtr settings_;
    std::vector<OptionId> options_;
    size_t next_ = 0;
    PaperOptions found_;
};

// In micrometres. The driver's papers come first, as the driver itself would have it; a DEVMODE of
// a paper that nothing knows brings its own measures.
SIZE RenderSide::PaperOf(const DEVMODEW& devmode) const {
    if (!driverPapers_)
        driverPapers_ = ListDriverPapers(printerName_);
    if (const auto paper = driverPapers_->find(devmode.dmPaperSize); paper != driverPapers_->end())
        return paper->second;
    return SystemForm(devmode.dmPaperSize)
        .value_or(SIZE{devmode.dmPaperWidth * kMicrometresPerTenth, devmode.dmPaperLength * kMicrometresPerTenth});
}

template <typename Interface>
SettingsPtr<Interface> RenderSide::Make(const GUID& id) const {
    void* component = nullptr;
    Require(CreateSettingsObjectIn(plugin_.get(), &id, &component), "making a settings component");
    return SettingsPtr<Interface>(static_cast<Interface*>(component));
}

RenderSide::RenderSide(std::wstring printerName)
    : printerName_(std::move(printerName)),
      plugin_(InstalledPrinter::LoadModule(L"orvoplug.dll")),
      reader_(Make<IDevmodeSettingsReader>(CLSID_DevmodeSettingsReader)) {}

RenderSide::~RenderSide() = default;

SettingsPtr<ISettingsAccess> RenderSide::LoadSettings(const DEVMODEW& devmode) const {
    auto settings = Make<ISettingsAccess>(CLSID_SettingsBroker);
    Require(settings->Init(settings.get(), nullptr, nullptr), "initialising the settings");
    if (!LoadSettingsBlock(reader_.get(), *settings, FindPrivateDevmode(&devmode)))
        WriteLetterPage(*settings);
    return settings;
}

// The module serves only the first of the blocks that it is given in full, so give it one.
void RenderSide::FillBlock(JobSettingsBlock* settings, PreviewOptionsBlock* options, PageGeometryInfo* geometry) const {
    const auto module = Make<IJobParamsModule>(CLSID_JobParamsModule);
    Require(module->Init(jobSettings_.get()) && module->SetTarget(settings, options, geometry) && module->UpdateAll(),
            "reading the job's parameters");
}

void RenderSide::StartJob(const DEVMODEW& devmode) {
    jobDevmode_.emplace(devmode);
    jobSettings_ = LoadSettings(devmode);
    FillBlock(nullptr, nullptr, &jobGeometry_);
    Reset(devmode);
}

void RenderSide::Reset(const DEVMODEW& devmode) {
    const DEVMODEW* earlier = devmode_ ? devmode_->get() : nullptr;
    if (!earlier || earlier->dmOrientation != devmode.dmOrientation || !HaveSamePaper(*earlier, devmode) ||
        !HaveSameSettings(*earlier, devmode))
        device_ = Edited(MeasureDevice(devmode), editDevice);
    // The sides share what they were printed with while it stays the same, as a long job's mostly does.
    if (!earlier || !IsSameDevmode(*earlier, devmode))
        devmode_ = std::make_shared<Devmode>(devmode);
}

// The driver gives each of its papers a printable area and an overspray of its own, as a print laid out on
// that paper has them: a borderless job fitted to a paper with borders prints inside that paper's margins, and
// one fitted to a borderless paper to its edges. The margins may hang on other settings, such as printing on
// both sides, so the job's stay.
void RenderSide::WriteMarginsOf(const DEVMODEW& devmode, ISettingsAccess& settings) const {
    if (!paperSearch_)
        paperSearch_ = std::make_unique<PaperSearch>(printerName_, devmode);
    const auto option = paperSearch_->Find(devmode.dmPaperSize);
    if (!option)
        return;
    const auto onPaper = WithPaper(printerName_, devmode, *option);
    if (!onPaper)
        return;
    const auto own = LoadSettings(*onPaper->get());
    const auto take = [&](FloatKey key) {
        if (const auto measure = ReadSetting(*own, key))
            WriteSetting(settings, key, *measure);
    };
    for (LONG index = Keys::PaperLeftMarginInches.index; index <= Keys::PaperBottomMarginInches.index; ++index)
        take(FloatKey{index});
    for (const FloatKey overspray :
         {Keys::LeftOverspray, Keys::RightOverspray, Keys::TopOverspray, Keys::BottomOverspray})
        take(overspray);
}

// The settings know the job's paper; the print processor changes only the public fields.
DevicePage RenderSide::MeasureDevice(const DEVMODEW& devmode) const {
    const auto settings = LoadSettings(devmode);
    WriteSetting(*settings, Keys::Orientation,
                 devmode.dmOrientation == DMORIENT_LANDSCAPE ? kLandscapeOrientation : kPortraitOrientation);
    if (!HaveSamePaper(devmode, *jobDevmode_->get())) {
        if (const SIZE paper = PaperOf(devmode); paper.cx > 0 && paper.cy > 0) {
            WriteSetting(*settings, Keys::PaperWidthInches, paper.cx / kMicrometresPerInch);
            WriteSetting(*settings, Keys::PaperHeightInches, paper.cy / kMicrometresPerInch);
            WriteMarginsOf(devmode, *settings);
        }
    }
    GDIINFO info = {};
    const auto module = Make<IPageGeometryModule>(CLSID_PageGeometryModule);
    Require(module->Init(settings.get()) && module->SetTarget(&info) && module->UpdateAll(), "measuring the page");
    return {info.ulLogPixelsX,
            info.ulLogPixelsY,
            info.ptlPhysOffset.x,
            info.ptlPhysOffset.y,
            static_cast<LONG>(info.ulHorzRes),
            static_cast<LONG>(info.ulVertRes),
            info.szlPhysSize.cx,
            info.szlPhysSize.cy};
}

int RenderSide::Escape(int code, ByteView input, std::span<BYTE> output) {
    ++escapeCounts[code];
    if (!answersEscapes)
        return 0;
    switch (code) {
    case ESC_GET_JOB_SETTINGS: return HandOut(AnswerJobSettings(), output);
    case ESC_GET_PREVIEW_OPTIONS: return HandOut(AnswerPreviewOptions(), output);
    case ESC_GET_PAGE_GEOMETRY: return HandOut(AnswerGeometry(), output);
    case ESC_SEND_JOB_SUMMARY: TakeSummary(ByteReader(input).Read<JobSummary>().value()); return 1;
    case ESC_SEND_CELL_TABLE: cellTable_ = ByteReader(input).Read<CellTable>().value(); return 1;
    default: return code == ESC_BEGIN_WATERMARK || code == ESC_WATERMARK_FAILED;
    }
}

const JobSettingsBlock& RenderSide::AnswerJobSettings() {
    FillBlock(&settings_, nullptr, nullptr);
    const DEVMODEW& job = *jobDevmode_->get();
    settings_.FirstPageSource = settings_.OtherPagesSource = settings_.LastPageSource = job.dmDefaultSource;
    settings_.FrontCoverSource = settings_.BackCoverSource = job.dmDefaultSource;
    settings_.FirstPageMedia = settings_.OtherPagesMedia = settings_.LastPageMedia = job.dmMediaType;
    settings_.FrontCoverMedia = settings_.BackCoverMedia = job.dmMediaType;
    settings_.PreviewResolution = kPreviewResolution;
    // The sides are kept at the device's resolution in both passes.
    settings_.PreviewScalingOff = TRUE;
    return settings_ = Edited(settings_, editSettings);
}

PreviewOptionsBlock RenderSide::AnswerPreviewOptions() const {
    PreviewOptionsBlock options;
    FillBlock(nullptr, &options, nullptr);
    return Edited(options, editPreviewOptions);
}

PageGeometryInfo RenderSide::AnswerGeometry() const {
    PageGeometryInfo geometry = jobGeometry_;
    geometry.PrintableWidth = device_.PrintableWidthPixels;
    geometry.PrintableHeight = device_.PrintableHeightPixels;
    geometry.PhysicalOffsetX = geometry.EdgeExtensionX = device_.MarginLeftPixels;
    geometry.PhysicalOffsetY = geometry.EdgeExtensionY = device_.MarginTopPixels;
    return Edited(geometry, editGeometry);
}

void RenderSide::TakeSummary(const JobSummary& summary) {
    summaries.push_back({summary, sides.size()});
    if (onSummary)
        onSummary(summary);
}

bool RenderSide::IsPreviewPass() const {
    return !summaries.empty() && summaries.back().block.PreviewOn == 1 && !summaries.back().block.AfterPreview;
}

void RenderSide::EndSide(PrintedSide side) {
    const PrintedSide& kept = (IsPreviewPass() ? previewSides : sides).emplace_back(std::move(side));
    if (onSide)
        onSide(kept);
}

}  // namespace standin
