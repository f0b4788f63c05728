/*
 * Calls the driver state's entry points directly, for capabilities, colour profiles, document
 * events, feature changes and print tickets, then reads the outcome from the feature store or the
 * output parameters. Each case has a SampleEngine of its own. The cases about changes and tickets
 * load it first; the capability case restarts it instead, so that a query has to load what it
 * needs. CountingShell takes the shell's place where an entry point wants one.
 */
#include "common/com.h"
#include "platform/xml_dom.h"
#include "tests/engine/sample_engine.h"
#include "uiplugin/engine/reg_feature_store.h"
#include "uiplugin/features/schema/print_ticket.h"

namespace {

constexpr OptionId kOneSided = 1;
constexpr OptionId kAutomatic = 3;
constexpr OptionId kPhotoPaper = 13;

// Both ways to take in a DEVMODE end in the one counter, so a case need not know which of them the
// engine calls. The other calls succeed without being counted.
struct CountingShell final : IPluginShell, IDocEventProcessor {
    EngineStatus SyncSnapshotToSettings(DEVMODEW*) override { return kSuccess; }
    EngineStatus SyncDevmodeToSettings(DEVMODEW*, void*) override { return ResyncFromDevmode(); }
    EngineStatus RunZelUpdate(CPrinterAccess*) override { return kSuccess; }
    EngineStatus SyncPublicDevmode(OEMUIPSPARAM*) override { return kSuccess; }
    EngineStatus ResyncFromDevmode() override {
        ++synchronisations;
        return kSuccess;
    }

    int synchronisations = 0;
};

// Drops the answer, because the cases look only at what the query loaded.
void AskCapability(SampleEngine& engine, WORD capability) {
    DEVMODEW devmode{};
    DWORD result = 0;
    engine.state->DeviceCapabilities(nullptr, engine.printer.Handle(), nullptr, capability, nullptr, &devmode, nullptr,
                                     0, &result);
}

ComPtr<IXMLDOMDocument2> EmptyTicket() {
    ComPtr<IXMLDOMDocument2> ticket;
    REQUIRE(CoCreateInstance(kClsidXmlDocument3, nullptr, CLSCTX_INPROC_SERVER, kIidXmlDocument2,
                             reinterpret_cast<void**>(ticket.GetAddressOf())) == S_OK);
    const UniqueVariant text(
        L"<psf:PrintTicket xmlns:psf='http://schemas.microsoft.com/windows/2003/08/printing/printschemaframework' "
        L"xmlns:psk='http://schemas.microsoft.com/windows/2003/08/printing/printschemakeywords'/>");
    VARIANT_BOOL loaded = VARIANT_FALSE;
    // loadXML answers S_FALSE for text that it cannot parse, so S_OK alone proves that the ticket
    // has its root.
    REQUIRE(ticket->loadXML(text.bstrVal, &loaded) == S_OK);
    return ticket;
}

}  // namespace

TEST_CASE("capabilities load only their feature, and later calls what was left out") {
    SampleEngine engine;
    engine.Load();
    CNodeList<FeatureId> saved;
    engine.Store().GetSavedFeatureList(saved);
    engine.Set(Feature::DuplexUnit, 2);
    // Saved under the list taken before the change. The restarted state can then get 2 only by
    // reading the saved values.
    REQUIRE(CRegFeatureStore(&engine.Store()).SaveFeatureValues(saved, &engine.Services()) == kSuccess);

    engine.Restart();
    AskCapability(engine, DC_FIELDS);
    // DC_FIELDS needs no feature, so the state has not even bound a printer yet.
    CHECK_FALSE(engine.state->GetPrinterAccess());
    AskCapability(engine, DC_DUPLEX);
    CHECK(engine.Current(Feature::DuplexUnit) == 2);
    CHECK_FALSE(engine.Store().IsFeatureSupported(Feature::InputBin));
    AskCapability(engine, DC_BINS);
    CHECK(engine.Store().IsFeatureSupported(Feature::InputBin));
    // The full construction must complete a partly loaded state: InputBin is there already,
    // Orientation is not checked until now.
    REQUIRE(engine.state->ConstructDriverState(engine.printer.Handle()) == kSuccess);
    CHECK(engine.Store().HasOption(Feature::InputBin, 1));
    CHECK(engine.Store().HasOption(Feature::Orientation, 2));
}

