#include "uiplugin/settings/job_params_module.h"

#include "common/contracts/render_blocks.h"
#include "uiplugin/settings/page_layout.h"

namespace {

// Keys::ManualDuplexEnabled follows Keys::ManualDuplex, so it decides the field that they share.
constexpr KeyRange kKeyTable[] = {
    Keys::PageBorders,
    Keys::Rotate180,
    Keys::FitToPaper,
    Keys::ScaleToFit,
    Keys::Watermark,
    Keys::WatermarkFirstPageOnly,
    Keys::DeviceGeometry,
    Keys::CountPagesForGeometry,
    Keys::MinimizeMarginsEnabled,
    Keys::ManualDuplex,
    Keys::FlipOnShortEdge,
    Keys::ManualDuplexEvenPagesFirstEnabled,
    Keys::ManualDuplexModalDialogEnabled,
    Keys::MapManualFeedToTray1Enabled,
    Keys::SpeedMechActive,
    Keys::SmartDuplexSinglePageJobEnabled,
    Keys::SmartDuplexOddPageJobEnabled,
    Keys::DriverRotate180Enabled,
    Keys::JobSummaryWanted,
    Keys::PreAnalysisEnabled,
    Keys::PrintPreviewEnabled,
    Keys::PosterPrinting,
    Keys::Borderless,
    Keys::MirrorPrintEnabled,
    Keys::RenderFlag101,
    Keys::CenterOnImageArea,
    Keys::AlternatePageMarks,
    Keys::SingleDeviceCopy,
    Keys::TavelinPrinterClassEnabled,
    Keys::OutputBinOrientationFaceUp,
    Keys::InputBinOrientationFaceUp,
    Keys::DestPaperSizeIndex,
    Keys::ScalePercent,
    Keys::ReinsertSource,
    Keys::ManualDuplexEnabled,
    Keys::ExtraRepetitions,
    Keys::RenderValue1910,
    Keys::PlainMediaIndex,
    Keys::FormSourceOverride,
    Keys::RenderValue1998,
    Keys::PrintableWidth,
    Keys::PrintableHeight,
    Keys::PhysicalOffsetX,
    Keys::PhysicalOffsetY,
    Keys::MaxCustomPaperWidthInches,
    Keys::MaxCustomPaperHeightInches,
    Keys::LeftOverspray,
    Keys::TopOverspray,
    Keys::RightOverspray,
    Keys::BottomOverspray,
    Keys::PdlType,
    Keys::NUpPageOrder,
    Keys::BookletMode,
    Keys::DuplexScalingOptions,
    Keys::PosterGrid,
    Keys::LandscapeAngle,
    Keys::AlternateSource,
    Keys::JobText,
    Keys::WatermarkDefinition,
    Keys::PosterTiles,
    Keys::ImageRectangle,
    Keys::ImageLimitRectangle,
    Keys::ColorTool,
};

struct Field {
    SettingsKey key;
    size_t offset;
    size_t size;
};

#define FIELD(key, Block, member)                                 \
    Field {                                                       \
        Keys::key, offsetof(Block, member), sizeof(Block::member) \
    }

constexpr Field kJobFields[] = {
    FIELD(PdlType, JobSettingsBlock, LayoutKind),
    FIELD(PageBorders, JobSettingsBlock, PageBorders),
    FIELD(NUpPageOrder, JobSettingsBlock, NupOrder),
    FIELD(Rotate180, JobSettingsBlock, Rotate180),
    FIELD(BookletMode, JobSettingsBlock, Booklet),
    FIELD(FitToPaper, JobSettingsBlock, PaperSizeOverride),
    FIELD(DestPaperSizeIndex, JobSettingsBlock, PaperSize),
    FIELD(ScaleToFit, JobSettingsBlock, PaperSizeForced),
    FIELD(ScalePercent, JobSettingsBlock, ScalePercent),
    FIELD(MaxCustomPaperWidthInches, JobSettingsBlock, PaperWidthLimit),
    FIELD(MaxCustomPaperHeightInches, JobSettingsBlock, PaperLengthLimit),
    FIELD(Watermark, JobSettingsBlock, Watermark),
    FIELD(WatermarkFirstPageOnly, JobSettingsBlock, WatermarkFirstPageOnly),
    FIELD(WatermarkDefinition, JobSettingsBlock, WatermarkDetails),
    FIELD(DuplexScalingOptions, JobSettingsBlock, GeometryMode),
    FIELD(DeviceGeometry, JobSettingsBlock, DeviceGeometry),
    FIELD(CountPagesForGeometry, JobSettingsBlock, CountPagesForGeometry),
    FIELD(MinimizeMarginsEnabled, JobSettingsBlock, MinimizeMargins),
    FIELD(ManualDuplex, JobSettingsBlock, ManualDuplex),
    FIELD(ManualDuplexEnabled, JobSettingsBlock, ManualDuplex),
    FIELD(FlipOnShortEdge, JobSettingsBlock, BackRotationSense),
    FIELD(InputBinOrientationFaceUp, JobSettingsBlock, InputBinFaceUp),
    FIELD(OutputBinOrientationFaceUp, JobSettingsBlock, OutputBinFaceUp),
    FIELD(ManualDuplexEvenPagesFirstEnabled, JobSettingsBlock, EvenSidesFirst),
    FIELD(ManualDuplexModalDialogEnabled, JobSettingsBlock, DropManualDuplexForOneSide),
    FIELD(MapManualFeedToTray1Enabled, JobSettingsBlock, ReinsertSourceReserved),
    FIELD(ReinsertSource, JobSettingsBlock, ReinsertSource),
    FIELD(AlternateSource, JobSettingsBlock, AlternateSource),
    FIELD(SpeedMechActive, JobSettingsBlock, SpeedMechActive),
    FIELD(SmartDuplexSinglePageJobEnabled, JobSettingsBlock, OneSideSimplex),
    FIELD(SmartDuplexOddPageJobEnabled, JobSettingsBlock, NoTrailingBlankBack),
    FIELD(DriverRotate180Enabled, JobSettingsBlock, RotationAllowed),
    FIELD(JobSummaryWanted, JobSettingsBlock, JobSummaryWanted),
    FIELD(ExtraRepetitions, JobSettingsBlock, RepeatCount),
    FIELD(PreAnalysisEnabled, JobSettingsBlock, RepeatMode),
    FIELD(PrintPreviewEnabled, JobSettingsBlock, PreviewOn),
    FIELD(PosterPrinting, JobSettingsBlock, PosterPrinting),
    FIELD(PosterGrid, JobSettingsBlock, PosterGrid),
    FIELD(PosterTiles, JobSettingsBlock, PosterTiles),
    FIELD(Borderless, JobSettingsBlock, PageMarks),
    FIELD(MirrorPrintEnabled, JobSettingsBlock, Mirror),
    FIELD(RenderFlag101, JobSettingsBlock, RenderFlag101),
    FIELD(CenterOnImageArea, JobSettingsBlock, CenterOnImageArea),
    FIELD(LeftOverspray, JobSettingsBlock, ImageMarginLeft),
    FIELD(TopOverspray, JobSettingsBlock, ImageMarginTop),
    FIELD(RenderValue1910, JobSettingsBlock, RenderValue1910),
    FIELD(RightOverspray, JobSettingsBlock, ImageMarginRight),
    FIELD(BottomOverspray, JobSettingsBlock, ImageMarginBottom),
    FIELD(PlainMediaIndex, JobSettingsBlock, PlainMediaIndex),
    FIELD(AlternatePageMarks, JobSettingsBlock, AlternatePageMarks),
    FIELD(FormSourceOverride, JobSettingsBlock, FormSourceOverride),
    FIELD(SingleDeviceCopy, JobSettingsBlock, SingleDeviceCopy),
    FIELD(JobText, JobSettingsBlock, JobText),
    FIELD(TavelinPrinterClassEnabled, JobSettingsBlock, LayoutByDevmode),
};

constexpr Field kPreviewFields[] = {
    FIELD(ExtraRepetitions, PreviewOptionsBlock, RepeatCount),
    FIELD(PreAnalysisEnabled, PreviewOptionsBlock, RepeatMode),
    FIELD(MirrorPrintEnabled, PreviewOptionsBlock, Mirror),
    FIELD(PrintPreviewEnabled, PreviewOptionsBlock, PreviewOn),
    FIELD(SpeedMechActive, PreviewOptionsBlock, SpeedMechActive),
    FIELD(JobSummaryWanted, PreviewOptionsBlock, JobSummaryWanted),
    FIELD(DriverRotate180Enabled, PreviewOptionsBlock, RotationAllowed),
    FIELD(SmartDuplexSinglePageJobEnabled, PreviewOptionsBlock, OneSideSimplex),
    FIELD(SmartDuplexOddPageJobEnabled, PreviewOptionsBlock, NoTrailingBlankBack),
    FIELD(Borderless, PreviewOptionsBlock, PageMarks),
    FIELD(RenderFlag101, PreviewOptionsBlock, RenderFlag101),
    FIELD(CenterOnImageArea, PreviewOptionsBlock, CenterOnImageArea),
    FIELD(LeftOverspray, PreviewOptionsBlock, ImageMarginLeft),
    FIELD(RightOverspray, PreviewOptionsBlock, ImageMarginRight),
    FIELD(TopOverspray, PreviewOptionsBlock, ImageMarginTop),
    FIELD(BottomOverspray, PreviewOptionsBlock, ImageMarginBottom),
    FIELD(RenderValue1910, PreviewOptionsBlock, RenderValue1910),
    FIELD(AlternatePageMarks, PreviewOptionsBlock, AlternatePageMarks),
    FIELD(RenderValue1998, PreviewOptionsBlock, RenderValue1998),
    FIELD(ColorTool, PreviewOptionsBlock, ColorTool),
};

constexpr Field kGeometryFields[] = {
    FIELD(PrintableWidth, PageGeometryInfo, PrintableWidth),
    FIELD(PrintableHeight, PageGeometryInfo, PrintableHeight),
    FIELD(PhysicalOffsetX, PageGeometryInfo, PhysicalOffsetX),
    FIELD(PhysicalOffsetY, PageGeometryInfo, PhysicalOffsetY),
    FIELD(PhysicalOffsetX, PageGeometryInfo, EdgeExtensionX),
    FIELD(PhysicalOffsetY, PageGeometryInfo, EdgeExtensionY),
    FIELD(ImageRectangle, PageGeometryInfo, ImageRectangle),
    FIELD(ImageLimitRectangle, PageGeometryInfo, ImageRectangle),
    FIELD(LandscapeAngle, PageGeometryInfo, PlacementMode),
};

#undef FIELD

constexpr DWORD kManualDuplexMode = 2;
constexpr DWORD kLastLayoutKind = 5;
constexpr DWORD kLastPosterGrid = 3;
constexpr DWORD kPlacementLandscapeAngle = 2;

// What goes into a key's fields; nothing leaves them as they are.
using FieldValue = std::optional<Bytes>;

template <typename Value>
FieldValue AsField(const Value& value) {
    const ByteView bytes = BytesOf(value);
    return Bytes(bytes.begin(), bytes.end());
}

FieldValue AsFlag(bool value) {
    return AsField(BOOL{value});
}

bool IsPreAnalysisNeeded(ISettingsAccess& settings) {
    return ReadSetting(settings, Keys::PreAnalysisNeeded).value_or(true);
}

FieldValue Convert(ISettingsAccess& settings, SettingsKey key, bool value) {
    return AsFlag(value && (key != Keys::PreAnalysisEnabled || IsPreAnalysisNeeded(settings)));
}

FieldValue Convert(ISettingsAccess& settings, SettingsKey key, DWORD value) {
    if (key == Keys::ManualDuplexEnabled)
        return AsFlag(value == kManualDuplexMode);
    if (key == Keys::ExtraRepetitions)
        return AsField<DWORD>(IsPreAnalysisNeeded(settings) ? value + 1 : 1);
    if (key == Keys::PdlType)
        return AsField<DWORD>(value <= kLastLayoutKind ? value : 0);
    if (key == Keys::PosterGrid)
        return AsField<DWORD>(value <= kLastPosterGrid ? value : 0);
    if (key == Keys::LandscapeAngle)
        return value == kPlacementLandscapeAngle ? AsFlag(true) : std::nullopt;
    return AsField(value);
}

FieldValue Convert(ISettingsAccess&, SettingsKey key, float value) {
    if (key == Keys::MaxCustomPaperWidthInches || key == Keys::MaxCustomPaperHeightInches)
        return AsField(TruncateToLong(double{value} * kMicrometresPerInch));
    return AsField(value);
}

FieldValue Convert(ISettingsAccess&, SettingsKey, const std::wstring& value) {
    decltype(JobSettingsBlock::JobText) text = {};
    value.copy(text, std::size(text) - 1);
    return value.empty() ? std::nullopt : AsField(text);
}

std::optional<RECT> AsRectangle(const std::optional<Bytes>& value) {
    return value && value->size() == sizeof(RECT) ? ByteReader(*value).Read<RECT>() : std::nullopt;
}

FieldValue Convert(ISettingsAccess& settings, SettingsKey key, const Bytes& value) {
    if (key == Keys::ColorTool)
        return AsFlag(true);
    if (key != Keys::ImageRectangle && key != Keys::ImageLimitRectangle)
        return value;
    const auto a = AsRectangle(value);
    const auto b = AsRectangle(
        ReadSetting(settings, key == Keys::ImageRectangle ? Keys::ImageLimitRectangle : Keys::ImageRectangle));
    if (!a || !b)
        return std::nullopt;
    return AsField(RECT{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
                        std::min(a->bottom, b->bottom)});
}

// Two keys mean something only while another has a certain value.
bool IsInEffect(ISettingsAccess& settings, SettingsKey key) {
    if (key == Keys::PosterGrid)
        return ReadSetting(settings, Keys::PosterPrinting).value_or(false);
    return key != Keys::LandscapeAngle || ReadSetting(settings, Keys::Orientation) == kLandscapeOrientation;
}

FieldValue ReadFieldValue(ISettingsAccess& settings, SettingsKey key) {
    FieldValue field;
    if (IsInEffect(settings, key)) {
        VisitKey(key, [&](auto typedKey) {
            if (const auto value = ReadSetting(settings, typedKey))
                field = Convert(settings, key, *value);
            return true;
        });
    }
    return field;
}

// False when the block is there but has no field for the key.
bool Serve(void* block, std::span<const Field> fields, SettingsKey key, const Bytes& value) {
    if (!block)
        return true;
    bool listed = false;
    for (const Field& field : fields) {
        listed |= field.key == key;
        if (field.key == key && field.size == value.size())
            std::copy(value.begin(), value.end(), static_cast<BYTE*>(block) + field.offset);
    }
    return listed;
}

template <typename Block>
Block* Cleared(Block* block) {
    if (block)
        *block = {};
    return block;
}

}  // namespace

CJobParamsModule::CJobParamsModule() : CSettingsModule(kKeyTable) {}

BYTE CJobParamsModule::SetTarget(JobSettingsBlock* job, PreviewOptionsBlock* preview, PageGeometryInfo* geometry) {
    if (!IsInitialised())
        return false;
    job_ = Cleared(job);
    preview_ = Cleared(preview);
    geometry_ = Cleared(geometry);
    return true;
}

void CJobParamsModule::ClearMembers() {
    CSettingsModule::ClearMembers();
    job_ = nullptr;
    preview_ = nullptr;
    geometry_ = nullptr;
}

bool CJobParamsModule::UpdateKey(SettingsKey key) {
    Guarded([&] {
        const FieldValue value = ReadFieldValue(Settings(), key);
        if (!value || !Serve(job_, kJobFields, key, *value))
            return;
        // Enums and binaries get past the preview options even when those have no field for them.
        if (Serve(preview_, kPreviewFields, key, *value) || key.type == EKeyTypeEnum || key.type == EKeyTypeBinary)
            Serve(geometry_, kGeometryFields, key, *value);
    });
    return true;
}
