// Papers and trays as programs see them.

#include "standin/spooler/spooled_job.h"
#include "tests/driver/test_driver.h"
#include "tests/paper/stored_forms.h"
#include "tests/shell/sample_options.h"

namespace {

using Texts = std::vector<std::wstring>;

// The papers of the product's table, without the rows that give the user's own sizes their margins.
size_t SamplePapers() {
    // A paper can have several rows in the table, so the distinct ids are counted and not the
    // rows. Reading the number from the database keeps the tests independent of how many papers it
    // lists.
    return static_cast<size_t>(SqlNumber(standin::InstalledPrinter::DriverFile(L"capabilities.db"),
                                         "SELECT COUNT(DISTINCT OptionID) FROM FDT4114 WHERE NOT CustomSize"));
}
const std::wstring kMediaSize = L"psk:PageMediaSize";

// Gives a paper's size as "width x height" without blanks, in thousandths of a millimetre, from
// the two values of its option in document order. Unless there are exactly two values the result
// is empty, which is also what a missing option gives. The name goes into the path between single
// quotes, so it can't contain one itself.
std::wstring SizeIn(const XmlDocument& document, const std::wstring& option) {
    const auto values =
        document.Select(FeaturePath(kMediaSize) + L"/psf:Option[@name='" + option + L"']/psf:ScoredProperty/psf:Value");
    return values.size() == 2 ? values[0] + L"x" + values[1] : L"";
}

}  // namespace

TEST_CASE("programs are told of papers, sound forms and trays, and of no damaged form") {
    const TestDriver driver;
    const size_t samplePapers = SamplePapers();
    // Each of the first five forms is spoiled in one way: a word too many, too few words, a kind
    // of 2, an id that a paper of the table already has, and a width of zero. Only Ticket and the
    // form with the long name are sound, hence samplePapers + 2 below.
    FormWords tooLong = Form(100000, 150000, 0, 1005);
    tooLong.push_back(0);
    StoreForm(driver.Handle(), L"A long one", tooLong);
    StoreForm(driver.Handle(), L"A short one", {0, 0, 100000});
    StoreForm(driver.Handle(), L"Bad kind", Form(100000, 150000, 2, 1006));
    StoreForm(driver.Handle(), L"Id of Letter", Form(100000, 150000, 0, Sample::Letter));
    StoreForm(driver.Handle(), L"No size", Form(0, 150000, 0, 1007));
    StoreForm(driver.Handle(), L"Ticket", Form(102108, 152400, 0, 1003));
    // The name is longer than the 64 characters a program gets for each paper name. It must arrive
    // as 63 letters and the closing null, without running into the next name.
    StoreForm(driver.Handle(), std::wstring(100, L'W').c_str(), Form(215900, 279400, 1, 10001));

    const auto numbers = driver.CapabilityList<WORD>(DC_PAPERS);
    const auto sizes = driver.CapabilityList<POINT>(DC_PAPERSIZE);
    const auto names = driver.CapabilityNames(DC_PAPERNAMES, 64);
    // The three lists are parallel: one slot describes the same paper in each. Their lengths must
    // agree before the slots are read.
    REQUIRE((numbers.size() == samplePapers + 2 && sizes.size() == numbers.size() && names.size() == numbers.size()));
    const struct {
        size_t slot;
        WORD number;
        // Programs get sizes in tenths of a millimetre, so Ticket's 102108 x 152400 becomes 1021 x
        // 1524. The forms follow the papers of the table, the one stored last in front.
        LONG width, height;
        std::wstring name;
    } expected[] = {{0, DMPAPER_LETTER, 2159, 2794, L"Letter"},
                    {4, DMPAPER_A4, 2100, 2970, L"A4"},
                    {samplePapers, 10001, 2159, 2794, std::wstring(63, L'W')},
                    {samplePapers + 1, 1003, 1021, 1524, L"Ticket"}};
    for (const auto& [slot, number, width, height, name] : expected)
        CHECK((numbers[slot] == number && sizes[slot].x == width && sizes[slot].y == height &&
               names[slot].starts_with(name)));

    CHECK(driver.CapabilityList<WORD>(DC_BINS) == std::vector<WORD>{1, 2, 9});
    // Names and numbers of the trays run in the same order, so this is the name of tray 9.
    CHECK(driver.CapabilityNames(DC_BINNAMES, 24).back() == L"Tray 2");
}

