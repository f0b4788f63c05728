/*
 * Opens the sample printer's property sheets, the user's preferences or with --device the device's
 * properties, and saves the outcome. With --shots it photographs the sheets into a folder instead
 * and saves nothing. A language given with --lang is pretended before the printer is opened, and
 * then checked against the languages of the printer's string resources.
 */
#include <set>

#include "common/driver_ini.h"
#include "common/module.h"
#include "common/printer_access.h"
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
    // LocaleNameToLCID answers 0 for a name that it does not accept.
    const LCID locale = LocaleNameToLCID(tag.c_str(), 0);
    if (locale == 0)
        Fail(L"--lang takes the name of a language, such as de_DE or he_IL, not '" + name + L"'");
    return LANGIDFROMLCID(locale);
}

// The last parameter carries the address of the set in LanguagesOf through both enumerations.
// Returning TRUE goes on to the next language, and the set drops those that several string blocks
// share.
BOOL CALLBACK AddLanguage(HMODULE, LPCWSTR, LPCWSTR, WORD language, LONG_PTR languages) {
    reinterpret_cast<std::set<LANGID>*>(languages)->insert(language);
    return TRUE;
}

BOOL CALLBACK AddLanguagesOfBlock(HMODULE module, LPCWSTR type, LPWSTR name, LONG_PTR languages) {
    EnumResourceLanguagesW(module, type, name, AddLanguage, languages);
    return TRUE;
}

// The languages of the printer's texts.
std::set<LANGID> LanguagesOf(HANDLE printer) {
    wchar_t path[MAX_PATH];
    std::set<LANGID> languages;
    // Loaded as data, since only its resources are read. When there is no path or the load fails,
    // the set stays empty and CheckHasTexts refuses the language.
    const UniqueModule texts(CPrinterAccess(printer).GetComponentPath(Component::StringModule, path)
                                 ? LoadLibraryExW(path, nullptr, LOAD_LIBRARY_AS_DATAFILE)
                                 : nullptr);
    if (texts)
        EnumResourceNamesW(texts.get(), RT_STRING, AddLanguagesOfBlock, reinterpret_cast<LONG_PTR>(&languages));
    return languages;
}

// Such as de_DE.
std::wstring NameOf(LANGID language) {
    wchar_t name[LOCALE_NAME_MAX_LENGTH] = {};
    LCIDToLocaleName(MAKELCID(language, SORT_DEFAULT), name, LOCALE_NAME_MAX_LENGTH, 0);
    std::wstring text = name;
    std::ranges::replace(text, L'-', L'_');
    return text;
}

// A language of the same family is as good: Windows takes its texts.
void CheckHasTexts(HANDLE printer, const std::wstring& asked, LANGID language) {
    const std::set<LANGID> languages = LanguagesOf(printer);
    // The primary language leaves out the region: de_AT (0x0C07) and de_DE (0x0407) both give
    // 0x07, so texts in one serve for the other.
    if (std::ranges::any_of(languages, [&](LANGID own) { return PRIMARYLANGID(own) == PRIMARYLANGID(language); }))
        return;
    std::wstring names;
    for (const LANGID own : languages)
        names += (names.empty() ? L"" : L", ") + NameOf(own);
    Fail(L"the sample printer has no texts in " + asked + L"; it has " + names);
}

}  // namespace

void RunPrefs(CommandLine& arguments) {
    const PrinterChoice choice(arguments);
    const bool ofDevice = arguments.TakeFlag(L"--device");
    const auto language = arguments.TakeValue(L"--lang");
    const auto shots = arguments.TakeValue(L"--shots");
    arguments.Finish();

    // Made before the printer and held to the end of the function, so that opening the printer and
    // showing its sheets both fall within it.
    const auto pretence = language ? standin::PretendUiLanguage(LanguageNamed(*language)) : nullptr;
    const ChosenPrinter printer(choice);
    if (language)
        CheckHasTexts(printer.Handle(), *language, LanguageNamed(*language));
    if (shots) {
        const standin::Path folder = MadeFolder(*shots);
        // Without --device both kinds of sheet are photographed, with it only the properties.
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
    // Nothing was accepted after Cancel or with --device, so the DEVMODE that the printer started
    // with is saved beside the registry tree.
    PreferencesFile(choice.model).Save(printer.Handle(), accepted.value_or(printer.StartingDevmode()));
}

}  // namespace host
