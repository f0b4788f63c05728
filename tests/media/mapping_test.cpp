// Orientation, resolution and the small handlers, as programs and other handlers meet them.

#include "standin/sample/printer_sheets.h"
#include "standin/user/user.h"
#include "tests/driver/test_driver.h"
#include "tests/engine/sample_engine.h"

using namespace standin;
using Texts = std::vector<std::wstring>;

TEST_CASE("orientation and the quarter turn travel as one PageOrientation") {
    const TestDriver driver;
    const std::wstring feature = L"psk:PageOrientation";
    CHECK(OptionNames(driver.Capabilities(), feature) == Texts{L"psk:Portrait", L"psk:Landscape"});

    driver.ChangeDatabase(L"capabilities.db",
                          "INSERT INTO CAP_FEATURES_INFO (Featureid, FeatureName, ClassId) VALUES (4135, 'Turn', 4118);"
                          "INSERT INTO CAP_OPTIONS_INFO (Featureid, Optionid, OptionIndex, OptionName)"
                          "VALUES (4135, 1, 1, 'Off'), (4135, 2, 2, 'On')");
    CHECK(OptionNames(driver.Capabilities(), feature) ==
          Texts{L"psk:Portrait", L"psk:Landscape", L"ns0000:QKRotatePortrait90", L"ns0000:QKRotateLandscape90"});

    const Devmode turned = driver.With({{Feature::Orientation, 2}, {Feature::Rotation, 2}});
    CHECK(OptionNames(driver.KeywordTicketOf(turned), feature) == Texts{L"ns0000:QKRotateLandscape90"});
    const std::tuple<std::wstring, OptionId, OptionId> kTickets[] = {
        {FeatureXml(feature, L"ns0000:QKRotatePortrait90"), 1, 2},
        {FeatureXml(feature, L"psk:ReversePortrait"), 1, 1},
        {FeatureXml(feature, L"psk:ReverseLandscape"), 2, 1},
        {L"", 1, 1},
    };
    for (const auto& [content, orientation, rotation] : kTickets) {
        CAPTURE(content);
        const Devmode devmode = driver.WithTicket(driver.Ticket(content), turned);
        CHECK(driver.OptionIn(devmode, Feature::Orientation) == orientation);
        CHECK(driver.OptionIn(devmode, Feature::Rotation) == rotation);
    }
}

TEST_CASE("resolutions are listed, offered with their dpi, and survive a ticket") {
    const TestDriver driver;
    std::vector<LONG> dpi;
    for (const POINTL pair : driver.CapabilityList<POINTL>(DC_ENUMRESOLUTIONS))
        dpi.insert(dpi.end(), {pair.x, pair.y});
    CHECK(dpi == std::vector<LONG>{300, 300, 600, 600, 1200, 1200});

    const std::wstring feature = L"psk:PageResolution";
    const std::wstring values = FeaturePath(feature) + L"/psf:Option/psf:ScoredProperty/psf:Value";
    const XmlDocument capabilities = driver.Capabilities();
    CHECK(OptionNames(capabilities, feature) == Texts{L"ns0000:QK_300dpi", L"ns0000:QK_600dpi", L"ns0000:QK_1200dpi"});
    CHECK(capabilities.Select(values) == Texts{L"300", L"300", L"600", L"600", L"1200", L"1200"});

    const XmlDocument ticket = driver.KeywordTicketOf(driver.With({{Feature::PrintQuality, 5}}));
    CHECK(ticket.Select(values) == Texts{L"1200", L"1200"});
    CHECK(driver.OptionIn(driver.DevmodeOf(ticket), Feature::Resolution) == 3);
}

TEST_CASE("dmPrintQuality moves the quality to one that prints at that resolution") {
    const TestDriver driver;
    const struct {
        Choices before;
        short dpi;
        OptionId quality;
    } kCases[] = {
        {{}, 300, 1},
        {{}, 1200, 5},
        {{{Feature::PrintQuality, 5}}, 600, 3},
        {{{Feature::PrintQuality, 4}}, 600, 4},
        {{{Feature::PrintQuality, 4}}, 720, 4},
        {{{Feature::MaxDpi, 1}}, 1200, 3},
    };
    for (const auto& [before, dpi, quality] : kCases) {
        CAPTURE(dpi);
        Devmode devmode = driver.With(before);
        devmode->dmPrintQuality = devmode->dmYResolution = dpi;
        CHECK(driver.OptionIn(driver.InContext(devmode), Feature::PrintQuality) == quality);
    }
}

TEST_CASE("programs learn of two-sided printing, collating and the most copies") {
    const TestDriver driver;
    driver.ChangeDatabase(L"capabilities.db", "UPDATE CAP_FEATURES_INFO SET RangeMax = 77 WHERE Featureid = 4235");
    CHECK(driver.Capability(DC_DUPLEX) == 1);
    CHECK(driver.Capability(DC_COLLATE) == 1);
    CHECK(driver.Capability(DC_COPIES) == 77);
}

