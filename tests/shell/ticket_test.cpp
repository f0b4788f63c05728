/*
 * Converts DEVMODEs to print tickets and back on a test printer, then checks which settings
 * survive. A ticket is often edited between the two steps, as text or as XML, and the DEVMODE read
 * from it is asked for single options. The same settings travel in two forms, which the cases set
 * against each other: feature elements for what has a keyword, and a base64 snapshot parameter
 * that holds the private block whole. A UniversalDriver is one binding of the printer, so cases
 * about results kept between calls compare a binding already in use with a fresh one.
 */
#include "common/bstr.h"
#include "common/driver_ini.h"
#include "tests/shell/sample_options.h"

namespace {

using Texts = std::vector<std::wstring>;

// The generic handler maps the first; the second has no keyword.
const Choices kSettings = {{Feature::MirrorPrint, Sample::On}, {Feature::IcmIntent, DMICM_SATURATE}};
const std::wstring kMirror = L"ns0000:PageQKMirrorPrint";

// Each search resumes behind the text just put in, so a `to` that contains `from` is not replaced
// again. `from` must not be empty: an empty one is found at every position, and the loop would not
// end.
std::wstring Replaced(std::wstring text, const std::wstring& from, const std::wstring& to) {
    for (size_t at = text.find(from); at != text.npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// Works on the text because names such as psk:JobPageOrder also stand inside attribute values,
// which an XML parser treats as plain strings.
XmlDocument WithOtherPrefixes(const XmlDocument& document) {
    std::wstring text = document.Text();
    // Uses and declarations have to change together: psk:Reverse becomes psk2:Reverse, and
    // xmlns:psk= becomes xmlns:psk2=. With only one of them changed, the ticket would use a prefix
    // that nothing declares.
    for (const std::wstring prefix : {L"psf", L"psk"})
        text = Replaced(Replaced(text, prefix + L':', prefix + L"2:"), L':' + prefix + L'=', L':' + prefix + L"2=");
    return XmlDocument::Parse(text);
}

}  // namespace

TEST_CASE("a ticket keeps every setting, and an edited feature beats its snapshot") {
    const TestDriver driver;
    const XmlDocument ticket = driver.TicketOf(driver.With(kSettings));
    CHECK(OptionNames(ticket, kMirror) == Texts{L"ns0000:QKOn"});
    const std::wstring snapshot = ticket.SelectOne(kSnapshotPath + L"/psf:Value");
    // Base64 writes four characters for each started group of three bytes. 6892 bytes are 2297
    // full groups and one byte over, so 2298 groups and 9192 characters.
    CHECK(snapshot.size() == 9192);
    // The size 6892 and the signature.
    CHECK(snapshot.starts_with(L"7BoAAElVS1E"));

    const Devmode back = driver.DevmodeOf(ticket);
    for (const Choice& choice : kSettings)
        CHECK(driver.OptionIn(back, choice.feature) == choice.option);

    // The closing quote limits the match to the whole option name. Base64 has neither colon nor
    // quote, so the snapshot still says On, and Off can come only from the feature element.
    const Devmode edited = driver.DevmodeOf(XmlDocument::Parse(Replaced(ticket.Text(), L":QKOn\"", L":QKOff\"")));
    CHECK(driver.OptionIn(edited, Feature::MirrorPrint) == Sample::Off);
    CHECK(driver.OptionIn(edited, Feature::IcmIntent) == DMICM_SATURATE);
}

TEST_CASE("tickets with other prefixes are written and read") {
    const TestDriver driver;
    UniversalDriver universal(driver.Name());
    // PageOrder is added because its element uses psk names, whose prefix is renamed here; the
    // mirror setting's ns0000 is left alone.
    Devmode devmode = driver.With({kSettings[0], kSettings[1], {Feature::PageOrder, Sample::BackToFront}});
    XmlDocument ticket = WithOtherPrefixes(universal.NewTicket());
    // The second round writes over a ticket that already holds the snapshot and the features under
    // the renamed prefixes. A search by the usual spelling would miss them and add a second copy.
    for (int round = 0; round < 2; ++round) {
        CHECK(SUCCEEDED(universal.Provider().ConvertDevModeToPrintTicket(
            devmode.Size(), devmode.get(), sizeof(PrivateDevmode), &devmode.Block(), ticket.get())));
    }
    CHECK(ticket.Select(kSnapshotPath).size() == 1);
    CHECK(OptionNames(ticket, L"psk2:JobPageOrder") == Texts{L"psk2:Reverse"});
    CHECK(driver.OptionIn(driver.DevmodeOf(ticket), Feature::IcmIntent) == DMICM_SATURATE);
    // With the snapshot gone, the page order can be read only from its psk2 element.
    ticket.Remove(kSnapshotPath);
    CHECK(driver.OptionIn(driver.DevmodeOf(ticket), Feature::PageOrder) == Sample::BackToFront);
}

TEST_CASE("a ticket written over one that holds its features, even inside others, holds each of them once") {
    const TestDriver driver;
    UniversalDriver universal(driver.Name());
    Devmode devmode = driver.With({kSettings[0], {Feature::PageOrder, Sample::BackToFront}});
    // The page order sits one level down and says Standard, while the DEVMODE asks for back to
    // front, so a leftover shows as well as a duplicate.
    XmlDocument ticket = universal.NewTicket(
        L"<psf:Feature name='psk:Other'><psf:Feature name='psk:JobPageOrder'><psf:Option name='psk:Standard'/>"
        L"</psf:Feature></psf:Feature>");
    // Returns the feature names from any depth in document order, so comparing two results covers
    // both their number and their order.
    const auto convert = [&] {
        REQUIRE(SUCCEEDED(universal.Provider().ConvertDevModeToPrintTicket(
            devmode.Size(), devmode.get(), sizeof(PrivateDevmode), &devmode.Block(), ticket.get())));
        return ticket.Select(L"//psf:Feature/@name");
    };
    const Texts written = convert();
    CHECK(std::ranges::count(written, L"psk:JobPageOrder") == 1);
    CHECK(OptionNames(ticket, L"psk:JobPageOrder") == Texts{L"psk:Reverse"});
    CHECK(ticket.Select(L"psf:PrintTicket/psf:Feature[@name='psk:Other']/psf:Feature").empty());
    // A repeat has to replace what the first conversion wrote and leave the same list, neither
    // longer nor reordered.
    CHECK(convert() == written);
}

TEST_CASE("a snapshot is the first whole block of its text, and counts as absent unless that is sound") {
    const TestDriver driver;
    UniversalDriver universal(driver.Name());
    // The base and the snapshot disagree on the intent, so the intent alone tells whether the
    // snapshot was used: saturate if it was, colorimetric if it counted as absent.
    const Devmode base = driver.With({{Feature::IcmIntent, DMICM_COLORIMETRIC}});
    const std::wstring sound = driver.TicketOf(driver.With(kSettings)).SelectOne(kSnapshotPath);
    REQUIRE(sound.ends_with(L"=="));
    // Puts another base64 letter in place of one character, so the text still decodes and only the
    // bytes are wrong. Using B where an A stands makes sure that something changes.
    const auto spoiledAt = [&](size_t at) {
        return std::wstring(sound).replace(at, 1, sound[at] == L'A' ? L"B" : L"A");
    };
    // Without its padding the last group has room for two more bytes.
    const std::wstring unpadded = sound.substr(0, sound.size() - 2);
    // The longer rows that restore hold the whole block and then more. Dropping the last four
    // characters leaves 9188, which decode to 6891 bytes, one short of the block. Characters 6 and
    // 1250 carry bits of bytes 4 and 5 and of bytes 937 and 938. The AAAA in front moves the block
    // back by three bytes.
    const struct {
        std::wstring text;
        bool restores;
    } kSnapshots[] = {
        {sound, true},
        {unpadded + L"AA", true},
        {unpadded + L"QUJDRA" + std::wstring(200000, L'A'), true},
        {sound + L"QUJDRA==", true},
        {L"HelloThere", false},
        {sound.substr(0, 4000), false},
        {sound.substr(0, sound.size() - 4), false},
        {spoiledAt(6), false},
        {spoiledAt(1250), false},
        {L"AAAA" + sound, false},
    };
    for (const auto& [text, restores] : kSnapshots) {
        INFO(text.size(), " ", Narrow(text.substr(0, 12)), "...", Narrow(text.substr(text.size() - 12)));
        // The mirror element is there for each row: an unusable snapshot must not keep the rest of
        // the ticket from being read.
        const XmlDocument ticket =
            universal.NewTicket(ParameterXml(L"ns0000:PageQKPrivateDevmodeSnapshot", L"string", text) +
                                FeatureXml(kMirror, L"ns0000:QKOn"));
        const SettingsSession result(driver.Handle(), universal.TicketToDevmode(ticket, base));
        CHECK(result.Current(Feature::IcmIntent) == (restores ? DMICM_SATURATE : DMICM_COLORIMETRIC));
        CHECK(result.Current(Feature::MirrorPrint) == Sample::On);
    }
}

TEST_CASE("a DEVMODE whose settings cannot be read fails both conversions and takes nothing of the one before") {
    const TestDriver driver;
    UniversalDriver universal(driver.Name());
    IPrintOemPrintTicketProvider& provider = universal.Provider();
    // A conversion that succeeds comes first on the same provider, so that settings kept from it
    // could turn up in the failing ones.
    Devmode mirrored = driver.With({kSettings[0]});
    const XmlDocument first = universal.NewTicket();
    REQUIRE(provider.ConvertDevModeToPrintTicket(mirrored.Size(), mirrored.get(), sizeof(PrivateDevmode),
                                                 &mirrored.Block(), first.get()) == S_OK);

    Devmode damaged = driver.DefaultDevmode();
    // The settings themselves stay as they were; a checksum that is off by one is enough to make
    // the block unreadable.
    ++damaged.Block().Checksum;
    // Taken after the damage, since a failing call has to hand back the DEVMODE exactly as it got
    // it, wrong checksum included.
    const Bytes before = damaged.AllBytes();
    const XmlDocument ticket = universal.NewTicket();
    CHECK(provider.ConvertDevModeToPrintTicket(damaged.Size(), damaged.get(), sizeof(PrivateDevmode), &damaged.Block(),
                                               ticket.get()) == E_FAIL);
    const XmlDocument edited = universal.NewTicket(FeatureXml(L"psk:PageOrientation", L"psk:Landscape"));
    CHECK(provider.ConvertPrintTicketToDevMode(edited.get(), damaged.Size(), damaged.get(), sizeof(PrivateDevmode),
                                               &damaged.Block()) == E_FAIL);
    CHECK(damaged.AllBytes() == before);
}

TEST_CASE("the printer's saved accessories overrule a DEVMODE's older copy in a ticket's rules") {
    const TestDriver driver;
    const Devmode older = driver.DefaultDevmode();
    // The session starts from `older` but saves to the printer. `older` keeps the accessories it
    // had, so the two disagree from the save on.
    SettingsSession saving(driver.Handle(), older);
    REQUIRE(saving.Set(Feature::DuplexUnit, Sample::NotInstalled));
    REQUIRE(saving.Interface().SaveFeatures() == kSuccess);
    // Two-sided printing is off at the start, so manual duplex at the end has to come from the
    // ticket.
    REQUIRE(driver.OptionIn(older, Feature::Duplex) == Sample::Off);

    // Without a duplex unit, a booklet's sheets are turned by hand.
    const Devmode booklet = driver.WithTicket(driver.Ticket(FeatureXml(L"psk:DocumentBinding", L"psk:Booklet")), older);
    CHECK(driver.OptionIn(booklet, Feature::Duplex) == Sample::ManualDuplex);
}

TEST_CASE("the provider reports what it cannot do") {
    const TestDriver driver;
    UniversalDriver universal(driver.Name());
    IPrintOemPrintTicketProvider& provider = universal.Provider();
    INT* versions = nullptr;
    INT count = 0;
    INT options = 0;
    BSTR* namespaces = nullptr;
    REQUIRE(provider.GetSupportedVersions(driver.Handle(), &versions, &count) == S_OK);
    // The array belongs to the caller, so it is copied into the vector before CoTaskMemFree
    // releases it.
    CHECK(std::vector(versions, versions + count) == std::vector{1});
    CoTaskMemFree(versions);
    // `count` still holds 1 from the call above, so the zero below shows that the refused bind
    // wrote to it.
    CHECK(provider.BindPrinter(driver.Handle(), 2, &options, &count, &namespaces) == E_VERSION_NOT_SUPPORTED);
    CHECK(count == 0);
    UniqueBstr uri;
    // The namespace is filled in although the call returns E_NOTIMPL, so the text is checked in
    // spite of the result.
    CHECK(provider.QueryDeviceDefaultNamespace(uri.put()) == E_NOTIMPL);
    CHECK(TextOfBstr(uri.get()).ends_with(L"/windows/2003/08/printing/QK_XPS_DRIVER"));

    const Devmode original = driver.DefaultDevmode();
    Devmode devmode = original;
    const XmlDocument ticket = universal.NewTicket(FeatureXml(kMirror, L"ns0000:QKOn"));
    const XmlDocument other = XmlDocument::Parse(L"<letter/>");
    // Each row departs from a valid call in one argument: no document, a DEVMODE one byte short of
    // 220, a block one byte short of 6892, or a root element that is no ticket. Both directions
    // have to give the same answer.
    const struct {
        IXMLDOMDocument2* document;
        ULONG devmodeSize;
        ULONG blockSize;
        HRESULT result;
    } refusals[] = {{nullptr, 220, 6892, E_NOTIMPL},
                    {ticket.get(), 219, 6892, E_INVALIDARG},
                    {ticket.get(), 220, 6891, E_INVALIDARG},
                    {other.get(), 220, 6892, E_FAIL}};
    for (const auto& [document, size, blockSize, result] : refusals) {
        CHECK(provider.ConvertPrintTicketToDevMode(document, size, devmode.get(), blockSize, &devmode.Block()) ==
              result);
        CHECK(provider.ConvertDevModeToPrintTicket(size, devmode.get(), blockSize, &devmode.Block(), document) ==
              result);
    }
    CHECK(devmode.AllBytes() == original.AllBytes());
    // The one child is the mirror feature the ticket was made with, so the refused writes added
    // nothing.
    CHECK(ticket.Select(L"/*/*").size() == 1);

    // The same sizes are accepted once nothing else is wrong. S_FALSE is a success code, so a
    // comparison with S_OK would take this result for a failure.
    CHECK(provider.ConvertPrintTicketToDevMode(ticket.get(), 220, devmode.get(), 6892, &devmode.Block()) == S_FALSE);
}

TEST_CASE("without the capabilities database both conversions and the capabilities fail and change nothing") {
    const TestDriver driver;
    const Devmode portrait = driver.DefaultDevmode();
    // The ticket below asks for landscape, so a conversion that failed halfway would show in a
    // DEVMODE that starts as portrait.
    REQUIRE(portrait->dmOrientation == DMORIENT_PORTRAIT);
    standin::WriteWholeFile(driver.DriverFile(L"empty.db"), "");
    standin::WriteWholeFile(driver.DriverFile(L"letter.db"), "Not a database, though its name says so.");
    // A braced range needs one type for its elements, hence the cast: a bare nullptr would not
    // match the wide strings. The null row stands for a missing key.
    for (const wchar_t* file :
         {L"empty.db", L"NUL", L"letter.db", L"absent.db", static_cast<const wchar_t*>(nullptr)}) {
        INFO(Narrow(file ? file : L"(no key)"));
        // Set before the binding is made, so that the binding meets this file from its first call
        // on.
        driver.SetComponent(Component::CapabilityDatabase, file);
        UniversalDriver universal(driver.Name());
        Devmode devmode = portrait;
        const XmlDocument ticket = universal.NewTicket();
        CHECK(universal.Provider().ConvertDevModeToPrintTicket(devmode.Size(), devmode.get(), sizeof(PrivateDevmode),
                                                               &devmode.Block(), ticket.get()) == E_FAIL);
        CHECK(ticket.Select(L"/*/*").empty());
        const XmlDocument landscape = universal.NewTicket(FeatureXml(L"psk:PageOrientation", L"psk:Landscape"));
        CHECK(universal.Provider().ConvertPrintTicketToDevMode(landscape.get(), devmode.Size(), devmode.get(),
                                                               sizeof(PrivateDevmode), &devmode.Block()) == E_FAIL);
        CHECK(devmode.AllBytes() == portrait.AllBytes());
        const XmlDocument capabilities = XmlDocument::WithRoot(L"PrintCapabilities", L"urn:device");
        CHECK(universal.Provider().CompletePrintCapabilities(ticket.get(), capabilities.get()) == E_FAIL);
        CHECK(capabilities.Select(L"/*/*").empty());
    }
}

TEST_CASE("the capabilities offer the snapshot parameter and the handlers' features") {
    const XmlDocument capabilities = TestDriver().Capabilities();
    // The values are in document order, so the comparison fixes the order of the properties as
    // well as their contents.
    CHECK(capabilities.Select(L"/*/psf:ParameterDef[@name='ns0000:PageQKPrivateDevmodeSnapshot']//psf:Value") ==
          Texts{L"xsd:string", L"HelloThere", L"174760", L"0", L"psk:Conditional", L"base64"});
    CHECK(OptionNames(capabilities, kMirror) == Texts{L"ns0000:QKOff", L"ns0000:QKOn"});
}

namespace {

// A round trip through a ticket on a binding that may have converted others before.
Devmode RoundTrip(UniversalDriver& universal, const Devmode& devmode) {
    // The DEVMODE is both the source and the base that the ticket is read onto, so both steps work
    // from the same settings.
    return universal.TicketToDevmode(universal.DevmodeToTicket(devmode), devmode);
}

}  // namespace

TEST_CASE("a bound printer's round trips each give what a fresh binding gives, whatever came before") {
    const TestDriver driver;
    constexpr OptionId kA4 = 10;
    constexpr OptionId kCustomPaper = 26;
    constexpr OptionId kBest = 4;
    constexpr OptionId kByPercent = 3;
    const Devmode plain = driver.DefaultDevmode();
    // Each after the plain one and before it again, so that a result kept of either would show.
    const std::vector<Choices> cases = {
        {{Feature::PaperSize, kA4}},
        {{Feature::Orientation, Sample::Landscape}},
        {{Feature::MediaType, Sample::Photo}, {Feature::PrintQuality, kBest}},
        {{Feature::Duplex, Sample::AutomaticDuplex}, {Feature::DuplexEdge, Sample::ShortEdge}},
        {{Feature::FitToOtherSizeChoice, kByPercent}, {Feature::ScalePercent, 50}},
        {{Feature::BookletPrintingChoice, 2}, {Feature::Duplex, Sample::AutomaticDuplex}},
        {{Feature::PaperSize, kCustomPaper}},
    };
    UniversalDriver bound(driver.Name());
    // The standard for the later plain trips, taken while this binding has converted nothing else.
    const Devmode plainBack = RoundTrip(bound, plain);
    for (const Choices& choices : cases) {
        INFO("first choice " << choices.front().feature << "=" << choices.front().option);
        const Devmode devmode = driver.With(choices);
        UniversalDriver fresh(driver.Name());
        const Devmode expected = RoundTrip(fresh, devmode);
        // The first pass follows a plain conversion and the second follows its own, so a result
        // kept too long shows, and so does one spoiled by reuse.
        for (int time = 0; time < 2; ++time)
            CHECK(RoundTrip(bound, devmode).AllBytes() == expected.AllBytes());
        CHECK(bound.DevmodeToTicket(devmode).Text() == fresh.DevmodeToTicket(devmode).Text());
        CHECK(RoundTrip(bound, plain).AllBytes() == plainBack.AllBytes());
    }
}

TEST_CASE("a bound printer's conversions follow the saved accessories and the database as they change") {
    const TestDriver driver;
    const Devmode plain = driver.DefaultDevmode();
    const XmlDocument booklet = driver.Ticket(FeatureXml(L"psk:DocumentBinding", L"psk:Booklet"));
    UniversalDriver bound(driver.Name());
    // Reads the same ticket onto the same DEVMODE each time, so a different answer has to come
    // from what was saved on the printer in between.
    const auto bookletDuplex = [&] { return driver.OptionIn(bound.TicketToDevmode(booklet, plain), Feature::Duplex); };
    const auto saveDuplexUnit = [&](OptionId option) {
        SettingsSession saving(driver.Handle(), plain);
        REQUIRE(saving.Set(Feature::DuplexUnit, option));
        REQUIRE(saving.Interface().SaveFeatures() == kSuccess);
    };
    const OptionId byDuplexer = bookletDuplex();
    // If the booklet were manual from the start, taking the unit away would prove nothing.
    REQUIRE(byDuplexer != Sample::ManualDuplex);
    // Without a duplex unit, a booklet's sheets are turned by hand.
    saveDuplexUnit(Sample::NotInstalled);
    CHECK(bookletDuplex() == Sample::ManualDuplex);
    saveDuplexUnit(Sample::Installed);
    CHECK(bookletDuplex() == byDuplexer);

    // The paper's margins come from the database.
    const Devmode before = RoundTrip(bound, plain);
    driver.ChangeDatabase(
        L"capabilities.db",
        "UPDATE FDT4114 SET EKeyFloat_PmPaperTopMarginInches = EKeyFloat_PmPaperTopMarginInches + 0.5");
    // Made after the change, this binding sets what the older one has to give without being bound
    // again.
    UniversalDriver fresh(driver.Name());
    const Devmode changed = RoundTrip(fresh, plain);
    // Shows that the added 0.5 inch reaches the DEVMODE. Otherwise the next check would pass even
    // for a binding that kept the old margins.
    CHECK(changed.AllBytes() != before.AllBytes());
    CHECK(RoundTrip(bound, plain).AllBytes() == changed.AllBytes());
}
