/*
 * Turns a model, a ticket and FEATURE=OPTION texts into a DEVMODE that the driver accepts, or
 * fails with a message that names the clash. WithSettings parses the texts, and Checked makes them
 * in a session and looks in turn for a refused setting, a conflict and a setting without effect.
 * To explain a failure, the other functions replay parts of the settings in new sessions, each
 * begun from the same DEVMODE. Checked also runs for the trials behind the advice, with `explains`
 * off so that these start no trials of their own.
 */
#include "standin/host/chosen_printer.h"

#include <numeric>

#include "common/text.h"
#include "standin/host/feature_names.h"
#include "standin/host/greyed_features.h"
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

// The model's files are added to those already in the setup; without a model the setup stays as it
// is.
standin::PrinterSetup OfModel(standin::PrinterSetup setup, const std::optional<std::wstring>& model) {
    if (model)
        std::ranges::copy(standin::ModelFiles(*model), std::back_inserter(setup.ownFiles));
    return setup;
}

OptionId FindOption(const SettingsSession& session, const NamedFeature& feature, const std::wstring& name) {
    // A text counts as an id only if its number prints back the same: 7 does, while 07, 7x and A4
    // do not.
    const OptionId number = std::wcstol(name.c_str(), nullptr, 10);
    const bool isId = name == std::to_wstring(number);
    // A numeric feature has no list to search; its bounds are both allowed.
    if (feature.isNumber) {
        if (!isId || number < feature.lowest || number > feature.highest)
            Fail(Format(L"%s takes a number from %ld to %ld, not '%s'", feature.name.c_str(), feature.lowest,
                        feature.highest, name.c_str()));
        return number;
    }
    const auto options = session.Options(feature.id);
    // An id that is not listed is still tried as a name, so an option that is called by a number
    // can be found. Of several matching names the first listed wins.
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

// Returns a copy, because the list it was found in ends with this call.
std::optional<ListedOption> ListedOf(const SettingsSession& session, FeatureId feature, OptionId option) {
    const auto options = session.Options(feature);
    const auto found = std::ranges::find(options, option, &ListedOption::id);
    return found != options.end() ? std::optional(*found) : std::nullopt;
}

// No option, or one that is not listed, counts as available. For a numeric value that has no list
// entry, IsHeld thus rests on the current value alone.
OptionState StateOf(const SettingsSession& session, FeatureId feature, std::optional<OptionId> option) {
    const auto listed = option ? ListedOf(session, feature, *option) : std::nullopt;
    return listed ? listed->state : OptionState::Available;
}

// As ./run options names them.
std::wstring NameOf(const SettingsSession& session, const NamedFeature& feature, OptionId option) {
    // Without a listed name the number stands in, which FindOption accepts as well.
    const auto listed = feature.isNumber ? std::nullopt : ListedOf(session, feature.id, option);
    return feature.name + L"=" + (listed && !listed->name.empty() ? listed->name : std::to_wstring(option));
}

// An entry of a list that opens an editor in the preferences.
bool OpensEditor(FeatureId feature, OptionId option) {
    return (feature == Feature::PaperSize || feature == Feature::MediaType) &&
           (option == Option::UserDefined || option == Option::CustomPaper);
}

// What only the driver sets, and the entries of a list that open an editor in the preferences.
void CheckIsChoice(const SettingsSession& session, const NamedFeature& feature, OptionId option) {
    if (!feature.isShown)
        Fail(feature.name + L" is the driver's own record, which no page or ticket shows; it is not set by hand");
    if (OpensEditor(feature.id, option)) {
        Fail(L"'" + ListedOf(session, feature.id, option).value_or(ListedOption{}).text + L"' of " + feature.name +
             L" opens an editor in the preferences and is no setting: choose what it offers there, with ./run prefs");
    }
}

// The option is current and neither withdrawn nor in conflict.
bool IsHeld(const SettingsSession& session, const Setting& setting) {
    const OptionState state = StateOf(session, setting.feature.id, setting.option);
    // A feature without a current option compares unequal, so its setting does not hold.
    return session.Current(setting.feature.id) == setting.option && state != OptionState::Conflict &&
           !IsUnavailable(state);
}

// The first of the settings that does not hold, made in their order. One that another makes possible is
// made again after the others, and so is one that a later one undid.
std::optional<size_t> FirstRefused(const standin::SamplePrinter& printer, SettingsSession& session,
                                   const Settings& settings) {
    // Indices into settings of those not made yet, in their original order.
    std::vector<size_t> waiting(settings.size());
    std::iota(waiting.begin(), waiting.end(), size_t{0});
    // Each pass must make at least one setting for another to follow, so the loop ends. If A
    // becomes possible through B, the first pass makes B and the second A; if A stays impossible,
    // a pass makes nothing and A is the one reported.
    for (bool madeAny = true; madeAny && !waiting.empty();) {
        madeAny = false;
        std::erase_if(waiting, [&](size_t index) {
            const Setting& setting = settings[index];
            // An unavailable option is not even tried; it waits for a later pass.
            const bool isMade = !IsUnavailable(StateOf(session, setting.feature.id, setting.option)) &&
                                session.Set(setting.feature.id, setting.option);
            madeAny = madeAny || isMade;
            return isMade;
        });
    }
    if (!waiting.empty())
        return waiting.front();
    // One round and no more: two settings that undo each other would otherwise alternate without
    // end. The check below finds whichever was left undone.
    for (const Setting& setting : settings) {
        if (!IsHeld(session, setting) && !IsUnavailable(StateOf(session, setting.feature.id, setting.option)))
            session.Set(setting.feature.id, setting.option);
    }
    const auto refused = std::ranges::find_if(settings, [&](auto& setting) { return !IsHeld(session, setting); });
    if (refused != settings.end())
        return refused - settings.begin();
    // The driver's rules run again when it takes the DEVMODE back, as the job does.
    const SettingsSession reread(printer.Handle(), printer.Merged(session.Save().get()));
    const auto undone = std::ranges::find_if(settings, [&](auto& setting) { return !IsHeld(reread, setting); });
    return undone != settings.end() ? std::optional(undone - settings.begin()) : std::nullopt;
}

// What a command's settings are tried on.
struct Trial {
    // Holds references, so the printer, DEVMODE, features and greyed rules must outlive it. The
    // DEVMODE is the starting point of each trial session and is not changed.
    const standin::SamplePrinter& printer;
    const standin::Devmode& from;
    const std::vector<NamedFeature>& features;
    const GreyedFeatures& greyed;
};

// In the order of their features, so that the order in which they were given does not count.
Settings InOrder(Settings settings) {
    // Each feature occurs once by the time a command's settings are tried, so the ids alone fix
    // the order.
    std::ranges::sort(settings, {}, [](const Setting& setting) { return setting.feature.id; });
    return settings;
}

// Replaces a setting of the same feature: A=1, B=2 with A=3 added gives A=3, B=2.
Settings With(Settings settings, const Setting& added) {
    std::erase_if(settings, [&](const Setting& setting) { return setting.feature.id == added.feature.id; });
    settings.push_back(added);
    return InOrder(std::move(settings));
}

// Works on its own copy, so a caller can test the shorter list and keep the longer one.
Settings Without(Settings settings, size_t index) {
    settings.erase(settings.begin() + static_cast<ptrdiff_t>(index));
    return settings;
}

// Puts `last` before the final name: a, b, c with " or " gives "a, b or c". A single name stands
// alone, as the first index is tested first.
std::wstring Listed(const std::vector<std::wstring>& names, const wchar_t* last) {
    std::wstring listed;
    for (size_t index = 0; index < names.size(); ++index)
        listed += (index == 0 ? L"" : index + 1 == names.size() ? last : L", ") + names[index];
    return listed;
}

// Each option of another feature with which the driver would not grey the feature.
Settings OptionsThatEnable(const Trial& trial, const SettingsSession& session, FeatureId greyed) {
    // Asks about each option as if it were chosen, without making it in the session. Whether it
    // goes with the command's other settings is left to the caller to try.
    Settings needed;
    for (const FeatureId deciding : trial.greyed.Deciding(greyed)) {
        const auto feature = std::ranges::find(trial.features, deciding, &NamedFeature::id);
        // A deciding feature that is not among the named ones could not be given with --set, so it
        // is no use as advice.
        if (feature == trial.features.end())
            continue;
        for (const ListedOption& option : session.Options(deciding)) {
            if (!IsUnavailable(option.state) && !OpensEditor(deciding, option.id) &&
                !trial.greyed.IsGreyed(session, greyed, {{deciding, option.id}}))
                needed.push_back({*feature, option.id});
        }
    }
    return needed;
}

// Declared ahead because the advice tries further settings through it, while it reaches the advice
// through CheckTakesEffect.
standin::Devmode Checked(const Trial& trial, const Settings& settings, bool explains);

bool Prints(const Trial& trial, const Settings& settings) {
    try {
        // With reasons switched on, each failed trial would look for advice and start more trials.
        // Only the failure counts here, and its text is dropped.
        Checked(trial, settings, false);
        return true;
    } catch (const std::runtime_error&) {
        return false;
    }
}

// A feature that the driver greys is as by default, whatever it is set to. The advice names only what prints
// with the other settings, each tried.
void CheckIsEnabled(const Trial& trial, const SettingsSession& session, const Settings& settings,
                    const Setting& setting, bool explains) {
    if (!trial.greyed.IsGreyed(session, setting.feature.id))
        return;
    std::vector<std::wstring> needed;
    // Without `explains` the list stays empty, and the failure below just speaks of other
    // settings.
    for (const Setting& option : explains ? OptionsThatEnable(trial, session, setting.feature.id) : Settings{}) {
        // With replaces a setting of the same feature, so the advice may name another option for a
        // feature that the command already sets.
        if (Prints(trial, With(settings, option)))
            needed.push_back(NameOf(session, option.feature, option.option));
    }
    Fail(L"--set " + NameOf(session, setting.feature, setting.option) + L" does nothing without " +
         (needed.empty() ? L"other settings" : L"--set " + Listed(needed, L" or ")));
}

// A setting of a feature that the driver greys would do nothing.
void CheckTakesEffect(const Trial& trial, const SettingsSession& session, const Settings& settings, bool explains) {
    for (const Setting& setting : settings) {
        OptionId fallback = 0;
        session.Interface().GetDefaultFeatureOption(setting.feature.id, &fallback);
        // A greyed feature acts as by default, so asking for the default loses nothing and is let
        // through.
        if (setting.option != fallback)
            CheckIsEnabled(trial, session, settings, setting, explains);
    }
}

// A feature without a current option counts as available and so is not in conflict.
bool IsInConflict(const SettingsSession& session, FeatureId feature) {
    return StateOf(session, feature, session.Current(feature)) == OptionState::Conflict;
}

bool HasConflict(const Trial& trial, const SettingsSession& session) {
    // Looks at all the named features and not just those set, since a setting can bring a conflict
    // to a feature that the command does not mention.
    return std::ranges::any_of(trial.features, [&](auto& feature) { return IsInConflict(session, feature.id); });
}

// The features that the settings start from with other than their default, but for those that are set.
Settings StartingChoices(const Trial& trial, const SettingsSession& names, const Settings& settings) {
    Settings started;
    for (const NamedFeature& feature : trial.features) {
        OptionId fallback = 0;
        const auto current = names.Current(feature.id);
        const bool isSet =
            std::ranges::any_of(settings, [&](auto& setting) { return setting.feature.id == feature.id; });
        // A feature without a current option, or whose default cannot be read, is left out: there
        // would be nothing to compare or to go back to.
        if (current && !isSet && names.Interface().GetDefaultFeatureOption(feature.id, &fallback) == kSuccess &&
            fallback != *current)
            started.push_back({feature, *current});
    }
    return started;
}

// Whether the settings hold once these of the starting choices are back at their defaults, and the others
// stay as they were.
bool HoldWithDefaults(const Trial& trial, const Settings& started, const Settings& reset, const Settings& settings) {
    // Starts afresh from the original DEVMODE, so that one trial leaves no trace in the next.
    SettingsSession session(trial.printer.Handle(), trial.from);
    for (const Setting& choice : reset) {
        OptionId fallback = 0;
        session.Interface().GetDefaultFeatureOption(choice.feature.id, &fallback);
        // A default that the driver does not take rules out this set of choices.
        if (!session.Set(choice.feature.id, fallback))
            return false;
    }
    // Going back to one default can change other starting choices as well. Such a trial would
    // blame the wrong choice, so those not reset must still be as they were. This is looked at
    // after the settings have been made.
    const auto isKept = [&](const Setting& choice) {
        const bool isReset =
            std::ranges::any_of(reset, [&](auto& each) { return each.feature.id == choice.feature.id; });
        return isReset || session.Current(choice.feature.id) == choice.option;
    };
    return !FirstRefused(trial.printer, session, settings) && !HasConflict(trial, session) &&
           std::ranges::all_of(started, isKept);
}

// Names the settings that it clashes with: another of the command, else those that it starts from.
[[noreturn]] void Refuse(const Trial& trial, const Settings& settings, size_t refused) {
    // Serves for names and starting values, and no settings are made in it. FirstRefused changes
    // the session it is given, so each trial below has its own.
    const SettingsSession names(trial.printer.Handle(), trial.from);
    const Setting& setting = settings[refused];
    const std::wstring what = L"the printer refuses " + NameOf(names, setting.feature, setting.option);
    SettingsSession alone(trial.printer.Handle(), trial.from);
    // A setting that fails by itself would fail in each pair too, and the first other setting
    // would be blamed without having a part in it.
    const bool isRefusedAlone = FirstRefused(trial.printer, alone, {setting}) || HasConflict(trial, alone);
    for (size_t other = 0; other < settings.size() && !isRefusedAlone; ++other) {
        if (other == refused)
            continue;
        SettingsSession pair(trial.printer.Handle(), trial.from);
        // Made in feature order, as the whole command was, so that the pair behaves as it did
        // there.
        if (FirstRefused(trial.printer, pair, InOrder({settings[other], setting})) || HasConflict(trial, pair))
            Fail(what + L" together with " + NameOf(names, settings[other].feature, settings[other].option));
    }
    const Settings started = StartingChoices(trial, names, settings);
    for (const Setting& choice : started) {
        // Puts back one choice at a time. If that alone lets all the settings hold, this choice is
        // the clash.
        if (HoldWithDefaults(trial, started, {choice}, settings))
            Fail(what + L" together with " + NameOf(names, choice.feature, choice.option) + L", which it starts from");
    }
    // It clashes with several of them: as few as will do are named.
    if (started.size() > 1 && HoldWithDefaults(trial, started, started, settings)) {
        // Begins with all the choices reset and drops each one whose reset is not needed. If A and
        // C clash out of A, B and C, the trial without C fails, the one without B holds and the
        // one without A fails, which leaves A and C.
        Settings clashing = started;
        // Runs from the end, so that removing an entry does not shift those still to be tried.
        for (size_t index = clashing.size(); index-- > 0;) {
            if (HoldWithDefaults(trial, started, Without(clashing, index), settings))
                clashing = Without(clashing, index);
        }
        std::vector<std::wstring> named;
        for (const Setting& choice : clashing)
            named.push_back(NameOf(names, choice.feature, choice.option));
        Fail(what + L" together with " + Listed(named, L" and ") + L", which it starts from");
    }
    // An option that is withdrawn while its feature is greyed.
    CheckIsEnabled(trial, names, {setting}, setting, true);
    // Reached when neither a single other setting, nor the starting choices, nor greying explains
    // the refusal.
    Fail(what + L" together with its other settings");
}

// The settings were made, but leave features in conflict: names the setting that clashes with them, and
// what chose each of them.
[[noreturn]] void RefuseConflict(const Trial& trial, const SettingsSession& session, const Settings& settings) {
    // The state before any setting, to tell what a setting changed from what was there already.
    const SettingsSession start(trial.printer.Handle(), trial.from);
    std::vector<std::wstring> phrases;
    std::vector<std::wstring> started;
    // Those of the settings that are not the clash's other side.
    std::vector<size_t> choosers;
    for (const NamedFeature& feature : trial.features) {
        if (!IsInConflict(session, feature.id))
            continue;
        // IsInConflict is true only for a feature with a current option, so there is a value to
        // take.
        const OptionId option = *session.Current(feature.id);
        const std::wstring name = NameOf(session, feature, option);
        const bool isGiven =
            std::ranges::any_of(settings, [&](auto& setting) { return setting.feature.id == feature.id; });
        std::optional<size_t> chooser;
        // Tries the settings one at a time, each from the start, until one brings about this
        // option. A feature that the command itself sets needs no such search.
        for (size_t index = 0; index < settings.size() && !isGiven && !chooser; ++index) {
            SettingsSession alone(trial.printer.Handle(), trial.from);
            // The result does not matter here; what counts is what the setting did to the session.
            FirstRefused(trial.printer, alone, {settings[index]});
            // The option must also differ from the start, or a setting would be credited with what
            // was there before it.
            if (alone.Current(feature.id) == option && start.Current(feature.id) != option)
                chooser = index;
        }
        if (isGiven) {
            phrases.push_back(name);
            choosers.push_back(static_cast<size_t>(
                std::ranges::find(settings, feature.id, [](auto& setting) { return setting.feature.id; }) -
                settings.begin()));
        } else if (chooser) {
            choosers.push_back(*chooser);
            phrases.push_back(name + L", which " +
                              NameOf(session, settings[*chooser].feature, settings[*chooser].option) + L" chooses");
        } else {
            // No single setting accounts for it, so it is put down to the starting DEVMODE.
            started.push_back(name);
        }
    }
    if (!started.empty())
        phrases.push_back(Listed(started, L" and ") + L", which it starts from");
    const std::wstring conflicting = Listed(phrases, L" and ");
    for (size_t index = 0; index < settings.size(); ++index) {
        // These settings are already in the phrases, and naming one again would set it against
        // itself.
        if (std::ranges::find(choosers, index) != choosers.end())
            continue;
        SettingsSession rest(trial.printer.Handle(), trial.from);
        // If the others hold without this setting and leave no conflict, it is the other side of
        // the clash.
        if (!FirstRefused(trial.printer, rest, Without(settings, index)) && !HasConflict(trial, rest)) {
            Fail(L"the printer refuses " + NameOf(session, settings[index].feature, settings[index].option) +
                 L" together with " + conflicting);
        }
    }
    // No single setting can be left out to end the conflict, so all of them are named together.
    Fail(L"the printer refuses these settings together with " + conflicting);
}

// The DEVMODE with the settings made, or a failure, which says why they are refused when it `explains`.
// The advice's trials of further settings need no reasons.
standin::Devmode Checked(const Trial& trial, const Settings& settings, bool explains) {
    SettingsSession session(trial.printer.Handle(), trial.from);
    // Comes before the look for conflicts, because RefuseConflict assumes that the settings
    // themselves were made.
    if (const auto refused = FirstRefused(trial.printer, session, settings)) {
        if (!explains)
            Fail(L"refused");
        Refuse(trial, settings, *refused);
    }
    if (HasConflict(trial, session)) {
        if (!explains)
            Fail(L"refused");
        RefuseConflict(trial, session, settings);
    }
    // Needs the session with all the settings made, since one of them may enable the feature of
    // another.
    CheckTakesEffect(trial, session, settings, explains);
    return trial.printer.Merged(session.Save().get());
}

}  // namespace

