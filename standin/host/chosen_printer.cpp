#include "standin/host/chosen_printer.h"

#include <numeric>

#include "common/text.h"
#include "standin/host/feature_names.h"
#include "standin/host/preferences_file.h"

namespace host {
namespace {

using standin::ListedOption;
using standin::SettingsSession;

struct Setting {
    NamedFeature feature;
    OptionId option;
};

using Settings = std::vector<Setting>;

standin::PrinterSetup OfModel(standin::PrinterSetup setup, const std::optional<std::wstring>& model) {
    if (model)
        std::ranges::copy(standin::ModelFiles(*model), std::back_inserter(setup.ownFiles));
    return setup;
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

std::optional<ListedOption> ListedOf(const SettingsSession& session, FeatureId feature, OptionId option) {
    const auto options = session.Options(feature);
    const auto found = std::ranges::find(options, option, &ListedOption::id);
    return found != options.end() ? std::optional(*found) : std::nullopt;
}

OptionState StateOf(const SettingsSession& session, FeatureId feature, std::optional<OptionId> option) {
    const auto listed = option ? ListedOf(session, feature, *option) : std::nullopt;
    return listed ? listed->state : OptionState::Available;
}

// As ./run options names them.
std::wstring NameOf(const SettingsSession& session, const NamedFeature& feature, OptionId option) {
    const auto listed = feature.isNumber ? std::nullopt : ListedOf(session, feature.id, option);
    return feature.name + L"=" + (listed && !listed->name.empty() ? listed->name : std::to_wstring(option));
}

// What only the driver sets, and the entries of a list that open an editor in the preferences.
void CheckIsChoice(const SettingsSession& session, const NamedFeature& feature, OptionId option) {
    if (!feature.isShown)
        Fail(feature.name + L" is the driver's own record, which no page or ticket shows; it is not set by hand");
    const bool opensEditor = (feature.id == Feature::PaperSize || feature.id == Feature::MediaType) &&
                             (option == Option::UserDefined || option == Option::CustomPaper);
    if (opensEditor) {
        Fail(L"'" + ListedOf(session, feature.id, option).value_or(ListedOption{}).text + L"' of " + feature.name +
             L" opens an editor in the preferences and is no setting: choose what it offers there, with ./run prefs");
    }
}

// The first of the settings that does not hold, made in their order. One that another makes possible is
// made again after the others, so that the order does not count.
std::optional<size_t> FirstRefused(SettingsSession& session, const Settings& settings) {
    std::vector<size_t> waiting(settings.size());
    std::iota(waiting.begin(), waiting.end(), size_t{0});
    for (bool madeAny = true; madeAny && !waiting.empty();) {
        madeAny = false;
        std::erase_if(waiting, [&](size_t index) {
            const Setting& setting = settings[index];
            const bool isMade = !IsUnavailable(StateOf(session, setting.feature.id, setting.option)) &&
                                session.Set(setting.feature.id, setting.option);
            madeAny = madeAny || isMade;
            return isMade;
        });
    }
    if (!waiting.empty())
        return waiting.front();
    // A later setting may have undone an earlier one, withdrawn its option or resolved its conflict.
    for (size_t index = 0; index < settings.size(); ++index) {
        const Setting& setting = settings[index];
        const OptionState state = StateOf(session, setting.feature.id, setting.option);
        if (session.Current(setting.feature.id) != setting.option || state == OptionState::Conflict ||
            IsUnavailable(state))
            return index;
    }
    return std::nullopt;
}

bool Holds(const RuleCondition& condition, OptionId current) {
    switch (condition.test) {
    case 1: return current == condition.option;
    case 2: return current != condition.option;
    case 3: return current > condition.option;
    case 5: return current < condition.option;
    default: return true;
    }
}

// `current` tells each feature's option.
template <typename Current>
bool Holds(const EnablingRule& rule, Current&& current) {
    bool isSufficient = false;
    bool wasSufficient = false;
    for (const RuleCondition& condition : rule.conditions) {
        const bool held = Holds(condition, current(condition.feature));
        if (!condition.isSufficient && !held)
            return false;
        isSufficient = isSufficient || condition.isSufficient;
        wasSufficient = wasSufficient || (condition.isSufficient && held);
    }
    return !isSufficient || wasSufficient;
}

// Each option of another feature that would make one of the rules hold, as "Name=Option".
std::vector<std::wstring> OptionsThatEnable(const SettingsSession& session, const std::vector<NamedFeature>& features,
                                            const std::vector<const EnablingRule*>& rules) {
    std::vector<std::wstring> needed;
    for (const EnablingRule* rule : rules) {
        for (const RuleCondition& condition : rule->conditions) {
            const auto feature = std::ranges::find(features, condition.feature, &NamedFeature::id);
            if (feature == features.end())
                continue;
            for (const ListedOption& option : session.Options(feature->id)) {
                const auto current = [&](FeatureId id) {
                    return id == feature->id ? option.id : session.Current(id).value_or(0);
                };
                const std::wstring name = NameOf(session, *feature, option.id);
                if (!IsUnavailable(option.state) && Holds(*rule, current) &&
                    std::ranges::find(needed, name) == needed.end())
                    needed.push_back(name);
            }
        }
    }
    return needed;
}

// A feature that the settings grey out is as by default, whatever it is set to.
void CheckIsEnabled(const SettingsSession& session, const std::vector<NamedFeature>& features,
                    const std::vector<EnablingRule>& rules, const Setting& setting) {
    const auto current = [&](FeatureId id) { return session.Current(id).value_or(0); };
    std::vector<const EnablingRule*> enabling;
    for (const EnablingRule& rule : rules) {
        if (rule.feature == setting.feature.id)
            enabling.push_back(&rule);
    }
    if (enabling.empty() || std::ranges::any_of(enabling, [&](auto* rule) { return Holds(*rule, current); }))
        return;
    std::wstring needed;
    const auto options = OptionsThatEnable(session, features, enabling);
    for (size_t index = 0; index < options.size(); ++index)
        needed += (index == 0 ? L"" : index + 1 == options.size() ? L" or " : L", ") + options[index];
    Fail(L"--set " + NameOf(session, setting.feature, setting.option) + L" does nothing without " +
         (needed.empty() ? L"other settings" : L"--set " + needed));
}

// A setting of a feature that the settings grey out would do nothing.
void CheckTakesEffect(const SettingsSession& session, const std::vector<NamedFeature>& features,
                      const Settings& settings, HANDLE printer) {
    const std::vector<EnablingRule> rules = ReadEnablingRules(printer);
    for (const Setting& setting : settings) {
        OptionId fallback = 0;
        session.Interface().GetDefaultFeatureOption(setting.feature.id, &fallback);
        if (setting.option != fallback)
            CheckIsEnabled(session, features, rules, setting);
    }
}

// Names the setting that it clashes with: another of the command, else one that it starts from.
[[noreturn]] void Refuse(HANDLE printer, const standin::Devmode& from, const std::vector<NamedFeature>& features,
                         const Settings& settings, size_t refused) {
    const SettingsSession names(printer, from);
    const std::wstring what =
        L"the printer refuses " + NameOf(names, settings[refused].feature, settings[refused].option);
    SettingsSession alone(printer, from);
    const bool isRefusedAlone = FirstRefused(alone, {settings[refused]}).has_value();
    for (size_t other = 0; other < settings.size() && !isRefusedAlone; ++other) {
        if (other == refused)
            continue;
        SettingsSession trial(printer, from);
        if (FirstRefused(trial, other < refused ? Settings{settings[other], settings[refused]}
                                                : Settings{settings[refused], settings[other]}))
            Fail(what + L" together with " + NameOf(names, settings[other].feature, settings[other].option));
    }
    IExternalSettings& external = names.Interface();
    for (const NamedFeature& feature : features) {
        OptionId fallback = 0;
        const auto current = names.Current(feature.id);
        if (!current || feature.id == settings[refused].feature.id ||
            external.GetDefaultFeatureOption(feature.id, &fallback) != kSuccess || fallback == *current)
            continue;
        SettingsSession trial(printer, from);
        if (trial.Set(feature.id, fallback) && !FirstRefused(trial, {settings[refused]}))
            Fail(what + L" together with " + NameOf(names, feature, *current) + L", which it starts from");
    }
    // An option that is withdrawn while its feature is greyed.
    CheckIsEnabled(names, features, ReadEnablingRules(printer), settings[refused]);
    Fail(what + L" together with its other settings");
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
        devmode_ = WithSettings(*this, devmode_, choice.settings);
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

standin::Devmode WithSettings(const standin::SamplePrinter& printer, const standin::Devmode& from,
                              const std::vector<std::wstring>& texts) {
    const std::vector<NamedFeature> features = ReadFeatureNames(printer.Handle());
    Settings settings;
    {
        const SettingsSession session(printer.Handle(), from);
        for (const std::wstring& text : texts) {
            const size_t equals = text.find(L'=');
            if (equals == std::wstring::npos)
                Fail(L"--set takes FEATURE=OPTION, not '" + text + L"'");
            const NamedFeature feature = FindFeature(features, text.substr(0, equals));
            const OptionId option = FindOption(session, feature, text.substr(equals + 1));
            CheckIsChoice(session, feature, option);
            settings.push_back({feature, option});
        }
    }
    // The later of two settings of a feature is the one that counts.
    Settings counted;
    for (size_t index = 0; index < settings.size(); ++index) {
        if (std::none_of(settings.begin() + index + 1, settings.end(),
                         [&](const Setting& later) { return later.feature.id == settings[index].feature.id; }))
            counted.push_back(settings[index]);
    }
    SettingsSession session(printer.Handle(), from);
    if (const auto refused = FirstRefused(session, counted))
        Refuse(printer.Handle(), from, features, counted, *refused);
    for (const NamedFeature& feature : features) {
        if (StateOf(session, feature.id, session.Current(feature.id)) == OptionState::Conflict)
            Fail(L"the printer refuses these settings together with its " + feature.name);
    }
    CheckTakesEffect(session, features, counted, printer.Handle());
    return printer.Merged(session.Save().get());
}

}  // namespace host
