/*
 * Carries page scaling between the driver's features and the PageScaling feature of a print
 * ticket: none, fit to a chosen paper, or a percentage. Reading turns the ticket into a
 * PageScalingSetting and then into current options; writing goes the other way and asks the paper
 * size feature for the measures of the target. One table of numbers drives the reading, the
 * writing and the capabilities. Notifications keep the list of target sizes in step with the
 * user's forms and can switch scaling off, while Commit ties the target to the current paper in
 * certain cases.
 */
#include "uiplugin/features/layout/fit_to_size_handler.h"

#include <cstdlib>

#include "common/text.h"

namespace {

constexpr HandlerKey kCaller = Feature::FitToOtherSizeChoice;

constexpr wchar_t kPageScaling[] = L"PageScaling";
// By ScalingKind.
constexpr const wchar_t* kKinds[] = {L"None", L"QKPrintDocumentOn", L"CustomSquare"};

// Both limits serve twice, as the range told in the capabilities and as the clamp on what a ticket
// asks for, so the two cannot drift apart.
constexpr int kLowestPercent = 25;
constexpr int kHighestPercent = 400;
// Paper sizes are in tenths of a millimetre and the ticket takes micrometres: a width of 2100
// becomes 210000.
constexpr int kMicrometresPerPaperUnit = 100;

// A number of an option, and the parameter that holds it.
struct ScalingNumber {
    ScalingKind kind;
    const wchar_t* property;
    const wchar_t* parameter;
    // A pointer to a member, so that one loop can read or write whichever number of the setting a
    // row describes.
    int PageScalingSetting::*field;
    // This and the two limits go into the parameter definition alone; they are not applied to a
    // setting that is read or written.
    int initial;
    int minimum;
    int maximum;
    const wchar_t* unit;
};

// A new number needs just a row here to be read, written and described. The kind in the row
// decides with which option it appears.
constexpr ScalingNumber kNumbers[] = {
    {ScalingKind::FitToPaper, L"ScaleWidth", L"PageScalingScaleWidth", &PageScalingSetting::width, 76200, 76200, 296968,
     L"microns"},
    {ScalingKind::FitToPaper, L"ScaleHeight", L"PageScalingScaleHeight", &PageScalingSetting::height, 127000, 127000,
     431800, L"microns"},
    {ScalingKind::FitToPaper, L"QKScaleToFit", L"PageQKPrintDocumentOnScaleToFit", &PageScalingSetting::scaleToFit, 0,
     0, 1, L"Bool"},
    {ScalingKind::Percentage, L"Scale", L"PageScalingScale", &PageScalingSetting::percent, 100, kLowestPercent,
     kHighestPercent, L"Percent"},
};

// Size alone cannot tell a paper from its borderless twin. It comes last, as it is read only where present.
constexpr ScalingNumber kBorderlessTarget = {ScalingKind::FitToPaper,
                                             L"QKBorderless",
                                             L"PageQKPrintDocumentOnBorderless",
                                             &PageScalingSetting::borderless,
                                             0,
                                             0,
                                             1,
                                             L"Bool"};

std::vector<LayoutProperty> PropertiesOf(const PageScalingSetting& setting) {
    std::vector<LayoutProperty> properties;
    const auto add = [&](const ScalingNumber& number) {
        // Rows of other kinds are passed over: None yields no properties, Percentage yields Scale,
        // and FitToPaper yields width, height, scale-to-fit and, last, borderless.
        if (number.kind == setting.kind)
            properties.push_back({number.property, std::to_wstring(setting.*number.field), number.parameter});
    };
    std::ranges::for_each(kNumbers, add);
    add(kBorderlessTarget);
    return properties;
}

ParameterDefRecord DefinitionOf(const ScalingNumber& number) {
    return {.name = number.parameter,
            .kind = ParameterKind::Integer,
            .defaultValue = std::to_wstring(number.initial),
            .minimum = static_cast<double>(number.minimum),
            .maximum = static_cast<double>(number.maximum),
            .multiple = 1,
            .unitType = number.unit};
}

bool HasMediaMeasure(const CPrintTicket& ticket, const wchar_t* measure) {
    int value = 0;
    std::wstring option;
    // Just the presence of the number matters, so the value that was read is dropped.
    return SUCCEEDED(ticket.GetSelectedOption(L"PageMediaSize", option)) &&
           SUCCEEDED(ticket.GetScoredPropertyInt(L"PageMediaSize", measure, value));
}

long NumberIn(const char* text) {
    // Missing data counts as 0, as does text that is no number.
    return text ? std::atol(text) : 0;
}

}  // namespace

