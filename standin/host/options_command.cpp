/*
 * Lists the options of the printer's features and marks the current one with an asterisk.
 * RunOptions walks the chosen features twice, first to find the widest id and then to print, so
 * that one id column serves them all. PrintFeature measures the name column anew for each feature.
 */
#include "common/text.h"
#include "standin/host/chosen_printer.h"
#include "standin/host/commands.h"
#include "standin/host/feature_names.h"

namespace host {
namespace {

using standin::ListedOption;

// IsUnavailable is asked first, so a state that it accepts is not shown as a conflict.
const wchar_t* StateText(OptionState state) {
    return IsUnavailable(state) ? L"unavailable" : state == OptionState::Conflict ? L"in conflict" : L"available";
}

// The driver fills in the one option of some of its own records.
std::wstring NameOf(const ListedOption& option) {
    return option.name.empty() ? L"-" : option.name;
}

// The ids line up throughout, the names within a feature.
void PrintFeature(const standin::SettingsSession& session, const NamedFeature& feature, OptionId current, int idWidth) {
    Print(Format(L"%lu %s%s\n", feature.id, feature.name.c_str(), feature.isShown ? L"" : L"  (kept by the driver)"));
    if (feature.isNumber) {
        Print(Format(L"  * %*ld  any number from %ld to %ld\n", idWidth, current, feature.lowest, feature.highest));
        return;
    }
    const auto options = session.Options(feature.id);
    int nameWidth = 1;
    for (const ListedOption& option : options)
        nameWidth = std::max(nameWidth, static_cast<int>(NameOf(option).size()));
    for (const ListedOption& option : options) {
        // The state column is 11 wide because "unavailable" and "in conflict" both have 11 letters
        // and spaces.
        Print(Format(L"  %c %*ld  %-*s  %-11s  %s\n", option.id == current ? L'*' : L' ', idWidth, option.id, nameWidth,
                     NameOf(option).c_str(), StateText(option.state),
                     option.name.empty() && option.text.empty() ? L"filled in by the driver" : option.text.c_str()));
    }
}

}  // namespace

void RunOptions(CommandLine& arguments) {
    const PrinterChoice choice(arguments);
    const std::vector<std::wstring> filters = arguments.TakeOperands(L"FEATURE...");
    arguments.Finish();
    const ChosenPrinter printer(choice);
    const standin::SettingsSession session(printer.Handle(), printer.ChosenDevmode());
    std::vector<NamedFeature> features = ReadFeatureNames(printer.Handle());
    if (!filters.empty()) {
        std::vector<NamedFeature> chosen;
        // The listing follows the order of the filters, and a feature that is asked for twice is
        // printed twice.
        for (const std::wstring& filter : filters)
            chosen.push_back(FindFeature(features, filter));
        features = chosen;
    }
    int idWidth = 1;
    for (const NamedFeature& feature : features) {
        const auto current = session.Current(feature.id);
        // A number feature has no options to measure, so its current value counts instead: 150
        // asks for a width of 3.
        if (feature.isNumber && current)
            idWidth = std::max(idWidth, static_cast<int>(std::to_wstring(*current).size()));
        for (const ListedOption& option : feature.isNumber ? std::vector<ListedOption>{} : session.Options(feature.id))
            idWidth = std::max(idWidth, static_cast<int>(std::to_wstring(option.id).size()));
    }
    for (const NamedFeature& feature : features) {
        // A feature without a current value is left out, even when a filter named it.
        if (const auto current = session.Current(feature.id))
            PrintFeature(session, feature, *current, idWidth);
    }
}

}  // namespace host
