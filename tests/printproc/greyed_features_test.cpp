// The features that ./run takes as greyed, against the printing preferences' own controls.

#include "standin/host/greyed_features.h"

#include <sqlite3.h>

#include <set>

#include "common/contracts/layout_source.h"
#include "common/string_dll.h"
#include "standin/host/feature_names.h"
#include "standin/sample/printer_sheets.h"
#include "standin/sheets/common_sheets.h"
#include "standin/user/user.h"
#include "tests/paper/stored_forms.h"
#include "tests/support/test.h"

using namespace standin;

namespace {

constexpr size_t kSlices = 8;
// The containers of the printing preferences: the property pages and the tree page.
constexpr char kPreferences[] = "'DocPropSheet', 'CPSUITreeView'";

// The controls of a page of the printing preferences that choose a device feature's option.
struct BoundControl {
    std::wstring page;
    // One of each option for radio buttons.
    std::vector<int> ids;
    FeatureId feature;
    // On the tree page, the name of its line.
    std::optional<std::wstring> line;
};

std::vector<BoundControl> BoundControls() {
    const std::string query = "SELECT w.WindowStringID, c.ControlID, c.FeatureID, c.CtrlStringID, c.CtrlType = " +
                              std::to_string(CtrlType_CPSUITreeView) +
                              " "
                              "FROM UI_WIDGETS_INFO c JOIN UI_WINDOWS_INFO w ON w.WindowID = c.WindowID "
                              "JOIN UI_CONTAINERS_INFO k ON k.ContainerID = w.ContainerID "
                              "WHERE k.ContainerName IN (" +
                              std::string(kPreferences) + ") AND c.CtrlType NOT IN " +
                              host::ControlsThatChooseNothing() +
                              " AND "
                              "c.FeatureID BETWEEN " +
                              std::to_string(Feature::FirstDevice) + " AND " + std::to_string(Feature::LastDevice);
    sqlite3* database = nullptr;
    const ScopeExit close([&] { sqlite3_close(database); });
    REQUIRE(sqlite3_open16(InstalledPrinter::DriverFile(L"layout.db").c_str(), &database) == SQLITE_OK);
    struct Rows {
        CStringDll strings{InstalledPrinter::DriverFile(L"orvostrings.dll").c_str()};
        std::vector<BoundControl> controls;
    } rows;
    const auto take = [](void* into, int, char** columns, char**) {
        auto& rows = *static_cast<Rows*>(into);
        const auto number = [&](int column) { return std::atoi(columns[column]); };
        const std::wstring page = rows.strings.GetText(number(0));
        const auto feature = static_cast<FeatureId>(number(2));
        const auto same = std::ranges::find_if(
            rows.controls, [&](auto& control) { return control.page == page && control.feature == feature; });
        if (same != rows.controls.end())
            same->ids.push_back(number(1));
        else
            rows.controls.push_back({page,
                                     {number(1)},
                                     feature,
                                     number(4) ? std::optional(rows.strings.GetText(number(3))) : std::nullopt});
        return 0;
    };
    REQUIRE_MESSAGE(sqlite3_exec(database, query.c_str(), take, &rows, nullptr) == SQLITE_OK,
                    std::string(sqlite3_errmsg(database)));
    REQUIRE(!rows.controls.empty());
    return std::move(rows.controls);
}

using Choice = std::vector<host::TriedOption>;

// The defaults, each option alone of every feature that decides whether another is greyed, and the
// two-sided modes with each option of the other features that decide the layout's greying.
std::vector<Choice> Choices(const SamplePrinter& printer) {
    const host::GreyedFeatures greyed(printer.Handle());
    const SettingsSession defaults(printer.Handle(), printer.DefaultDevmode());
    std::vector<FeatureId> deciding;
    for (const host::NamedFeature& feature : host::ReadFeatureNames(printer.Handle())) {
        for (const FeatureId each : greyed.Deciding(feature.id)) {
            if (std::ranges::find(deciding, each) == deciding.end())
                deciding.push_back(each);
        }
    }
    std::ranges::sort(deciding);
    std::vector<Choice> choices = {{}};
    for (const FeatureId feature : deciding) {
        for (const ListedOption& option : defaults.Options(feature))
            choices.push_back({{feature, option.id}});
    }
    for (const FeatureId other : {Feature::BookletPrintingChoice, Feature::NupChoice}) {
        for (const ListedOption& twoSided : defaults.Options(Feature::Duplex)) {
            for (const ListedOption& option : defaults.Options(other)) {
                if (twoSided.id != defaults.Current(Feature::Duplex) && option.id != defaults.Current(other))
                    choices.push_back({{Feature::Duplex, twoSided.id}, {other, option.id}});
            }
        }
    }
    return choices;
}

std::string Describe(const Choice& choice) {
    std::string text = choice.empty() ? "the defaults" : "";
    for (const host::TriedOption& each : choice)
        text += (text.empty() ? "" : " ") + std::to_string(each.feature) + "=" + std::to_string(each.option);
    return text;
}

// As the host makes a DEVMODE.
Devmode DevmodeOf(const SamplePrinter& printer, const Choice& choice) {
    SettingsSession session(printer.Handle(), printer.DefaultDevmode());
    for (const host::TriedOption& each : choice)
        REQUIRE(session.Set(each.feature, each.option));
    return printer.Merged(session.Save().get());
}

// Each control of a device feature on each page of the sheet is usable unless the host takes the feature as
// greyed. Notes the features whose controls were shown.
void CheckControls(Window sheet, const std::vector<BoundControl>& controls, const host::GreyedFeatures& greyed,
                   const SettingsSession& session, std::set<FeatureId>& seen) {
    for (const BoundControl& control : controls) {
        const Window page = sheet.GoTo(control.page);
        CAPTURE(control.feature);
        CAPTURE(control.page);
        const bool isGreyed = greyed.IsGreyed(session, control.feature);
        if (control.line) {
            const auto lines = page[kOptionTree].Items();
            const bool isShown =
                std::ranges::any_of(lines, [&](auto& line) { return line.starts_with(*control.line + L": "); });
            if (isShown) {
                CHECK(page.Option(*control.line).IsEnabled() == !isGreyed);
                seen.insert(control.feature);
            }
            continue;
        }
        // A radio button of an option that is not offered is greyed on its own.
        std::vector<Window> shown;
        for (const int id : control.ids) {
            if (page[id].IsVisible())
                shown.push_back(page[id]);
        }
        if (!shown.empty()) {
            CHECK(std::ranges::any_of(shown, &Window::IsEnabled) == !isGreyed);
            seen.insert(control.feature);
        }
    }
}

void CheckSlice() {
    const SamplePrinter printer;
    // The user's own forms, bordered and borderless, are papers too.
    StoreForm(printer.Handle(), L"Card", Form(127000, 203200, 0, 1001));
    StoreForm(printer.Handle(), L"Edge", Form(127000, 203200, 1, 10001));
    const host::GreyedFeatures greyed(printer.Handle());
    const std::vector<BoundControl> controls = BoundControls();
    const std::vector<Choice> choices = Choices(printer);
    // Each feature's controls are found.
    std::set<FeatureId> seen;
    for (size_t index = CurrentSlice(); index < choices.size(); index += kSlices) {
        CAPTURE(Describe(choices[index]));
        const Devmode devmode = DevmodeOf(printer, choices[index]);
        const SettingsSession session(printer.Handle(), devmode);
        WhileOpen([&] { ShowPreferences(printer, devmode); },
                  [&](Window sheet) {
                      CheckControls(sheet, controls, greyed, session, seen);
                      sheet[IDCANCEL].Click();
                  });
    }
    for (const BoundControl& control : controls) {
        CAPTURE(control.feature);
        CHECK(seen.contains(control.feature));
    }
}

std::vector<std::string> SliceNames() {
    std::vector<std::string> names;
    for (size_t slice = 1; slice <= kSlices; ++slice)
        names.push_back("part " + std::to_string(slice) + " of " + std::to_string(kSlices));
    return names;
}

const bool kRegistered = RegisterSlices(
    "the printing preferences grey a feature's controls for the settings that ./run says it does nothing with",
    SliceNames(), CheckSlice);

}  // namespace
