// The rule of each key of the product data provider. A key without a rule of its own is the value of
// its column.

#include "common/contracts/feature_store.h"
#include "common/contracts/render_blocks.h"
#include "common/exceptions.h"
#include "common/text.h"
#include "uiplugin/settings/host_program.h"
#include "uiplugin/settings/product_data_provider.h"
#include "uiplugin/settings/product_lists.h"

namespace {

// Fallback for a feature without an option. It equals neither kOff nor kOn and lies below the
// poster range, so the rules that use it give false, grid 0 or tiles that are all zero.
constexpr OptionId kUnreadable = 0;
constexpr OptionId kOff = 1;
constexpr OptionId kOn = 2;
constexpr OptionId kPlainMedia = 1;
// Of Feature::FitToOtherSizeChoice: the size is Feature::ScalePercent's option.
constexpr OptionId kScaleByPercent = 3;
constexpr OptionId kSmallestPoster = 2;
constexpr OptionId kLargestPoster = 5;
constexpr DWORD kFullSize = 100;
constexpr DWORD kAutomaticInputBin = 7;
// Enum settings are held as DWORD, so -99 wraps to 4294967197 and has to be compared in that form.
constexpr DWORD kSliderOff = static_cast<DWORD>(-99);
constexpr DWORD kEnhancementOff = 1;
constexpr DWORD kEnhancementOn = 2;

// The driver has no watermarks, but the render modules expect the record.
constexpr COLORREF kSilver = RGB(0xC0, 0xC0, 0xC0);
// Copied out byte for byte as the WatermarkDefinition key, while the Watermark key itself is
// false.
constexpr WatermarkDefinition kNoWatermark = {L" [none]", L"VQRender Test", L"Courier", {52, 150, 0, 1},
                                              0,          kSilver,          0,          kSilver};

// Counts from the smallest poster: option 2 gives 0 and option 5 gives 3. Anything outside that
// range, kOff and kUnreadable included, also gives 0, so PosterPrinting is what tells "off" from
// the smallest poster.
DWORD PosterGridOf(OptionId poster) {
    return poster >= kSmallestPoster && poster <= kLargestPoster ? poster - kSmallestPoster : 0;
}

// Spreads the mask into one DWORD of 0 or 1 per tile, lowest bit first: mask 5 gives 1, 0, 1 and
// then zeros. The size is the same for every mask.
Bytes PosterTilesOf(DWORD mask) {
    Bytes tiles;
    for (size_t tile = 0; tile < kPosterTileCount; ++tile)
        AppendBytes(tiles, BytesOf<DWORD>(mask >> tile & 1));
    return tiles;
}

// Empty for a program without version information; nothing when that has no description.
std::optional<std::wstring> DescriptionOfHost() {
    std::wstring path = HostProgramPath();
    DWORD unused = 0;
    // A size of zero leaves the buffer empty, which the next check takes as no version
    // information.
    Bytes version(path.empty() ? 0 : GetFileVersionInfoSizeW(path.data(), &unused));
    if (version.empty() || !GetFileVersionInfoW(path.data(), 0, static_cast<DWORD>(version.size()), version.data()))
        return L"";

    struct Translation {
        WORD language;
        WORD codePage;
    };
    void* value = nullptr;
    UINT length = 0;
    // The length is in bytes. Refusing less than one entry also keeps the index below from
    // wrapping under zero.
    if (!VerQueryValueW(version.data(), L"\\VarFileInfo\\Translation", &value, &length) || length < sizeof(Translation))
        return std::nullopt;
    // The last of the listed translations decides: a length of 8 bytes holds two entries, and
    // index 1 is taken.
    const Translation last = static_cast<const Translation*>(value)[length / sizeof(Translation) - 1];

    // The block's name is language and code page as four hex digits each, so 0x0409 and 0x04B0
    // give 040904b0.
    const std::wstring name = Format(L"\\StringFileInfo\\%04x%04x\\FileDescription", last.language, last.codePage);
    if (!VerQueryValueW(version.data(), name.c_str(), &value, &length))
        return std::nullopt;
    const auto* text = static_cast<const wchar_t*>(value);
    // Cuts at the first terminator, which the reported length may include. The text lies inside
    // the version buffer, so it must be copied before that goes.
    return std::wstring(text, std::find(text, text + length, L'\0'));
}

}  // namespace