TEST_CASE("programs see the user's forms with the one added last first") {
    const TestDriver driver;
    const size_t samplePapers = SamplePapers();
    // Stored in this order and expected in the reverse one, at the end of the numbers, the names
    // and the capabilities document alike.
    StoreForm(driver.Handle(), L"Alpha", Form(100000, 150000, 0, 1001));
    StoreForm(driver.Handle(), L"Beta", Form(120000, 170000, 0, 1002));
    StoreForm(driver.Handle(), L"Gamma", Form(140000, 190000, 1, 10001));

    const auto numbers = driver.CapabilityList<WORD>(DC_PAPERS);
    const auto sizes = driver.CapabilityList<POINT>(DC_PAPERSIZE);
    const auto names = driver.CapabilityNames(DC_PAPERNAMES, 64);
    REQUIRE((numbers.size() == samplePapers + 3 && sizes.size() == numbers.size() && names.size() == numbers.size()));
    CHECK(std::vector(numbers.end() - 3, numbers.end()) == std::vector<WORD>{10001, 1002, 1001});
    CHECK(std::vector(names.end() - 3, names.end()) == Texts{L"Gamma", L"Beta", L"Alpha"});
    // The last slot is Alpha, the form stored first: 100000 x 150000 is 1000 x 1500 in tenths of a
    // millimetre.
    CHECK((sizes.back().x == 1000 && sizes.back().y == 1500));

    const auto options = OptionNames(driver.Capabilities(), kMediaSize);
    const auto forms = std::ranges::find(options, L"ns0000:QK_Gamma");
    // Gamma has to be the third option from the end. If it isn't found the distance is 0, and the
    // test stops here before the range is compared.
    REQUIRE(options.end() - forms == 3);
    CHECK(Texts(forms, options.end()) == Texts{L"ns0000:QK_Gamma", L"ns0000:QK_Beta", L"ns0000:QK_Alpha"});
}

TEST_CASE("a second row of a paper leaves no gap, and a paper without a keyword hides no other") {
    const TestDriver driver;
    const size_t samplePapers = SamplePapers();
    // The first statement changes the reported number in only some of paper 24's rows, those with
    // Duplex = 1, so its rows now disagree. The second takes the keyword from paper 20.
    driver.ChangeDatabase(L"capabilities.db",
                          "UPDATE FDT4114 SET ReportedIndex = 300 WHERE OptionID = 24 AND Duplex = 1;"
                          "UPDATE CAP_OPTIONS_INFO SET VocabMap = '0' WHERE Featureid = 4114 AND Optionid = 20");
    const auto numbers = driver.CapabilityList<WORD>(DC_PAPERS);
    REQUIRE(numbers.size() == samplePapers);
    // Paper 24 is reported once, as 300, and Executive follows in the very next slot. The other
    // rows of 24 may neither add a slot nor leave an empty one.
    CHECK((numbers[1] == 300 && numbers[2] == DMPAPER_EXECUTIVE && numbers.back() == DMPAPER_ENV_C5));
    const XmlDocument capabilities = driver.Capabilities();
    // A paper without a keyword is missing from the capabilities document, though programs still
    // get its number. The envelope at the very end of the list must still be there.
    CHECK(OptionNames(capabilities, kMediaSize).size() == samplePapers - 1);
    CHECK(SizeIn(capabilities, L"psk:ISOC5Envelope") == L"162000x229000");
}

