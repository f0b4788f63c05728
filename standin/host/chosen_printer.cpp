#include "standin/host/chosen_printer.h"

#include "common/text.h"
#include "standin/host/feature_names.h"
#include "standin/host/preferences_file.h"

namespace host {
namespace {

using standin::ListedOption;
using standin::SettingsSession;

struct Setting {
    std::wstring text;
    FeatureId feature;
    OptionId option;
};

standin::PrinterSetup OfModel(standin::PrinterSetup setup, const std::optional<std::wstring>& model) {
    if (model)
        std::ranges::copy(standin::ModelFiles(*model), std::back_inserter(setup.ownFiles));
    return setup;
}

NamedFeature FindFeature(const std::vector<NamedFeature>& features, const std::wstring& name) {
    for (const NamedFeature& feature : features) {
        if (name == std::to_wstring(feature.id) || EqualsNoCase(name, feature.name))
            return feature;
    }
    Fail(L"the printer has no feature '" + name + L"'; see ./run options");
}

OptionId FindOption(const SettingsSession& session, const NamedFeature& feature, const std::wstring& name) {
    const OptionId number = std::wcstol(name.c_str(), nullptr, 10);
    const bool isId = name == std::to_wstring(number);
    if (feature.isNumber) {
        if (!isId || number < feature.lowest || number > feature.highest)
            Fail(Format(L"%s takes a number from %ld to %ld, not '%s'", feature.name.c_str(), feature.lowest,
                        feature.highest, name.c_str()));
        return number;
    }
    const auto options = session.Options(feature.id);
    auto found = isId ? std::ranges::find(options, number, &ListedOption::id) : options.end();
    if (found == options.end()) {
        found = std::ranges::find_if(
            options, [&](auto& option) { return EqualsNoCase(name, option.name) || EqualsNoCase(name, option.text); });
    }
    if (found == options.end()) {
        std::wstring names;
        for (const ListedOption& option : options)
            names += (names.empty() ? L"" : L", ") + option.name;
        Fail(feature.name + L" has no option '" + name + L"'; its options are " + names);
    }
    return found->id;
}

OptionState StateOf(const SettingsSession& session, FeatureId feature, std::optional<OptionId> option) {
    const auto options = session.Options(feature);
    const auto found = std::ranges::find(options, option, &ListedOption::id);
    return found != options.end() ? found->state : OptionState::Available;
}

[[noreturn]] void Refuse(const Setting& setting) {
    Fail(L"the printer refuses " + setting.text + L" together with its other settings");
}

}  // namespace

PrinterChoice::PrinterChoice(CommandLine& arguments)
    : model(arguments.TakeValue(L"--model")),
      ticket(arguments.TakeValue(L"--ticket")),
      settings(arguments.TakeValues(L"--set")) {}

ChosenPrinter::ChosenPrinter(const PrinterChoice& choice, standin::PrinterSetup setup, const DEVMODEW* base)
    : SamplePrinter(OfModel(std::move(setup), choice.model)), starting_(StartFrom(choice, base)), devmode_(starting_) {
    if (choice.ticket)
        ApplyTicket(*choice.ticket);
    if (!choice.settings.empty())
        ApplySettings(choice.settings);
}

standin::Devmode ChosenPrinter::StartFrom(const PrinterChoice& choice, const DEVMODEW* base) const {
    const auto preferences = PreferencesFile(choice.model).Restore(Handle());
    return Merged(base || !preferences ? base : preferences->get());
}

void ChosenPrinter::ApplyTicket(const std::wstring& file) {
    const auto ticket = standin::XmlDocument::TryLoad(ExistingFile(file));
    if (!ticket || ticket->Select(L"/psf:PrintTicket").empty())
        Fail(file + L" is not a print ticket");
    devmode_ = WithTicket(*ticket, devmode_);
}

void ChosenPrinter::ApplySettings(const std::vector<std::wstring>& settings) {
    const std::vector<NamedFeature> features = ReadFeatureNames(Handle());
    SettingsSession session(Handle(), devmode_);
    std::map<FeatureId, Setting> applied;
    for (const std::wstring& text : settings) {
        const size_t equals = text.find(L'=');
        if (equals == std::wstring::npos)
            Fail(L"--set takes FEATURE=OPTION, not '" + text + L"'");
        const NamedFeature feature = FindFeature(features, text.substr(0, equals));
        const Setting setting = {text, feature.id, FindOption(session, feature, text.substr(equals + 1))};
        if (IsUnavailable(StateOf(session, feature.id, setting.option)) || !session.Set(feature.id, setting.option))
            Refuse(setting);
        applied.insert_or_assign(feature.id, setting);
    }
    // A later setting may have undone an earlier one, or have resolved its conflict.
    for (const auto& [feature, setting] : applied) {
        if (session.Current(feature) != setting.option ||
            StateOf(session, feature, setting.option) == OptionState::Conflict)
            Refuse(setting);
    }
    for (const NamedFeature& feature : features) {
        if (StateOf(session, feature.id, session.Current(feature.id)) == OptionState::Conflict)
            Fail(L"the printer refuses these settings together with its " + feature.name);
    }
    devmode_ = Merged(session.Save().get());
}

}  // namespace host
