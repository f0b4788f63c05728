#include "common/driver_ini.h"
#include "tests/shell/sample_options.h"

TEST_CASE("create and reset on one object carry each changed public field into the block") {
    const TestDriver driver;
    UniversalDriver context(driver.Name());
    const Devmode original = driver.DefaultDevmode();
    const Choice changes[] = {
        {Feature::Orientation, Sample::Landscape}, {Feature::MediaType, Sample::Inkjet},
        {Feature::InputBin, Sample::Tray1},        {Feature::PaperSize, Sample::Legal},
        {Feature::Resolution, Sample::Dpi1200},    {Feature::IcmIntent, DMICM_COLORIMETRIC},
        {Feature::IcmMethod, DMICMMETHOD_DRIVER},
    };
    const Choice* previous = nullptr;
    for (const Choice& change : changes) {
        CAPTURE(change.feature);
        Devmode application = original;
        *application.get() = *driver.With({change}).get();
        const auto given =
            previous ? context.ResetContext(application.get()) : context.CreateContext(application.get());
        REQUIRE(given.has_value());
        const SettingsSession settings(driver.Handle(), *given);
        CHECK(settings.Current(change.feature).value() == change.option);
        if (previous)
            CHECK(settings.Current(previous->feature) != previous->option);
        previous = &change;
    }
}

TEST_CASE("public changes go through the constraints, and the result comes back in the public fields") {
    const TestDriver driver;
    const short envelope = driver.With({{Feature::PaperSize, Sample::Envelope}})->dmPaperSize;
    const DWORD photo = driver.With({{Feature::MediaType, Sample::Photo}})->dmMediaType;
    Devmode devmode = driver.With({{Feature::PaperSize, Sample::Envelope}, {Feature::MirrorPrint, Sample::On}});
    const DWORD plain = devmode->dmMediaType;
    devmode->dmMediaType = photo;
    devmode->dmDuplex = DMDUP_VERTICAL;
    const Devmode given = driver.InContext(devmode);
    CHECK(given->dmPaperSize == envelope);
    CHECK(given->dmMediaType == plain);
    CHECK(given->dmDuplex == DMDUP_SIMPLEX);
    CHECK(driver.OptionIn(given, Feature::MediaType) == Sample::Plain);
    CHECK(driver.OptionIn(given, Feature::MirrorPrint) == Sample::On);
}

TEST_CASE("from photo printing on Windows 6 only the paper is taken") {
    const TestDriver driver;
    Devmode devmode = driver.DefaultDevmode();
    devmode->dmPaperSize = driver.With({{Feature::PaperSize, Sample::Legal}})->dmPaperSize;
    devmode->dmOrientation = DMORIENT_LANDSCAPE;
    CopyText(devmode.Block().HostPath, "C:\\Windows\\Explorer.EXE");
    std::memset(devmode.Block().UserName, 'u', sizeof devmode.Block().UserName);
    const Devmode given = driver.InContext(devmode);
    CHECK(driver.OptionIn(given, Feature::PaperSize) == Sample::Legal);
    CHECK(given->dmOrientation == DMORIENT_PORTRAIT);

    const auto xp = standin::PretendWindowsVersion(kWindowsXp);
    CHECK(driver.InContext(devmode)->dmOrientation == DMORIENT_LANDSCAPE);
}

TEST_CASE("another driver's DEVMODE is repaired and keeps its public part") {
    const TestDriver driver;
    const Devmode own = driver.DefaultDevmode();
    for (const WORD extra : {0, 9000}) {
        Devmode foreign(sizeof(DEVMODEW) + extra);
        *foreign.get() = *own.get();
        foreign->dmDriverExtra = extra;
        foreign->dmDriverVersion = 1;
        foreign->dmOrientation = DMORIENT_LANDSCAPE;
        foreign->dmCopies = 7;
        const Devmode given = driver.InContext(foreign);
        CHECK(given->dmDriverExtra == own->dmDriverExtra);
        CHECK(given->dmDriverVersion == own->dmDriverVersion);
        CHECK(given->dmCopies == 7);
        CHECK(driver.OptionIn(given, Feature::Orientation) == Sample::Landscape);
    }

    Devmode damaged = driver.With({{Feature::MirrorPrint, Sample::On}});
    ++damaged.Block().Blob.Stream[20];
    CHECK(driver.OptionIn(driver.InContext(damaged), Feature::MirrorPrint) == Sample::Off);
}

TEST_CASE("the filter fits its room, and an event that fails hands nothing over") {
    const TestDriver driver;
    UniversalDriver context(driver.Name());
    const auto filter = [&](DWORD room) {
        std::vector<DWORD> words = {sizeof(DOCEVENT_FILTER), room, 99, 99, 0, 0, 0, 0, 0, 0, 0, 0};
        INT result = 0;
        context.Plugin().DocumentEvent(driver.Handle(), nullptr, DOCUMENTEVENT_QUERYFILTER, 0, nullptr,
                                       words.size() * sizeof(DWORD), words.data(), &result);
        CHECK(result == DOCUMENTEVENT_SUCCESS);
        return std::vector(words.begin() + 2, words.end());
    };
    CHECK(filter(8) == std::vector<DWORD>{99, 8, 13, 5, 1, 2, 3, 4, 6, 7});
    CHECK(filter(7) == std::vector<DWORD>{8, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    CHECK_FALSE(context.CreateContext(nullptr).has_value());

    Devmode devmode = driver.DefaultDevmode();
    devmode->dmOrientation = DMORIENT_LANDSCAPE;
    driver.SetComponent(Component::CapabilityDatabase, nullptr);
    DEVMODEW* input = devmode.get();
    DEVMODEW* output = input;
    INT result = 42;
    CHECK(context.Plugin().DocumentEvent(driver.Handle(), nullptr, DOCUMENTEVENT_RESETDCPRE, sizeof input, &input,
                                         sizeof output, &output, &result) == S_OK);
    CHECK(output == nullptr);
    CHECK(result == 42);
}