TEST_CASE("a ticket selects a paper by its name alone, and Letter when it names none") {
    const TestDriver driver;
    // A form with the same name as a keyword of the standard. The ticket's psk:ISOA4 must still
    // mean the paper A4 and not this form.
    StoreForm(driver.Handle(), L"ISOA4", Form(100000, 150000, 0, 1001));
    // The tickets are applied on top of Legal, which makes two outcomes distinguishable: a name
    // that selects nothing leaves Legal, while a ticket that names no size at all gives Letter.
    const Devmode legal = driver.With({{Feature::PaperSize, Sample::Legal}});
    CHECK(legal.get()->dmPaperSize == DMPAPER_LEGAL);
    const std::pair<std::wstring, OptionId> tickets[] = {
        {FeatureXml(kMediaSize, L"psk:ISOA4"), Sample::A4},
        {FeatureXml(kMediaSize, L"psk:isoa4"), Sample::Legal},
        {FeatureXml(kMediaSize, L"psk:CustomMediaSize"), Sample::Legal},
        {L"", Sample::Letter}};
    for (const auto& [content, paper] : tickets)
        CHECK(driver.OptionIn(driver.WithTicket(driver.Ticket(content), legal), Feature::PaperSize) == paper);

    // The same A4 ticket without Legal beneath it, followed into the public part of the settings
    // and back into a ticket.
    const Devmode a4 = driver.InContext(driver.DevmodeOf(driver.Ticket(tickets[0].first)));
    CHECK(a4.get()->dmPaperSize == DMPAPER_A4);
    CHECK(SizeIn(driver.KeywordTicketOf(a4), L"psk:ISOA4") == L"210000x297000");
}

TEST_CASE("forms go through capabilities and tickets, and a custom size is written as parameters") {
    const TestDriver driver;
    StoreForm(driver.Handle(), L"My_card", Form(102108, 152400, 0, 1001));
    StoreForm(driver.Handle(), L"Edge", Form(127000, 203200, 1, 10001));
    // The form's name appears behind a fixed prefix, and its underscore is kept as it is.
    CHECK(SizeIn(driver.Capabilities(), L"ns0000:QK_My_card") == L"102108x152400");
    // One form of each kind goes into a ticket and back. The ticket must bring back the form's id,
    // and with it the matching borderless setting: 1 for 1001 and 2 for 10001.
    for (const OptionId form : {1001, 10001}) {
        const Devmode devmode = driver.ThroughKeywords(driver.With({{Feature::PaperSize, form}}));
        CHECK(driver.OptionIn(devmode, Feature::PaperSize) == form);
        CHECK(driver.OptionIn(devmode, Feature::BorderlessPaperSize) == (form == 1001 ? 1 : 2));
        CHECK(driver.InContext(devmode).get()->dmPaperSize == form);
    }

    // Turns A4 into a custom size, after the checks that need the database unchanged. The option
    // then holds only references to a width and a height parameter, and the values stand elsewhere
    // in the ticket, the height of A4 as 297000.
    driver.ChangeDatabase(L"capabilities.db",
                          "UPDATE CAP_OPTIONS_INFO SET VocabMap = 'CustomMediaSize' WHERE VocabMap = 'ISOA4'");
    const XmlDocument ticket = driver.KeywordTicketOf(driver.With({{Feature::PaperSize, Sample::A4}}));
    CHECK(ticket.Select(FeaturePath(kMediaSize) + L"//psf:ParameterRef/@name") ==
          Texts{L"psk:PageMediaSizeMediaSizeWidth", L"psk:PageMediaSizeMediaSizeHeight"});
    CHECK(ticket.SelectOne(L"//psf:ParameterInit[@name='psk:PageMediaSizeMediaSizeHeight']/psf:Value") == L"297000");
}

