#include "standin/host/chosen_printer.h"
#include "standin/host/commands.h"
#include "standin/host/preferences_file.h"
#include "standin/host/screenshots.h"
#include "standin/sample/printer_sheets.h"
#include "standin/system/pretend.h"

namespace host {
namespace {

// "he_IL" or "he-IL".
LANGID LanguageNamed(std::wstring name) {
    std::ranges::replace(name, L'_', L'-');
    const LCID locale = LocaleNameToLCID(name.c_str(), 0);
    if (locale == 0)
        Fail(L"there is no language '" + name + L"'");
    return LANGIDFROMLCID(locale);
}

}  // namespace

void RunPrefs(CommandLine& arguments) {
    const PrinterChoice choice(arguments);
    const bool ofDevice = arguments.TakeFlag(L"--device");
    const auto language = arguments.TakeValue(L"--lang");
    const auto shots = arguments.TakeValue(L"--shots");
    arguments.Finish();

    const auto pretence = language ? standin::PretendUiLanguage(LanguageNamed(*language)) : nullptr;
    const ChosenPrinter printer(choice);
    if (shots) {
        const standin::Path folder = WindowsPath(*shots);
        std::filesystem::create_directories(folder);
        if (!ofDevice)
            PhotographPreferences(printer, printer.ChosenDevmode(), folder);
        PhotographProperties(printer, folder);
        return;
    }

    // Saved after Cancel too: shortcuts, paper sizes and what was applied stay in the registry.
    std::optional<standin::Devmode> accepted;
    if (ofDevice)
        ShowProperties(printer);
    else
        accepted = ShowPreferences(printer, printer.ChosenDevmode());
    PreferencesFile(choice.model).Save(printer.Handle(), accepted.value_or(printer.StartingDevmode()));
}

}  // namespace host
