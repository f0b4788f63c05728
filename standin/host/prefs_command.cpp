#include "standin/host/chosen_printer.h"
#include "standin/host/commands.h"
#include "standin/host/preferences_file.h"
#include "standin/host/screenshots.h"
#include "standin/sample/printer_sheets.h"
#include "standin/system/pretend.h"

namespace host {
namespace {

// "he_IL" or "he-IL".
LANGID LanguageNamed(const std::wstring& name) {
    std::wstring tag = name;
    std::ranges::replace(tag, L'_', L'-');
    const LCID locale = LocaleNameToLCID(tag.c_str(), 0);
    if (locale == 0)
        Fail(L"--lang takes the name of a language, such as de_DE or he_IL, not '" + name + L"'");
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
        const standin::Path folder = MadeFolder(*shots);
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