TEST_CASE("the page that is rendered has the size and the margins of the ticket's paper") {
    const TestDriver driver;
    StoreForm(driver.Handle(), L"Card", Form(101600, 203200, 0, 1001));
    const struct {
        const wchar_t* option;
        // Sizes are in inches: the form's 101600 x 203200 is 4 x 8. Its printable height of 7.375
        // leaves 8 - 7.375 = 0.625 for the top and bottom margins together, nearly the same as for
        // A4 with 11.69 - 11.07 = 0.62.
        double width, height, printableHeight;
    } papers[] = {{L"psk:ISOA4", 8.27, 11.69, 11.07}, {L"ns0000:QK_Card", 4, 8, 7.375}};
    for (const auto& [option, width, height, printableHeight] : papers) {
        standin::RenderSide render(driver.Name());
        render.StartJob(*driver.InContext(driver.DevmodeOf(driver.Ticket(FeatureXml(kMediaSize, option)))).get());
        const DevicePage page = render.Device();
        const auto measures = [&](double pixels, double inches) {
            // Heights are divided by the horizontal resolution too, so the comparison relies on
            // both resolutions being equal. The tolerance takes up the rounding to pixels and to
            // two decimals.
            return std::abs(pixels / page.ResolutionX - inches) < 0.02;
        };
        CHECK((measures(page.PageWidthPixels, width) && measures(page.PageHeightPixels, height)));
        CHECK((measures(page.MarginLeftPixels, 0.25) && measures(page.PrintableHeightPixels, printableHeight)));
    }
}

TEST_CASE("a document fitted to another paper prints on that paper, whichever is offered and however it lies") {
    const TestDriver driver;
    const size_t samplePapers = SamplePapers();
    const auto targets = SettingsSession(driver.Handle(), driver.DefaultDevmode()).Options(Feature::TargetSizeChoice);
    // No form is stored in this test, so the targets are just the papers of the table.
    CHECK(targets.size() == samplePapers);
    for (const standin::ListedOption& target : targets) {
        for (const OptionId orientation : {DMORIENT_PORTRAIT, DMORIENT_LANDSCAPE}) {
            CAPTURE(target.name);
            CAPTURE(orientation);
            // The paper as the settings know it when the document is laid out on it.
            const Devmode onPaper = driver.With({{Feature::Orientation, orientation}, {Feature::PaperSize, target.id}});
            // Sets the standard for the comparison: a job started directly on the target paper,
            // whose page measures the fitted job must reproduce.
            standin::RenderSide render(driver.Name());
            render.StartJob(*onPaper.get());
            const DevicePage& paper = render.Device();
            // The document's own paper isn't chosen here and stays at the default. Only the target
            // names the paper to print on.
            const Devmode fitted = driver.With({{Feature::Orientation, orientation},
                                                {Feature::FitToOtherSizeChoice, Sample::FitToPaper},
                                                {Feature::TargetSizeChoice, target.id}});
            standin::PrintJob job = {driver.InContext(fitted)};
            // Two pages give two printed sides, so the paper is checked beyond the first side as
            // well.
            job.AddPage();
            job.AddPage();
            standin::SpooledJob spooled(driver, job);
            REQUIRE(spooled.Print());
            REQUIRE(spooled.render.sides.size() == 2);
            for (const standin::PrintedSide& side : spooled.render.sides) {
                // The settings that go with each side must name the target paper, not the one the
                // document was laid out for.
                CHECK(side.devmode->get()->dmPaperSize == onPaper->dmPaperSize);
                // The driver tells its papers to a tenth of a millimetre, and their margins exactly.
                CHECK(std::abs(side.device.PageWidthPixels - paper.PageWidthPixels) <= 2);
                CHECK(std::abs(side.device.PageHeightPixels - paper.PageHeightPixels) <= 2);
                CHECK(side.device.MarginLeftPixels == paper.MarginLeftPixels);
                CHECK(side.device.MarginTopPixels == paper.MarginTopPixels);
                CHECK(std::abs(side.device.PrintableWidthPixels - paper.PrintableWidthPixels) <= 2);
                CHECK(std::abs(side.device.PrintableHeightPixels - paper.PrintableHeightPixels) <= 2);
            }
        }
    }
}