HRESULT GetPageScaling(const CPrintTicket& ticket, PageScalingSetting& setting) {
    std::wstring option;
    HRESULT result = ticket.GetSelectedOption(kPageScaling, option);
    if (FAILED(result))
        return result;
    // A ticket with half a paper size is not trusted, nor an unknown option in one that has none.
    const bool hasWidth = HasMediaMeasure(ticket, L"MediaSizeWidth");
    if (hasWidth && !HasMediaMeasure(ticket, L"MediaSizeHeight"))
        return kSchemaNotFound;
    const auto position = PositionOf(kKinds, WithoutPrefix(option));
    // With a full paper size in the ticket an unknown option succeeds and leaves the setting as
    // the caller made it.
    if (!position)
        return hasWidth ? S_OK : kSchemaNotFound;
    const auto kind = static_cast<ScalingKind>(*position);
    // S_FALSE is a success code, so it passes the FAILED test in Read, which goes on with its
    // default setting.
    if (kind == ScalingKind::None)
        return S_FALSE;

    setting.kind = kind;
    for (const ScalingNumber& number : kNumbers) {
        if (number.kind == kind)
            result = ticket.GetScoredPropertyInt(kPageScaling, number.property, setting.*number.field);
    }
    // The outcome of this call is not kept, so a ticket without the borderless property does not
    // fail because of it.
    if (kind == kBorderlessTarget.kind)
        ticket.GetScoredPropertyInt(kPageScaling, kBorderlessTarget.property, setting.*kBorderlessTarget.field);
    // A ticket that asks for 10 percent gets 25, and one that asks for 500 gets 400.
    setting.percent = std::clamp(setting.percent, kLowestPercent, kHighestPercent);
    return result;
}

HRESULT SetPageScaling(CPrintTicket& ticket, const PageScalingSetting& setting) {
    const int position = static_cast<int>(setting.kind);
    if (!IsPositionOf(kKinds, position))
        return E_INVALIDARG;
    const LayoutOption option = {kKinds[position], PropertiesOf(setting)};
    return SetLayoutFeature(ticket, {kPageScaling, {option}});
}

HRESULT CFitToSizeHandler::ReadPrintTicket(const CPrintTicket& ticket) {
    // The result is not passed on: a ticket without usable scaling counts as read, and the options
    // stay as they were.
    CLayoutHandler::ReadPrintTicket(ticket);
    return S_OK;
}

HRESULT CFitToSizeHandler::WritePrintTicket(CPrintTicket& ticket) {
    return services_ ? CLayoutHandler::WritePrintTicket(ticket) : E_FAIL;
}

HRESULT CFitToSizeHandler::Read(const CPrintTicket& ticket) {
    PageScalingSetting setting;
    if (const HRESULT result = GetPageScaling(ticket, setting); FAILED(result))
        return result;
    if (setting.kind == ScalingKind::FitToPaper)
        SelectTargetOfSize({{setting.width, setting.height}, setting.borderless == 1});
    // The kind can serve as the position because kKinds and the feature's options follow the order
    // of ScalingKind.
    SelectPosition(kCaller, Feature::FitToOtherSizeChoice, static_cast<int>(setting.kind));
    return services_->SetCurrentOption(kCaller, Feature::ScalePercent, setting.percent);
}

void CFitToSizeHandler::SelectTargetOfSize(PaperOfSize target) {
    OptionId paper = 0;
    // The answer comes back in paper, and 0 there means that no paper of this size was found. The
    // target then keeps its present option.
    services_->SendFeatureNotification(kCaller, Feature::PaperSize, Notification::FindPaperOfSize, &target, &paper);
    if (paper != 0)
        services_->SetCurrentOption(kCaller, Feature::TargetSizeChoice, paper);
}

HRESULT CFitToSizeHandler::Write(CPrintTicket& ticket) {
    EngineStatus status = kSuccess;
    PageScalingSetting setting;
    setting.kind = static_cast<ScalingKind>(CurrentPosition(Feature::FitToOtherSizeChoice, std::size(kKinds), status));
    setting.percent = services_->CurrentOptionOr(Feature::ScalePercent, setting.percent);
    // The measuring comes before SetPageScaling, so a target without a usable size fails before
    // the ticket is changed.
    if (setting.kind == ScalingKind::FitToPaper && !MeasureTarget(setting))
        return E_FAIL;
    return SetPageScaling(ticket, setting);
}

bool CFitToSizeHandler::MeasureTarget(PageScalingSetting& setting) {
    OptionId target = 0;
    PaperId paper = 0;
    PaperDimensions size;
    // Each step needs the output of the one before: the current option, the paper it stands for,
    // and the size of that paper. The || stops at the first failure.
    if (services_->GetCurrentOption(Feature::TargetSizeChoice, target) != kSuccess ||
        services_->GetOptionValue(Feature::TargetSizeChoice, target, paper) != kSuccess ||
        services_->SendFeatureNotification(kCaller, Feature::PaperSize, Notification::GetPaperSize, &paper, &size) !=
            kSuccess)
        return false;
    setting.width = size.width * kMicrometresPerPaperUnit;
    setting.height = size.height * kMicrometresPerPaperUnit;
    bool borderless = false;
    // Asked separately because two papers can share a width and height and differ just in this.
    // Without an answer the paper counts as bordered.
    services_->SendFeatureNotification(kCaller, Feature::PaperSize, Notification::IsBorderlessPaper, &paper,
                                       &borderless);
    setting.borderless = borderless ? 1 : 0;
    // The numbers are already in the setting at this point, so a caller must not use them when
    // this is false.
    return size.width > 0 && size.height > 0;
}

