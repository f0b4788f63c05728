#include "common/text.h"
#include "standin/host/chosen_printer.h"
#include "standin/host/commands.h"
#include "standin/host/feature_names.h"

namespace host {
namespace {

const wchar_t* StateText(OptionState state) {
    return IsUnavailable(state) ? L"unavailable" : state == OptionState::Conflict ? L"in conflict" : L"available";
}

void PrintFeature(const standin::SettingsSession& session, const NamedFeature& feature, OptionId current) {
    Print(Format(L"%lu %s\n", feature.id, feature.name.c_str()));
    if (feature.isNumber) {
        Print(Format(L"  * %5ld  any number from %ld to %ld\n", current, feature.lowest, feature.highest));
        return;
    }
    for (const standin::ListedOption& option : session.Options(feature.id)) {
        Print(Format(L"  %c %5ld  %-28s %-12s %s\n", option.id == current ? L'*' : L' ', option.id, option.name.c_str(),
                     StateText(option.state), option.text.c_str()));
    }
}

}  // namespace

void RunOptions(CommandLine& arguments) {
    const PrinterChoice choice(arguments);
    arguments.Finish();
    const ChosenPrinter printer(choice);
    const standin::SettingsSession session(printer.Handle(), printer.ChosenDevmode());
    for (const NamedFeature& feature : ReadFeatureNames(printer.Handle())) {
        if (const auto current = session.Current(feature.id))
            PrintFeature(session, feature, *current);
    }
}

}  // namespace host