TEST_CASE("a program's dmDuplex gets the duplex unit on either edge") {
    const TestDriver driver;
    for (const short duplex : {DMDUP_VERTICAL, DMDUP_HORIZONTAL}) {
        CAPTURE(duplex);
        Devmode asked = driver.DefaultDevmode();
        asked->dmDuplex = duplex;
        asked = driver.Merged(asked.get());
        const Devmode inContext = driver.InContext(asked);
        CHECK(inContext->dmDuplex == duplex);
        CHECK(driver.OptionIn(inContext, Feature::Duplex) != 2);

        std::optional<Devmode> accepted;
        WhileOpen([&] { accepted = ShowPreferences(driver, asked); }, [](Window sheet) { sheet[IDOK].Click(); });
        REQUIRE(accepted);
        CHECK((*accepted)->dmDuplex == duplex);
        CHECK(driver.OptionIn(*accepted, Feature::Duplex) == 3);
        CHECK(driver.OptionIn(*accepted, Feature::DuplexEdge) == duplex - 1);
        CHECK(driver.With({{Feature::Duplex, 1}}, *accepted)->dmDuplex == DMDUP_SIMPLEX);
    }
}

TEST_CASE("notifications turn the page, set borderless, and follow the duplex unit and maximum dpi") {
    SampleEngine engine;
    SampleEngine::ChangeConstraints("DELETE FROM CONSTRAINT_PRECOND_TRIGGERS; DELETE FROM CONSTRAINT_INFO");
    engine.Load();
    const auto notify = [&](FeatureId target, Notification code, void* data = nullptr) {
        CHECK(engine.Services().SendFeatureNotification(0, target, code, data) == kSuccess);
        return engine.Current(target);
    };
    const auto stateOf = [&](FeatureId feature, OptionId option) {
        OptionState state{};
        engine.Services().GetOptionState(feature, option, state);
        return state;
    };
    CHECK(notify(Feature::Orientation, Notification::ToggleOrientation) == 2);
    CHECK(notify(Feature::Orientation, Notification::ToggleOrientation) == 1);

    DWORD two = 2;
    CHECK(notify(Feature::BorderlessPaperSize, Notification::SetBorderless, &two) == 2);
    notify(Feature::BorderlessPaperSize, Notification::SetBorderlessState, &two);
    CHECK(engine.Services().GetFeatureState(Feature::BorderlessPaperSize) == WidgetState::Disabled);

    engine.Set(Feature::MaxDpi, 1);
    notify(Feature::PrintQuality, Notification::MaxDpiChanged);
    CHECK(stateOf(Feature::PrintQuality, 5) == OptionState::Unavailable);

    CHECK(notify(Feature::DuplexUnit, Notification::SetDuplexUnit, nullptr) == 2);
    engine.Set(Feature::Duplex, 2);
    engine.HandlerOf(Feature::Duplex).Initialize();
    CHECK(stateOf(Feature::Duplex, 3) == OptionState::Unavailable);
    CHECK(IsUnavailable(stateOf(Feature::PageOrder, 2)));
}

TEST_CASE("an adjusted ink volume opens its slider, and Default or an unmoved slider ends the adjustment") {
    constexpr int kSlider = 1424, kOk = 1429, kLeast = -2;
    const TestDriver driver;
    const auto work = [&](const Devmode& devmode, const std::function<void(Window)>& script) {
        std::optional<Devmode> accepted;
        WhileOpen([&] { accepted = ShowPreferences(driver, devmode); },
                  [&](Window sheet) {
                      script(sheet.GoTo(L"Document Options").Option(L"Ink volume"));
                      sheet[IDOK].Click();
                  });
        return accepted.value();
    };
    const auto adjust = [&](int volume) {
        return work(driver.DefaultDevmode(), [&](Window choice) {
            WhileOpen([&] { choice.Choose(L"Adjusted..."); },
                      [&](Window dialog) {
                          dialog[kSlider].Slide(volume - kLeast);
                          dialog[kOk].Click();
                      });
        });
    };
    const Devmode heavy = adjust(2);
    CHECK(driver.OptionIn(heavy, Feature::InkVolume) == 2);
    CHECK(driver.OptionIn(heavy, Feature::InkVolumeOptions) == 2);
    const Devmode reset = work(heavy, [](Window choice) { choice.Choose(L"Default"); });
    CHECK(driver.OptionIn(reset, Feature::InkVolumeOptions) == 0);
    CHECK(driver.OptionIn(adjust(0), Feature::InkVolume) == 1);
}