LayoutCapabilities CFitToSizeHandler::Describe() const {
    LayoutCapabilities description = {{FeatureKeyword(Feature::FitToOtherSizeChoice),
                                       NamedOptions(Feature::FitToOtherSizeChoice, std::size(kKinds))}};
    // The braces set the kind, the first member of PageScalingSetting, and leave the other numbers
    // at their defaults. The counter rises in the order of ScalingKind, so the options must be
    // listed in that order.
    for (int position = 0; LayoutOption & option : description.feature.options)
        option.properties = PropertiesOf({static_cast<ScalingKind>(position++)});
    std::ranges::transform(kNumbers, std::back_inserter(description.parameters), DefinitionOf);
    description.parameters.push_back(DefinitionOf(kBorderlessTarget));
    return description;
}

EngineStatus CFitToSizeHandler::OnNotify(FeatureId, Notification code, void* data, void*) {
    // Each code handled below reads through data, so a null is refused for all of them at once.
    if (!services_ || !data)
        return kFailure;
    constexpr OptionId kOneSheet = 1;
    switch (code) {
    case Notification::FormAdded: return AddTargetSize(*static_cast<const UserForm*>(data));
    case Notification::FormRemoved:
        return services_->RemoveOption(kCaller, Feature::TargetSizeChoice, *static_cast<const PaperId*>(data));
    case Notification::FormsLoaded: return AddTargetSizes(*static_cast<const UserFormMap*>(data));
    case Notification::PosterSizeChanged:
        // A poster of one sheet leaves scaling alone; any other choice turns it off.
        return *static_cast<const OptionId*>(data) == kOneSheet ? kSuccess : SwitchOff();
    default: return kFailure;
    }
}

EngineStatus CFitToSizeHandler::AddTargetSize(const UserForm& form) {
    OptionInfo record{};
    // The form's id doubles as the option number, which lets FormRemoved take the option out with
    // nothing but the paper's id.
    record.OptionIndex = form.id;
    record.FeatureId = Feature::TargetSizeChoice;
    CopyText(record.DisplayText, form.name);
    return services_->AddOption(kCaller, Feature::TargetSizeChoice, form.id, record);
}

EngineStatus CFitToSizeHandler::AddTargetSizes(const UserFormMap& forms) {
    // This remains the answer when the map is empty or has no bordered form; otherwise the result
    // of the last addition counts.
    EngineStatus result = kFailure;
    for (const auto& [id, form] : forms) {
        if (form.kind == FormKind::Bordered)
            result = AddTargetSize({.name = form.name, .id = id});
    }
    return result;
}

EngineStatus CFitToSizeHandler::SwitchOff() {
    OptionId paper = 0;
    // The target returns to the current paper first, then scaling goes to None, and the control is
    // disabled last. A step that answers kFailure ends the sequence but does not undo the steps
    // before it.
    if (services_->GetCurrentOption(Feature::PaperSize, paper) == kFailure ||
        services_->SetCurrentOption(kCaller, Feature::TargetSizeChoice, paper) == kFailure ||
        SelectPosition(kCaller, Feature::FitToOtherSizeChoice, static_cast<int>(ScalingKind::None)) == kFailure)
        return kFailure;
    return services_->SetFeatureState(kCaller, Feature::TargetSizeChoice, WidgetState::Disabled);
}

EngineStatus CFitToSizeHandler::Commit(FeatureId, const char* data1, const char* data2, const char*) {
    if (!services_)
        return kFailure;
    const auto impose = [&](OptionId target) {
        return services_->SetCurrentOption(kCaller, Feature::TargetSizeChoice, target, OptionState::Imposed);
    };
    OptionId paper = 0;
    EngineStatus result = services_->GetCurrentOption(Feature::PaperSize, paper);
    // The cast makes a negative id very large, -1 becoming 4294967295, so it too counts as lying
    // beyond the database papers.
    if (static_cast<DWORD>(paper) > kLastDatabasePaper) {
        OptionId target = paper;
        // The paper itself becomes the target if the list offers it, otherwise the list's default
        // does. If there is no default either, nothing is imposed and that status is kept.
        if (services_->HasOption(Feature::TargetSizeChoice, paper) ||
            (result = services_->GetDefaultOption(Feature::TargetSizeChoice, target)) == kSuccess)
            result = impose(target);
    }
    // data1 names a feature and data2 one of its options. While Duplex stands at that option the
    // target is held to the current paper, and as this comes last it replaces a default imposed
    // above.
    if (NumberIn(data1) == Feature::Duplex) {
        OptionId duplex = 0;
        result = services_->GetCurrentOption(Feature::Duplex, duplex);
        if (result == kSuccess && duplex == NumberIn(data2))
            result = impose(paper);
    }
    return result;
}
