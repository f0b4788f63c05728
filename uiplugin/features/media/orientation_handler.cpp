#include "uiplugin/features/media/orientation_handler.h"

#include <algorithm>

#include "uiplugin/features/schema/print_capabilities.h"
#include "uiplugin/features/schema/print_ticket.h"

namespace {

constexpr OptionId kPortrait = 1;
constexpr OptionId kLandscape = 2;
constexpr OptionId kUpright = 1;
constexpr OptionId kRotated = 2;

struct PageOrientation {
    const wchar_t* keyword;
    OptionId orientation;
    OptionId rotation;
    // The printer cannot turn a page over: these are understood, but neither offered nor written.
    bool isReverse = false;
};

constexpr wchar_t kPageOrientation[] = L"PageOrientation";
constexpr PageOrientation kOrientations[] = {
    {L"Portrait", kPortrait, kUpright},
    {L"Landscape", kLandscape, kUpright},
    {L"ReversePortrait", kPortrait, kUpright, true},
    {L"ReverseLandscape", kLandscape, kUpright, true},
    {L"QKRotatePortrait90", kPortrait, kRotated},
    {L"QKRotateLandscape90", kLandscape, kRotated},
};

// Portrait for a ticket that names none of them.
const PageOrientation& GetPageOrientation(const CPrintTicket& ticket) {
    std::wstring option;
    ticket.GetSelectedOption(kPageOrientation, option);
    const auto* found = std::ranges::find(kOrientations, WithoutPrefix(option), &PageOrientation::keyword);
    return found != std::end(kOrientations) ? *found : kOrientations[0];
}

const wchar_t* KeywordOf(OptionId orientation, OptionId rotation) {
    const auto* found = std::ranges::find_if(kOrientations, [&](const PageOrientation& row) {
        return row.orientation == orientation && (row.rotation == kRotated) == (rotation == kRotated);
    });
    return (found != std::end(kOrientations) ? found : kOrientations)->keyword;
}

HRESULT WritePageOrientation(CPrintCapabilities& capabilities, const CPageOrientationKeywords& keywords) {
    XmlNode root;
    if (const HRESULT result = capabilities.SelectRoot(root); !root)
        return result;
    const std::wstring name = keywords.feature.text.GetChars();
    capabilities.RemoveFeature(name);
    XmlNode feature;
    HRESULT result = capabilities.AddFeature(name, L"Orientation", feature);
    for (const KeywordEntry& entry : keywords.options) {
        if (FAILED(result) || !entry.present)
            continue;
        XmlNode option;
        result = capabilities.AddOption(entry.text.GetChars(), L"", entry.identity, option);
        if (SUCCEEDED(result))
            result = AppendChild(feature, option);
    }
    return SUCCEEDED(result) ? AppendChild(root, feature) : result;
}

}  // namespace

HRESULT COrientationHandler::ReadPrintTicket(const CPrintTicket& ticket) {
    if (!services_)
        return S_OK;
    return GuardedSchema([&] {
        const PageOrientation& chosen = GetPageOrientation(ticket);
        services_->SetCurrentOption(Feature::Orientation, Feature::Orientation, chosen.orientation);
        return services_->SetCurrentOption(Feature::Orientation, Feature::Rotation, chosen.rotation);
    });
}

HRESULT COrientationHandler::WritePrintTicket(CPrintTicket& ticket) {
    OptionId orientation = kPortrait;
    OptionId rotation = kUpright;
    EngineStatus status = kSuccess;
    if (services_) {
        services_->GetCurrentOption(Feature::Orientation, orientation);
        status = services_->GetCurrentOption(Feature::Rotation, rotation);
    }
    const HRESULT result =
        GuardedSchema([&] { return ticket.ReplaceFeature(kPageOrientation, KeywordOf(orientation, rotation)); });
    return FAILED(result) ? result : status;
}

void COrientationHandler::FillKeywords() {
    bool canRotate = false;
    for (const FeatureId feature : dependants_)
        canRotate |= feature == Feature::Rotation;
    keywords_.feature = {.text = kPageOrientation, .present = true};
    std::ranges::transform(kOrientations, keywords_.options.begin(), [&](const PageOrientation& row) {
        return KeywordEntry{.text = row.keyword, .present = !row.isReverse && (canRotate || row.rotation != kRotated)};
    });
}

HRESULT COrientationHandler::WritePrintCapabilities(IXMLDOMDocument2*, IXMLDOMDocument2* capabilities) {
    if (capabilities) {
        GuardedSchema([&] {
            FillKeywords();
            CPrintCapabilities document(capabilities, &keywords_);
            return WritePageOrientation(document, keywords_);
        });
    }
    return S_OK;
}

EngineStatus COrientationHandler::OnNotify(FeatureId, Notification code, void*, void*) {
    if (code != Notification::ToggleOrientation || !services_)
        return kFailure;
    OptionId current = kPortrait;
    bool userText = false;
    services_->GetCurrentOption(Feature::Orientation, current, &userText);
    const bool isPortrait = userText || current == kPortrait;
    return services_->SetCurrentOption(classId_, Feature::Orientation, isPortrait ? kLandscape : kPortrait);
}
