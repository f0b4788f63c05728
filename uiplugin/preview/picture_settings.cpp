#include "uiplugin/preview/picture_settings.h"

#include "uiplugin/features/paper/paper_notifications.h"

namespace {

constexpr OptionId kOff = 1;
constexpr OptionId kOn = 2;
// These two papers have no border whatever BorderlessPaperSize says.
constexpr OptionId kBorderlessPapers[] = {174, 175};
constexpr DWORD kEnvelopeGroup = 6;
constexpr SIZE kUnknownPaper = {2400, 3300};

template <typename Field>
void ReadInto(Field& field, IEngineServices* services, FeatureId feature) {
    if (const auto option = ReadOption(services, feature))
        field = static_cast<Field>(*option);
}

void ReadPaper(PictureSettings& settings, IEngineServices* services) {
    const auto paper = ReadOption(services, Feature::PaperSize);
    if (!paper)
        return;
    settings.hasPaper = true;
    settings.borderless |= *paper == kBorderlessPapers[0] || *paper == kBorderlessPapers[1];
    TreeViewOption row;
    settings.envelope =
        services->GetTreeViewOption(Feature::PaperSize, *paper, row) == kSuccess && row.GroupId == kEnvelopeGroup;
}

}  // namespace

PageOrientation PictureSettings::SheetOrientation() const {
    if (!PagesLieAcross())
        return orientation;
    return orientation == PageOrientation::Landscape ? PageOrientation::Portrait : PageOrientation::Landscape;
}

std::optional<OptionId> ReadOption(IEngineServices* services, FeatureId feature) {
    OptionId option = 0;
    if (!services || services->GetCurrentOption(feature, option) != kSuccess)
        return std::nullopt;
    return option;
}

PictureSettings ReadPictureSettings(IEngineServices* services) {
    PictureSettings settings;
    ReadInto(settings.orientation, services, Feature::Orientation);
    if (ReadOption(services, Feature::NupChoice) != 0)
        ReadInto(settings.pagesPerSheet, services, Feature::NupChoice);
    ReadInto(settings.order, services, Feature::NUpPageOrderChoice);
    ReadInto(settings.booklet, services, Feature::BookletPrintingChoice);
    ReadInto(settings.resizing, services, Feature::FitToOtherSizeChoice);
    ReadInto(settings.posterSize, services, Feature::Poster);
    settings.twoSided = ReadOption(services, Feature::Duplex).value_or(kOff) != kOff;
    settings.boundAtTop = ReadOption(services, Feature::DuplexEdge) == kOn;
    settings.borderless = ReadOption(services, Feature::BorderlessPaperSize) == kOn;
    settings.mirrored = ReadOption(services, Feature::MirrorPrint) == kOn;
    settings.grey = ReadOption(services, Feature::PrintColorAsGray) == kOn;
    settings.sepia = ReadOption(services, Feature::Sepia) == kOn;
    ReadPaper(settings, services);
    for (FeatureId tile = 0; tile < settings.tilesLeftOut.size(); ++tile)
        settings.tilesLeftOut[tile] = ReadOption(services, Feature::FirstPosterTile + tile) == kOff;
    return settings;
}

std::optional<SIZE> QueryPaperSize(IEngineServices* services, FeatureId feature) {
    OptionId option = 0;
    bool userText = false;
    PaperId value = 0;
    // The target sizes have the option ids of the papers.
    if (!services || services->GetCurrentOption(feature, option, &userText) != kSuccess || userText ||
        services->GetOptionValue(Feature::PaperSize, option, value) != kSuccess)
        return std::nullopt;
    PaperDimensions size;
    const EngineStatus status = services->SendFeatureNotification(Feature::LayoutPreview, Feature::PaperSize,
                                                                  Notification::GetPaperSize, &value, &size);
    return status == kSuccess ? SIZE{size.width, size.height} : kUnknownPaper;
}