TEST_CASE("every document event and profile query takes in its DEVMODE") {
    CountingShell shell;
    SampleEngine engine;
    DEVMODEW devmode{};
    OEMUIPROCS procedures{};
    OEMUIOBJ driver{sizeof driver, &procedures};
    wchar_t name[MAX_PATH] = {};
    ULONG size = 10;
    FLONG kind = 0;
    const auto query = [&] {
        return engine.state->QueryColorProfile(engine.printer.Handle(), &driver, &devmode, &devmode, QCP_DEVICEPROFILE,
                                               name, &size, &kind, &shell);
    };
    // A size of 10 is too small, so the query fails but leaves the size needed in bytes: 28
    // characters and the terminator make 58. The next query passes that size on and succeeds.
    CHECK(query() == E_FAIL);
    CHECK(size == sizeof L"sRGB Color Space Profile.icm");
    CHECK(query() == S_OK);
    CHECK(name == L"sRGB Color Space Profile.icm"s);
    CHECK(kind == QCP_PROFILEDISK);
    // The failed query counts too.
    CHECK(shell.synchronisations == 2);

    for (const INT escape : {DOCUMENTEVENT_CREATEDCPRE, DOCUMENTEVENT_RESETDCPRE, DOCUMENTEVENT_STARTDOC}) {
        INT result = 0;
        engine.state->DocumentEvent(engine.printer.Handle(), nullptr, escape, 0, nullptr, 0, nullptr, &result, &shell,
                                    &devmode);
        CHECK(result == DOCUMENTEVENT_SUCCESS);
    }
    // 2 from the queries, and 2 more from the three events together.
    CHECK(shell.synchronisations == 4);

    engine.ChangeCapabilities("DELETE FROM CAP_FEATURES_INFO WHERE Featureid = 4227");
    engine.Restart();
    CHECK(query() == E_FAIL);
}

TEST_CASE("a change runs the rules and the queue, and a conflict rolls it back") {
    SampleEngine engine;
    engine.Load();
    CHECK(engine.Choose(Feature::Duplex, kAutomatic));
    CHECK(engine.Store().GetFeatureState(Feature::DuplexEdge) == WidgetState::Enabled);
    CHECK(engine.Current(Feature::SettingsChanged) == 2);

    const OptionId media = engine.Current(Feature::MediaType);
    // Photo paper conflicts with automatic duplex, so the old medium comes back. With one-sided
    // printing the same choice is accepted below.
    CHECK_FALSE(engine.Choose(Feature::MediaType, kPhotoPaper));
    CHECK(engine.Current(Feature::MediaType) == media);

    CHECK(engine.Choose(Feature::Duplex, kOneSided));
    CHECK(engine.Current(Feature::SettingsChanged) == 1);

    const auto queue = [&](OptionId option) {
        return engine.state->QueueFeatureMessage(Feature::PhotoFix, option, MessageAction::SetOption,
                                                 MessageSource::GivenValue);
    };
    CHECK(queue(3) == kSuccess);
    // While a message for the feature waits, a second one is refused and does not replace it. The
    // next change runs the queue, which sets 3.
    CHECK(queue(1) == kFailure);
    CHECK(engine.Choose(Feature::MediaType, kPhotoPaper));
    CHECK(engine.Current(Feature::PhotoFix) == 3);
}

TEST_CASE("a ticket carries a feature by its keywords, also the one that the user changed last") {
    // Declared first, so that COM is still initialised when the ticket is released.
    const ScopedCom com;
    SampleEngine engine;
    engine.Load();
    const auto ticket = EmptyTicket();
    engine.Choose(Feature::PhotoFix, 3);
    engine.state->WritePrintTicket(ticket.Get());
    std::wstring option;
    CPrintTicket(ticket.Get()).GetSelectedOption(L"PageQKPhotoFix", option);
    CHECK(WithoutPrefix(option) == L"QKFull");

    // Moves the feature away from the ticket's option; otherwise the check would pass without the
    // ticket being read.
    engine.Choose(Feature::PhotoFix, 1);
    engine.state->ReadPrintTicket(ticket.Get());
    CHECK(engine.Current(Feature::PhotoFix) == 3);
}