bool CProductDataProvider::Compute(BoolKey key) {
    switch (key.index) {
    // These are false for every product; neither the database nor an option is asked.
    case Keys::CenterOnImageArea.index:
    case Keys::RenderFlag1.index:
    case Keys::Rotate180.index:
    case Keys::Watermark.index:
    case Keys::WatermarkFirstPageOnly.index:
    case Keys::RenderFlag9.index:
    case Keys::RenderFlag10.index:
    case Keys::RenderFlag11.index:
    case Keys::RenderFlag14.index:
    case Keys::RenderFlag17.index:
    case Keys::PageBorders.index:
    case Keys::RenderFlag101.index:
    case Keys::RenderFlag102.index:
    case Keys::CountPagesForGeometry.index:
    case Keys::DeviceGeometry.index:
    case Keys::RenderFlag264.index:
    case Keys::RenderFlag267.index:
    case Keys::GdiAntiAliasingEnabled.index: return false;
    // A product without the feature has neither.
    case Keys::FlipOnShortEdge.index: return CurrentOptionOr(Feature::DuplexEdge, kOff) != kOff;
    case Keys::PosterPrinting.index: return CurrentOptionOr(Feature::Poster, kOff) != kOff;
    // Unlike the rules with a fallback, this one throws when the option cannot be had.
    case Keys::RenderFlag19.index: return CurrentOption(Feature::RenderSwitch) == kOn;
    case Keys::HagakiPrintingEnabled.index: return CurrentOptionOr(Feature::HagakiPrinting, kUnreadable) == kOn;
    // Only whether the option can be read counts; its value is ignored.
    case Keys::MediaSnappingSupported.index: {
        OptionId option = 0;
        return ReadCurrentOption(Feature::RenderCapability, option) == kSuccess;
    }
    case Keys::MediaWithSensorEnabled.index: {
        // Read first, so that a column that cannot be read throws before the other key is touched.
        const bool isWanted = ReadBoolValue(key);
        // The supported key must be brought up to date before it is read below, or the answer
        // would rest on its former value. If it holds no value even then, value() throws, whether
        // the sensor is wanted or not.
        UpdateOwnedKey(Keys::MediaWidthSensorSupported);
        return Read(Keys::MediaWidthSensorSupported).value() && isWanted;
    }
    default: return ReadBoolValue(key);
    }
}

DWORD CProductDataProvider::Compute(DwordKey key) {
    switch (key.index) {
    case Keys::ColorFlags.index:
    case Keys::FormSourceOverride.index:
    case Keys::RenderValue1994.index:
    case Keys::RenderValue1998.index: return 0;
    case Keys::RenderValue1910.index: return kFullSize;
    case Keys::ScalePercent.index: {
        // The percentage is the option itself; the print processor refuses one outside what it can do.
        const bool byPercent = CurrentOptionOr(Feature::FitToOtherSizeChoice, kOff) == kScaleByPercent;
        // With the choice at 3 and a percent option of 75 the result is 75; with any other choice
        // it is 100, whatever the percent option says.
        return byPercent ? static_cast<DWORD>(CurrentOptionOr(Feature::ScalePercent, kFullSize)) : kFullSize;
    }
    case Keys::HtPrintQualityIndex.index: return ReadEnumValue(Keys::HtPrintQuality);
    case Keys::DestPaperSizeIndex.index: {
        const OptionId target = ChosenOption(Feature::TargetSizeChoice);
        // A user's form has no number in the product's column, so its option is passed on: 901
        // stays 901, while 900 is still looked up.
        return IsCustomPaper(target) ? target : ReadDwordValue(key);
    }
    case Keys::ReinsertSource.index: return QueryOptionValue(Feature::InputBin, ChosenOption(Feature::InputBin));
    case Keys::PlainMediaIndex.index: return QueryOptionValue(Feature::MediaType, kPlainMedia);
    case Keys::RenderValue1951.index: return CurrentOption(Feature::RenderValue1);
    case Keys::RenderValue1952.index: return CurrentOption(Feature::RenderValue2);
    case Keys::RenderValue1953.index: return CurrentOption(Feature::RenderValue3);
    case Keys::RenderValue1954.index: return CurrentOption(Feature::RenderValue4);
    case Keys::RenderValue1955.index: return CurrentOption(Feature::RenderValue5);
    case Keys::RenderValue1956.index: return CurrentOption(Feature::RenderValue6);
    case Keys::DefaultTolerance.index:
    case Keys::MediaTypeSnapping.index:
        // Goes by the stored setting, not by a new look at the feature, so the result depends on
        // what that key holds at this moment. No value counts as not supported.
        return Read(Keys::MediaSnappingSupported).value_or(false) ? ReadDwordValue(key) : 0;
    default: return ReadDwordValue(key);
    }
}

float CProductDataProvider::Compute(FloatKey key) {
    switch (key.index) {
    case Keys::LeftOverspray.index:
    case Keys::RightOverspray.index:
    case Keys::TopOverspray.index:
    case Keys::BottomOverspray.index: return ComputeOverspray(key);
    default: return ReadFloatValue(key);
    }
}