PrinterChoice::PrinterChoice(CommandLine& arguments)
    : model(arguments.TakeValue(L"--model")),
      ticket(arguments.TakeValue(L"--ticket")),
      settings(arguments.TakeValues(L"--set")) {}

// StartFrom uses the printer's handle, so the base is built first. starting_ keeps the DEVMODE
// from before the ticket and the settings, which change devmode_ alone.
ChosenPrinter::ChosenPrinter(const PrinterChoice& choice, standin::PrinterSetup setup, const DEVMODEW* base)
    : SamplePrinter(OfModel(std::move(setup), choice.model)), starting_(StartFrom(choice, base)), devmode_(starting_) {
    // The ticket comes before the settings, so --set has the last word where both speak of a
    // feature.
    if (choice.ticket)
        ApplyTicket(*choice.ticket);
    if (!choice.settings.empty())
        devmode_ = WithSettings(*this, devmode_, choice.settings);
}

standin::Devmode ChosenPrinter::StartFrom(const PrinterChoice& choice, const DEVMODEW* base) const {
    const auto preferences = PreferencesFile(choice.model).Restore(Handle());
    // A given base goes before the stored preferences. With neither, Merged gets a null pointer.
    return Merged(base || !preferences ? base : preferences->get());
}

void ChosenPrinter::ApplyTicket(const std::wstring& file) {
    const auto ticket = standin::XmlDocument::TryLoad(ExistingFile(file));
    // A file that does not load as XML and one with another root element are refused alike.
    if (!ticket || ticket->Select(L"/psf:PrintTicket").empty())
        Fail(file + L" is not a print ticket");
    devmode_ = WithTicket(*ticket, devmode_);
}

standin::Devmode WithSettings(const standin::SamplePrinter& printer, const standin::Devmode& from,
                              const std::vector<std::wstring>& texts) {
    const std::vector<NamedFeature> features = ReadFeatureNames(printer.Handle());
    Settings settings;
    {
        // This session is for looking up options and makes no settings. The block ends it before
        // Checked opens sessions of its own.
        const SettingsSession session(printer.Handle(), from);
        for (const std::wstring& text : texts) {
            // The first equals sign divides the text, so an option's name may contain another:
            // A=b=c sets A to b=c.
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
    // Adding them one by one lets a later setting push out an earlier one of its feature: A=1,
    // B=2, A=3 leaves A=3 and B=2.
    for (const Setting& setting : settings)
        counted = With(counted, setting);
    const GreyedFeatures greyed(printer.Handle());
    return Checked({printer, from, features, greyed}, counted, true);
}

}  // namespace host
