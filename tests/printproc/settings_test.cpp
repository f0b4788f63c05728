// What --set makes of the sample printer's features, for each of ./run's commands.

#include <set>

#include "standin/host/chosen_printer.h"
#include "standin/host/feature_names.h"
#include "tests/support/test.h"

using namespace standin;
using host::NamedFeature;

namespace {

using Texts = std::vector<std::wstring>;

// Empty when the settings are taken.
std::string RefusalOf(const SamplePrinter& printer, const Texts& settings, const Devmode* from = nullptr) {
    // The devmode that WithSettings returns is dropped here. The result is the message of a thrown
    // exception, so a caller that needs the settings themselves has to apply them again.
    try {
        host::WithSettings(printer, from ? *from : printer.DefaultDevmode(), settings);
        return "";
    } catch (const std::exception& failure) {
        return failure.what();
    }
}

// The settings that the refusal asks for, as in "... does nothing without --set NAME=OPTION, ... or ...".
Texts AskedFor(const std::string& refusal) {
    const size_t start = refusal.find("without --set ");
    if (start == std::string::npos)
        return {};
    Texts asked;
    // std::size counts the literal's closing null as well, so one is taken off to land on the
    // first character after the marker.
    std::string rest = refusal.substr(start + std::size("without --set ") - 1);
    // Each turn cuts one setting off the front and skips its separator, two characters for ", "
    // and four for " or ". From "A=1, B=2 or C=3" the turns take A=1, B=2 and C=3; after the last
    // one no separator is found, rest becomes empty and the loop ends.
    for (size_t end = 0; !rest.empty();
         rest = end == std::string::npos ? "" : rest.substr(end + (rest[end] == ',' ? 2 : 4))) {
        // npos is the largest size_t, so the minimum is the nearer separator that exists, or npos
        // when neither does, and then substr takes all that is left.
        end = std::min(rest.find(", "), rest.find(" or "));
        asked.push_back(Widen(rest.substr(0, end), CP_UTF8));
    }
    return asked;
}

// Every option of every fourth feature, each set alone on the printer's defaults: it holds, or the refusal
// says why, and a setting that needs another takes effect with it, in either order.
void CheckEveryOption(size_t part) {
    // A part takes the features whose index leaves that remainder when divided by four, so parts 0
    // to 3 together cover the whole list without overlap. A change of this number needs as many
    // test cases below.
    constexpr size_t kParts = 4;
    const SamplePrinter printer;
    // Option states depend on the other settings, so they are read from a session on the same
    // defaults that each setting is later applied to.
    const SettingsSession defaults(printer.Handle(), printer.DefaultDevmode());
    const std::vector<NamedFeature> features = host::ReadFeatureNames(printer.Handle());
    for (size_t index = part; index < features.size(); index += kParts) {
        const NamedFeature& feature = features[index];
        std::vector<std::pair<OptionId, OptionState>> options;
        if (feature.isNumber) {
            // A number has no list of options, so both ends of its range and the middle stand for
            // it. They count as available, which leaves the check for unavailable options to
            // listed features.
            for (const LONG number : {feature.lowest, (feature.lowest + feature.highest) / 2, feature.highest})
                options.emplace_back(number, OptionState::Available);
        } else {
            for (const ListedOption& option : defaults.Options(feature.id))
                options.emplace_back(option.id, option.state);
        }
        for (const auto& [option, state] : options) {
            const std::wstring setting = Format(L"%s=%ld", feature.name.c_str(), option);
            CAPTURE(Narrow(setting));
            const std::string refusal = RefusalOf(printer, {setting});
            CAPTURE(refusal);
            if (!feature.isShown) {
                CHECK(refusal ==
                      Narrow(feature.name) +
                          " is the driver's own record, which no page or ticket shows; it is not set by hand");
                continue;
            }
            // The two options count as editors for paper size and media type alone; the same
            // option number on another feature is treated like any other option.
            const bool opensEditor = (feature.id == Feature::PaperSize || feature.id == Feature::MediaType) &&
                                     (option == Option::UserDefined || option == Option::CustomPaper);
            // Comparing the two truth values checks both directions: an editor option must get
            // this message, and no other option may get it.
            CHECK((refusal.find(" opens an editor in the preferences and is no setting") != std::string::npos) ==
                  opensEditor);
            if (opensEditor)
                continue;
            // The reverse is not checked, because an available option can still be refused, for
            // example when it does nothing without a second setting.
            if (IsUnavailable(state))
                CHECK_FALSE(refusal.empty());
            // One setting is given here, so a refusal that puts the blame on its other settings
            // fails. An empty refusal passes.
            CHECK(refusal.find("its other settings") == std::string::npos);
            if (refusal.empty()) {
                // RefusalOf kept no devmode, so the setting is applied once more and read back.
                // This catches a setting that is accepted but then changed or ignored.
                const SettingsSession set(printer.Handle(),
                                          host::WithSettings(printer, printer.DefaultDevmode(), {setting}));
                CHECK(set.Current(feature.id) == option);
            } else if (const Texts asked = AskedFor(refusal); !asked.empty()) {
                // Each of the advice's settings prints.
                for (const std::wstring& each : asked) {
                    CAPTURE(Narrow(each));
                    // The settings asked for are alternatives, so each must be enough by itself
                    // when paired with the refused one. Both orders are tried because the setting
                    // that does nothing alone may come first.
                    CHECK(RefusalOf(printer, {setting, each}) == "");
                    CHECK(RefusalOf(printer, {each, setting}) == "");
                }
            } else {
                // A refusal that asks for nothing has to be a clash that names two sides; any
                // other wording fails here.
                CHECK(refusal.find(" together with ") != std::string::npos);
            }
        }
    }
}

}  // namespace