TEST_CASE("a booklet of smaller paper fitted to Letter keeps the gap at the fold of a booklet of Letter") {
    constexpr OptionId kLeftEdgeBinding = 2;
    constexpr OptionId kAutomatic = 3;
    const TestDriver driver;
    // The gap between the two pages of each side, in pixels; the pages lie one above the other.
    const auto gapsOf = [&](const Choices& paper) {
        Choices choices = {{Feature::BookletPrintingChoice, kLeftEdgeBinding}, {Feature::Duplex, kAutomatic}};
        // Adds the paper to the booklet settings, so both jobs compared below differ in nothing
        // but the paper.
        choices.insert(choices.end(), paper.begin(), paper.end());
        standin::PrintJob job = {driver.InContext(driver.With(choices))};
        // Four pages fill one booklet sheet: two sides with two pages on each.
        for (int page = 0; page < 4; ++page)
            job.AddPage();
        standin::SpooledJob spooled(driver, job);
        REQUIRE(spooled.Print());
        std::vector<LONG> gaps;
        for (const standin::PrintedSide& side : spooled.render.sides) {
            REQUIRE(side.played.size() == 2);
            auto pages = std::array{side.played[0].Bounds(), side.played[1].Bounds()};
            // The pages of a side may be played in either order. Sorted by their top edge, the
            // first is the upper one, and the gap runs from its bottom to the top of the other.
            std::ranges::sort(pages, {}, &RECT::top);
            gaps.push_back(pages[1].top - pages[0].bottom);
        }
        return gaps;
    };
    const std::vector<LONG> onLetter = gapsOf({{Feature::PaperSize, Sample::Letter}});
    // The document is laid out on A6 and enlarged to Letter. A gap that belonged to the small
    // paper would grow with the pages and no longer match the gap on Letter.
    const std::vector<LONG> fitted = gapsOf({{Feature::PaperSize, Sample::A6},
                                             {Feature::FitToOtherSizeChoice, Sample::FitToPaper},
                                             {Feature::TargetSizeChoice, Sample::Letter}});
    REQUIRE((onLetter.size() == 2 && fitted.size() == 2));
    for (size_t side = 0; side < 2; ++side) {
        CAPTURE(side);
        // Without this check, two booklets with no gap at all would also count as equal.
        CHECK(onLetter[side] > 0);
        CHECK(std::abs(fitted[side] - onLetter[side]) <= 2);
    }
}

TEST_CASE("a bound printer's tickets follow the forms as another program stores and deletes them") {
    const TestDriver driver;
    StoreForm(driver.Handle(), L"My_card", Form(102108, 152400, 0, 1001));
    // Made while the form exists and used unchanged to the end, so a difference between the
    // tickets comes from the stored forms and not from the settings.
    const Devmode devmode = driver.With({{Feature::PaperSize, 1001}});
    // Opened once and kept through all the changes below; it is the instance that could hold on to
    // an old form.
    UniversalDriver bound(driver.Name());
    const auto sizeOnBound = [&] { return SizeIn(bound.DevmodeToTicket(devmode), L"ns0000:QK_My_card"); };
    // Opens a new instance on each call, which can't remember anything from an earlier one and so
    // shows what the stored forms give now.
    const auto sizeOnFresh = [&] {
        UniversalDriver fresh(driver.Name());
        return SizeIn(fresh.DevmodeToTicket(devmode), L"ns0000:QK_My_card");
    };
    CHECK(sizeOnBound() == L"102108x152400");

    // Same name and same id, but a new size: nothing except the size tells the bound instance that
    // the form has changed.
    StoreForm(driver.Handle(), L"My_card", Form(127000, 177800, 0, 1001));
    CHECK(sizeOnFresh() == L"127000x177800");
    CHECK(sizeOnBound() == L"127000x177800");

    // Each form is a registry value under its own name. Deleting it directly goes past the driver,
    // as another program would.
    REQUIRE(RegDeleteValueW(FormsKey(driver.Handle()).get(), L"My_card") == ERROR_SUCCESS);
    // What a ticket says for a deleted form isn't spelled out here, only that the bound instance
    // agrees with a fresh one. The next check makes sure that the old size is gone, so that the
    // two can't agree on that.
    CHECK(sizeOnBound() == sizeOnFresh());
    CHECK(sizeOnBound() != L"127000x177800");
}