// Scales the column's inches by the slider's percentage: 0.25 at 50 gives 0.125. Zero and negative
// values pass unscaled, but the slider is read before that is decided, so a slider that cannot be
// read fails these too.
float CProductDataProvider::ComputeOverspray(FloatKey key) {
    const float inches = ReadFloatValue(key);
    const DWORD percent = ReadEnumValue(Keys::OverspraySlider);
    return inches > 0 ? static_cast<float>(static_cast<double>(inches) * percent / kFullSize) : inches;
}

DWORD CProductDataProvider::Compute(EnumKey key) {
    switch (key.index) {
    case Keys::DuplexMode.index: {
        // Read even when duplex is off, so an edge that cannot be read fails the key in both
        // cases.
        const DWORD edge = ReadEnumValue(key);
        return CurrentOption(Feature::Duplex) == kOff ? 0 : edge;
    }
    case Keys::PosterGrid.index: return PosterGridOf(CurrentOptionOr(Feature::Poster, kUnreadable));
    case Keys::AlternateSource.index: return QueryOptionValue(Feature::InputBin, ChosenOption(Feature::InputBin));
    case Keys::GrayScaleMode.index: return Read(Keys::GrayscaleEnabled).value_or(false) ? ReadEnumValue(key) : 0;
    case Keys::InputBin.index: return ComputeInputBin();
    case Keys::PhotoEnhancementMode.index: {
        // A slider without a stored value counts as off. One slider that is on is enough for
        // enhancement, and the second is then not read.
        const auto isOff = [&](EnumKey slider) { return Read(slider).value_or(kSliderOff) == kSliderOff; };
        return isOff(Keys::SharpnessSlider) && isOff(Keys::SmartFocusSlider) ? kEnhancementOff : kEnhancementOn;
    }
    default: return ReadEnumValue(key);
    }
}

// A printer that cannot choose a tray by itself is told the paper's usual one.
DWORD CProductDataProvider::ComputeInputBin() {
    const DWORD bin = ReadEnumValue(Keys::InputBin);
    const bool canChoose = ReadBoolValue(Keys::AutomaticallySelectSupported);
    // Bin 7 on a printer that cannot choose becomes the paper's default bin; bin 7 on one that
    // can, and any other bin, stay as they are. The default is read only when it is needed.
    return bin == kAutomaticInputBin && !canChoose ? ReadEnumValue(Keys::DefaultInputBinForPaperSize) : bin;
}

std::optional<std::wstring> CProductDataProvider::ReadHostDescription() {
    std::optional<std::wstring> description = DescriptionOfHost();
    // The outer optional says that the host was asked, the inner one whether it had a description.
    // Both are needed to compare the answer at a later UpdateAll.
    if (recording_)
        recording_->hostDescription = description;
    return description;
}

std::wstring CProductDataProvider::Compute(StringKey key) {
    if (key.index != Keys::HostDescription.index)
        return ReadStringValue(key);
    // An empty description is still an answer and replaces the stored text. Only when there is
    // none does the key keep what it held.
    if (auto description = ReadHostDescription())
        return std::move(*description);
    return Read(key).value_or(L"");
}

Bytes CProductDataProvider::Compute(BinaryKey key) {
    switch (key.index) {
    case Keys::WatermarkDefinition.index: {
        const ByteView record = BytesOf(kNoWatermark);
        return {record.begin(), record.end()};
    }
    case Keys::PosterTiles.index: return PosterTilesOf(CurrentOptionOr(Feature::PosterTiles, kUnreadable));
    case Keys::ModuleList.index: return CachedList(key, LoadModuleList);
    case Keys::CommandList.index: return CachedList(key, LoadCommandList);
    case Keys::JobUiDialogs.index: return CachedList(key, LoadJobUiDialogs);
    case Keys::JobUiEvents.index: return CachedList(key, LoadJobUiEvents);
    // Binary keys have no column to fall back on, so one without a rule here is refused.
    default: throw COrvoException(ERROR_INVALID_DATA);
    }
}

// Loads a list once per database copy and hands out a reference into copy_, valid only while that
// copy's lists stay. A loaded list is never empty, since it starts with its count, so empty means
// not loaded yet. After a failure the entry stays empty and the next call tries again.
const Bytes& CProductDataProvider::CachedList(BinaryKey key, Bytes (*load)(sqlite3*)) {
    Bytes& list = copy_.lists[key.index];
    try {
        if (list.empty())
            list = load(copy_.database.get());
    } catch (const COrvoException& failure) {
        // A list without rows is the product's own choice.
        isDamaged_ = isDamaged_ || failure.GetCode() != ERROR_NO_DATA;
        throw;
    }
    return list;
}