TEST_CASE("every option of the first quarter of the features is taken by --set or refused saying why") {
    CheckEveryOption(0);
}

TEST_CASE("every option of the second quarter of the features is taken by --set or refused saying why") {
    CheckEveryOption(1);
}

TEST_CASE("every option of the third quarter of the features is taken by --set or refused saying why") {
    CheckEveryOption(2);
}

TEST_CASE("every option of the last quarter of the features is taken by --set or refused saying why") {
    CheckEveryOption(3);
}

TEST_CASE("settings that clash are refused in any order, naming the others and what chose them") {
    const SamplePrinter printer;
    // The message may name either setting first, so both wordings are accepted. The order loop
    // below still demands that one and the same wording comes back each time.
    const auto clash = [](const std::string& first, const std::string& second) {
        return std::set<std::string>{"the printer refuses " + first + " together with " + second,
                                     "the printer refuses " + second + " together with " + first};
    };
    const struct {
        // A feature or option may be given by number or by name: "4125=3" is reported as
        // Duplex=AUTOMATIC. The refusals are expected with names in either case.
        Texts settings;
        // The outcome must equal one member of the set. A set with the empty string means that the
        // settings must be taken.
        std::set<std::string> refusals;
    } kCases[] = {
        {{L"4125=3", L"4221=2"}, clash("Duplex=AUTOMATIC", "DuplexUnit=NotInstalled")},
        {{L"4128=2", L"4130=2"}, clash("NupChoice=TwoUp", "BookletPrintingChoice=LeftEdge")},
        {{L"Poster=2x2", L"NupChoice=TwoUp"}, clash("Poster=2x2", "NupChoice=TwoUp")},
        {{L"4142=25", L"4128=1"}, {"--set ScalePercent=25 does nothing without --set FitToOtherSizeChoice=Percent"}},
        {{L"4121=24", L"4125=1"},
         {"--set TargetSizeChoice=LEGAL_8_5_X_14_IN does nothing without --set FitToOtherSizeChoice=FitToOtherSize"}},
        {{L"Preserve_Layout=On", L"4128=1"}, {"--set Preserve_Layout=On does nothing without --set Duplex=AUTOMATIC"}},
        // Borderless chooses the paper's borderless twin, which a booklet cannot take.
        {{L"4119=2", L"4130=2"},
         {"the printer refuses BookletPrintingChoice=LeftEdge together with PaperSize=BORDERLESS_8_5_X_11_IN, which "
          "BorderlessPaperSize=On chooses"}},
        // A paper that the user gives is not changed to its twin behind their back.
        {{L"4114=12", L"4119=2"},
         {"--set BorderlessPaperSize=On does nothing without --set PaperSize=BORDERLESS_4_X_6_IN, "
          "PaperSize=BORDERLESS_5_X_7_IN, PaperSize=BORDERLESS_8_5_X_11_IN or PaperSize=BORDERLESS_A4_210_X_297_MM"}},
        {{L"4114=25", L"4119=2"}, clash("PaperSize=LETTER_8_5_X_11_IN", "BorderlessPaperSize=On")},
        // A booklet keeps the layout, whatever comes first.
        {{L"4125=3", L"4127=1", L"4130=2"},
         {"the printer refuses Preserve_Layout=Off together with BookletPrintingChoice=LeftEdge"}},
        // The later of two settings of one feature is the one that counts, and a default is no change.
        {{L"4130=2", L"4128=2", L"4130=1"}, {""}},
        {{L"4142=25", L"FitToOtherSizeChoice=Percent"}, {""}},
        {{L"4142=100", L"4126=1"}, {""}},
    };
    for (const auto& [settings, refusals] : kCases) {
        CAPTURE(Narrow(settings.front()));
        // Features are told apart by the text before the equals sign, so a row that repeats a
        // feature has to spell it the same way each time, as 4130 is below.
        std::set<std::wstring> features;
        for (const std::wstring& setting : settings)
            features.insert(setting.substr(0, setting.find(L'=')));
        // Fewer names than settings means that a feature is repeated. Its last setting wins, so
        // reordering would change the meaning, and such a row is checked in the given order alone.
        if (features.size() < settings.size()) {
            CHECK(refusals.contains(RefusalOf(printer, settings)));
            continue;
        }
        // The same answer in every order.
        Texts order = settings;
        // next_permutation runs through all orders only when it starts from the sorted one, and
        // reports found as false when it wraps round. Three different settings give six orders; an
        // unsorted start would skip some of them.
        std::ranges::sort(order);
        const std::string first = RefusalOf(printer, order);
        CHECK(refusals.contains(first));
        while (std::ranges::next_permutation(order).found)
            CHECK(RefusalOf(printer, order) == first);
    }
}

TEST_CASE("a setting that clashes with several of those that it starts from names each of them") {
    const SamplePrinter printer;
    // As a ticket leaves them.
    const Devmode start = host::WithSettings(printer, printer.DefaultDevmode(), {L"4114=12", L"4116=79"});
    CHECK(RefusalOf(printer, {L"4125=3"}, &start) ==
          "the printer refuses Duplex=AUTOMATIC together with PaperSize=A6_105_X_148_MM and MediaType=CARD_STOCK, "
          "which it starts from");
    // Giving paper 25 replaces the A6 paper of the start, so that half of the clash is gone and
    // the media type alone is named.
    CHECK(RefusalOf(printer, {L"4125=3", L"4114=25"}, &start) ==
          "the printer refuses Duplex=AUTOMATIC together with MediaType=CARD_STOCK, which it starts from");
}
