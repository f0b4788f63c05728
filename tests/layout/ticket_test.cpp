// The layout features in print tickets and print capabilities.

#include "common/text.h"
#include "standin/spooler/spooled_job.h"
#include "tests/driver/test_driver.h"
#include "tests/paper/stored_forms.h"
#include "tests/printproc/print_command.h"
#include "uiplugin/features/layout/poster_handler.h"

using namespace Feature;

namespace {

using Texts = std::vector<std::wstring>;

// Takes layout settings into print tickets and back again, and checks the print capabilities that
// describe them. Small builders make the XML a program might send; the ticket is applied to a
// DEVMODE, and a settings session on the result shows which options were understood. In the other
// direction, XPath queries read the names, counts and parameters that the driver wrote. Some cases
// change the capabilities database first, and a few go on to print, to see that the options reach
// the sides.
constexpr OptionId kA5 = 11;
constexpr OptionId kLegal = 24;

// Runs on the files of the roll model; the cases that choose the roll cut, the roll saving or the
// rotation use this driver.
struct RollDriver : TestDriver {
    RollDriver() : TestDriver({.ownFiles = standin::ModelFiles(L"roll")}) {}
};

// Only the listed features are compared, so a case may leave out side effects it does not care
// about. A feature without a current option counts as -1 and fails the check.
void CheckOptions(const TestDriver& driver, const Devmode& devmode, const Choices& expected) {
    const SettingsSession session(driver.Handle(), devmode);
    for (const Choice& choice : expected) {
        CAPTURE(choice.feature);
        CHECK(session.Current(choice.feature).value_or(-1) == choice.option);
    }
}

// Searching from the end finds the closing tag of the outermost feature, so the addition lands
// inside it even if other features are nested there already. Text without that tag makes insert
// throw.
std::wstring Nested(std::wstring feature, const std::wstring& subFeature) {
    return feature.insert(feature.rfind(L"</psf:Feature>"), subFeature);
}

std::wstring NupXml(int pages) {
    return FeatureXml(L"psk:DocumentNUp", L"", ScoredPropertyXml(L"psk:PagesPerSheet", pages));
}

std::wstring PosterXml(int sheets) {
    return FeatureXml(L"psk:PagePoster", L"", ScoredPropertyXml(L"psk:SheetsPerPage", sheets));
}

// The percentage is passed on unchecked, so that cases can ask for values outside the range the
// driver accepts.
std::wstring PercentXml(int percent) {
    return FeatureXml(L"psk:PageScaling", L"psk:CustomSquare", ScoredPropertyXml(L"psk:Scale", percent));
}

// Letter, or with no height only half a size.
std::wstring LetterXml(bool withHeight = true) {
    // Print tickets measure in microns: 8.5 by 11 inches, at 25400 to the inch, is 215900 by
    // 279400.
    return FeatureXml(L"psk:PageMediaSize", L"psk:NorthAmericaLetter",
                      ScoredPropertyXml(L"psk:MediaSizeWidth", 215900) +
                          (withHeight ? ScoredPropertyXml(L"psk:MediaSizeHeight", 279400) : L""));
}

// Gives a size in microns but no paper, so the driver has to look for a paper of that size itself.
std::wstring FitXml(int width, int height) {
    return FeatureXml(L"psk:PageScaling", L"ns0000:QKPrintDocumentOn",
                      ScoredPropertyXml(L"psk:ScaleWidth", width) + ScoredPropertyXml(L"psk:ScaleHeight", height) +
                          ScoredPropertyXml(L"ns0000:QKScaleToFit", 1));
}

Texts Parameter(const XmlDocument& ticket, const std::wstring& name) {
    // Returns the value of each parameter with this name. An empty list therefore means there is
    // none, and a match with a single text also shows that it was written once.
    return ticket.Select(L"/*/psf:ParameterInit[@name='" + name + L"']/psf:Value");
}

// The ticket of `base` with the first option of `feature` renamed, as a program edits it.
Texts Counts(const XmlDocument& document, const std::wstring& feature, const std::wstring& property) {
    // Looks only at options without a name attribute, which are told apart by the value of a
    // property, such as the pages per sheet.
    return document.Select(FeaturePath(feature) + L"/psf:Option[not(@name)]/psf:ScoredProperty[@name='" + property +
                           L"']/psf:Value");
}

}  // namespace

TEST_CASE_FIXTURE(RollDriver, "every layout feature survives a ticket without the snapshot") {
    const Choices kCases[] = {
        {{FitToOtherSizeChoice, 3}, {ScalePercent, 150}, {RollCut, 2}},
        {{FitToOtherSizeChoice, 2}, {TargetSizeChoice, kA5}, {RollSave, 2}},
        {{NupChoice, 6}, {NUpPageOrderChoice, 2}, {RollCut, 2}, {RollSave, 2}},
        {{BookletPrintingChoice, 2}},
        {{BookletPrintingChoice, 3}},
        {{Poster, 5}},
        {{Orientation, 2}, {Rotation, 2}},
        {{Orientation, 1}, {Rotation, 2}},
    };
    // Each row is both the input and the expected result. The DEVMODE is rebuilt from keywords
    // alone, so a choice the keywords cannot express would come back as something else.
    for (const Choices& choices : kCases)
        CheckOptions(*this, ThroughKeywords(With(choices)), choices);
}

TEST_CASE_FIXTURE(RollDriver, "a ticket holds each layout feature once, in the schema's words") {
    XmlDocument ticket = TicketOf(With({{FitToOtherSizeChoice, 2},
                                        {TargetSizeChoice, kLegal},
                                        {NupChoice, 4},
                                        {NUpPageOrderChoice, 3},
                                        {RollCut, 2}}));
    const std::pair<const wchar_t*, const wchar_t*> kSelected[] = {{L"psk:PageScaling", L"ns0000:QKPrintDocumentOn"},
                                                                   {L"psk:PresentationDirection", L"psk:LeftBottom"},
                                                                   {L"ns0000:QKBorders", L"psk:Off"},
                                                                   {L"psk:DocumentBinding", L"psk:None"},
                                                                   {L"ns0000:QKPosterTiles", L"ns0000:QKAllTiles"},
                                                                   {L"psk:DocumentRollCut", L"psk:None"},
                                                                   {L"ns0000:QKSaveRollOnPaper", L"psk:Off"}};
    // Comparing with a list of one option also catches a feature written twice.
    for (const auto& [feature, option] : kSelected)
        CHECK(OptionNames(ticket, feature) == Texts{option});
    CHECK(OptionNames(ticket, L"ns0000:QKBookletLayout").empty());
    // Option 4 is the fourth count on offer in 1, 2, 4, 6, 9, 16, which makes six pages.
    CHECK(Counts(ticket, L"psk:DocumentNUp", L"psk:PagesPerSheet") == Texts{L"6"});
    CHECK(Counts(ticket, L"psk:PagePoster", L"psk:SheetsPerPage") == Texts{L"1"});
    // Legal is 8.5 by 14 inches, which is 215900 by 355600 microns.
    CHECK(Parameter(ticket, L"psk:PageScalingScaleWidth") == Texts{L"215900"});
    CHECK(Parameter(ticket, L"psk:PageScalingScaleHeight") == Texts{L"355600"});
    CHECK(Parameter(ticket, L"ns0000:PageQKPrintDocumentOnScaleToFit") == Texts{L"1"});

    Devmode scaled = With({{FitToOtherSizeChoice, 3}, {ScalePercent, 75}});
    // The second DEVMODE is written into the ticket that already holds the first one's settings,
    // so anything not replaced or removed shows up below.
    UniversalDriver(Name()).Provider().ConvertDevModeToPrintTicket(scaled.Size(), scaled.get(), sizeof(PrivateDevmode),
                                                                   &scaled.Block(), ticket.get());
    CHECK(OptionNames(ticket, L"psk:PageScaling") == Texts{L"psk:CustomSquare"});
    CHECK(Parameter(ticket, L"psk:PageScalingScale") == Texts{L"75"});
    // The width belonged to the fit to Legal. Left behind, it would contradict the scaling by
    // percentage.
    CHECK(Parameter(ticket, L"psk:PageScalingScaleWidth").empty());
    CHECK(OptionNames(ticket, L"psk:PresentationDirection") == Texts{L"psk:RightBottom"});
}

TEST_CASE_FIXTURE(TestDriver, "what a program's ticket leaves out or gets wrong falls back, and scaling stays") {
    // Starting points for the rows below. N-up and scaling differ when a ticket is silent about
    // them: N-up goes back to one page a sheet, while scaling stays as it was.
    const Choices nup = {{NupChoice, 2}, {NUpPageOrderChoice, 3}};
    const Choices fitted = {{FitToOtherSizeChoice, 2}, {TargetSizeChoice, kLegal}};
    const Choices scaled = {{FitToOtherSizeChoice, 3}, {ScalePercent, 50}};
    // Each row gives the settings before, the ticket's content and the settings expected after.
    // Counts that are not offered, such as 3 pages a sheet or 6 sheets a poster, end as option 1,
    // whereas percentages are brought into range: 10 becomes 25 and 1000 becomes 400. A size of 1
    // by 1 matches no paper and leaves the fit alone.
    const struct {
        Choices before;
        std::wstring content;
        Choices after;
    } kCases[] = {
        {nup, L"", {{NupChoice, 1}, {NUpPageOrderChoice, 1}}},
        {nup, NupXml(3), {{NupChoice, 1}}},
        {nup, NupXml(9), {{NupChoice, 5}, {NUpPageOrderChoice, 1}}},
        {{}, PosterXml(9), {{Poster, 3}}},
        // These clash only with what the same ticket takes away.
        {nup, NupXml(1) + PosterXml(4), {{Poster, 2}, {NupChoice, 1}}},
        {nup, FeatureXml(L"psk:DocumentBinding", L"psk:Booklet"), {{BookletPrintingChoice, 2}, {NupChoice, 1}}},
        {nup, NupXml(4) + PosterXml(4), {{Poster, 1}, {NupChoice, 3}}},
        {{{Poster, 2}}, PosterXml(6), {{Poster, 1}}},
        {{{BookletPrintingChoice, 3}}, FeatureXml(L"psk:DocumentBinding", L"psk:Bale"), {{BookletPrintingChoice, 1}}},
        {scaled, L"", scaled},
        {scaled, FeatureXml(L"psk:PageScaling", L"psk:Unknown"), scaled},
        // An unknown way of scaling in a ticket with a whole paper size is none.
        {scaled,
         FeatureXml(L"psk:PageScaling", L"psk:Unknown") + LetterXml(),
         {{FitToOtherSizeChoice, 1}, {ScalePercent, 100}}},
        {scaled, PercentXml(200) + LetterXml(false), scaled},
        {scaled, FeatureXml(L"psk:PageScaling", L"psk:None"), {{FitToOtherSizeChoice, 1}, {ScalePercent, 100}}},
        {scaled, PosterXml(4), {{Poster, 2}, {FitToOtherSizeChoice, 1}}},
        {{}, PercentXml(10), {{FitToOtherSizeChoice, 3}, {ScalePercent, 25}}},
        {{}, PercentXml(1000), {{ScalePercent, 400}}},
        {fitted, FitXml(1, 1), fitted},
    };
    for (const auto& [before, content, after] : kCases) {
        CAPTURE(content);
        // The ticket is applied on top of the settings before, so an option that stays can be told
        // from one that is reset.
        CheckOptions(*this, WithTicket(Ticket(content), With(before)), after);
    }
}

TEST_CASE_FIXTURE(TestDriver, "a ticket keeps the paper a document is fitted to, with borders or without") {
    // The user's own, of sizes that no paper of the product has.
    StoreForm(Handle(), L"Card", Form(100000, 160000, 0, 1001));
    StoreForm(Handle(), L"Edge", Form(120000, 170000, 1, 10001));
    const auto targets = SettingsSession(Handle(), DefaultDevmode()).Options(TargetSizeChoice);
    // The loop below takes its papers from this list, so the user's form has to be in it to be
    // tested at all.
    REQUIRE(std::ranges::count(targets, 1001, &standin::ListedOption::id) == 1);
    for (const standin::ListedOption& target : targets) {
        CAPTURE(Narrow(target.name));
        const Choices fitted = {{FitToOtherSizeChoice, 2}, {TargetSizeChoice, target.id}};
        // The paper is read back twice: from the ticket as written, and then from its keywords
        // only, where it has to be found again without the driver's snapshot.
        CheckOptions(*this, DevmodeOf(TicketOf(With(fitted))), fitted);
        CheckOptions(*this, ThroughKeywords(With(fitted)), fitted);
    }
    // A program's ticket that gives the size alone means the paper of that size with borders.
    const Devmode onA5 = With({{FitToOtherSizeChoice, 2}, {TargetSizeChoice, kA5}});
    // The sizes are Letter, A4, 4 by 6 inches and 5 by 7 inches, in microns. The starting target
    // is A5, which is none of the expected papers, so a lookup that finds nothing cannot pass.
    const struct {
        int width, height;
        OptionId paper;
    } kSizes[] = {{215900, 279400, 25}, {210000, 297000, 10}, {101600, 152400, 5}, {127000, 177800, 8}};
    for (const auto& [width, height, paper] : kSizes)
        CheckOptions(*this, WithTicket(Ticket(FitXml(width, height)), onA5), {{TargetSizeChoice, paper}});
}

// The handlers that write after it must not hide that the ticket would carry the scaling as it was before.
TEST_CASE_FIXTURE(TestDriver, "a ticket fitted to a paper whose size cannot be found is not made") {
    Devmode fitted = With({{FitToOtherSizeChoice, 2}, {TargetSizeChoice, kLegal}});
    // Shows that the same DEVMODE does make a ticket while the size can still be found, so the
    // failure below comes from the changed database.
    CHECK(Parameter(TicketOf(fitted), L"psk:PageScalingScaleWidth") == Texts{L"215900"});
    ChangeDatabase(L"capabilities.db",
                   "UPDATE CAP_OPTIONS_INFO SET OptionIndex = 9999 WHERE Featureid = 4121 AND Optionid = 24");
    // This driver is made after the change to the database, and the conversion has to report the
    // failure rather than return a ticket.
    UniversalDriver driver(Name());
    const XmlDocument ticket = driver.NewTicket();
    CHECK(driver.Provider().ConvertDevModeToPrintTicket(fitted.Size(), fitted.get(), sizeof(PrivateDevmode),
                                                        &fitted.Block(), ticket.get()) == E_FAIL);
}

TEST_CASE_FIXTURE(TestDriver, "a ticket changed only to a booklet prints one on both sides") {
    // The ticket is written from the default settings and differs from them only in the binding.
    // Printing on both sides and the preserved layout have to follow from the booklet.
    const Devmode booklet =
        WithTicket(EditedTicketOf(DefaultDevmode(), L"psk:DocumentBinding", L"psk:Booklet"), DefaultDevmode());
    CheckOptions(*this, booklet, {{BookletPrintingChoice, 2}, {Duplex, 3}, {PreserveLayout, 2}});
    standin::PrintJob job = {InContext(booklet)};
    for (int page = 0; page < 4; ++page)
        job.AddPage();
    standin::SpooledJob spooled(*this, job);
    REQUIRE(spooled.Print());
    std::vector<std::string> sides;
    for (const standin::PrintedSide& side : spooled.render.sides)
        sides.push_back(side.Describe());
    // Four pages fill one folded sheet: 4 and 1 lie on the outside, 2 and 3 on the inside.
    CHECK(sides == std::vector<std::string>{"4 1", "2 3"});

    // What the ticket changes wins over what it only repeats of the DEVMODE, either way.
    const Devmode twoSided = With({{BookletPrintingChoice, 2}});
    // The ticket still says booklet, but only because the DEVMODE did. Its one change is to print
    // on one side, so the booklet has to give way.
    CheckOptions(*this,
                 WithTicket(EditedTicketOf(twoSided, L"ns0000:JobQKTwoSidedPrinting", L"ns0000:QKNone"), twoSided),
                 {{BookletPrintingChoice, 1}, {Duplex, 1}});
}

TEST_CASE_FIXTURE(RollDriver,
                  "the capabilities offer each layout feature once, and the roll cut only with its saving's keyword") {
    XmlDocument offered = Capabilities();
    const std::pair<const wchar_t*, Texts> kOptions[] = {
        {L"psk:PageScaling", {L"psk:None", L"ns0000:QKPrintDocumentOn", L"psk:CustomSquare"}},
        {L"ns0000:QKPosterTiles", {L"ns0000:QKAllTiles", L"ns0000:QKTilesList"}},
        {L"psk:PresentationDirection", {L"psk:RightBottom", L"psk:BottomRight", L"psk:LeftBottom", L"psk:BottomLeft"}},
        {L"ns0000:QKBorders", {}},
        {L"psk:DocumentBinding", {L"psk:None", L"psk:Booklet"}},
        {L"ns0000:QKBookletLayout", {L"ns0000:QKLeftEdgeBindingLayout", L"ns0000:QKRightEdgeBindingLayout"}},
        {L"psk:DocumentRollCut", {L"psk:CutSheetAtStandardMediaSize", L"psk:None"}},
        {L"ns0000:QKSaveRollOnPaper", {L"psk:Off", L"psk:On"}},
        {L"psk:PageOrientation",
         {L"psk:Portrait", L"psk:Landscape", L"ns0000:QKRotatePortrait90", L"ns0000:QKRotateLandscape90"}}};
    // The lists are compared whole, so an option that is missing, repeated or out of order fails.
    for (const auto& [feature, options] : kOptions)
        CHECK(OptionNames(offered, feature) == options);
    CHECK(Counts(offered, L"psk:DocumentNUp", L"psk:PagesPerSheet") == Texts{L"1", L"2", L"4", L"6", L"9", L"16"});
    // Scaling and posters take their numbers from parameters. Each reference must lead to exactly
    // one definition, and the check for an empty list keeps the inner loop from passing without
    // looking at any.
    for (const wchar_t* feature : {L"psk:PageScaling", L"psk:PagePoster"}) {
        const Texts references = offered.Select(FeaturePath(feature) + L"//psf:ParameterRef/@name");
        CHECK(!references.empty());
        for (const std::wstring& name : references)
            CHECK(offered.Select(L"/*/psf:ParameterDef[@name='" + name + L"']").size() == 1);
    }

    // Takes the keyword mapping from two features and adds a 6x6 option to a third, to see what
    // the capabilities do with data they cannot express.
    ChangeDatabase(L"capabilities.db", R"(
        UPDATE CAP_FEATURES_INFO SET VocabMap = '0' WHERE Featureid IN (4120, 4133);
        INSERT INTO CAP_OPTIONS_INFO (Featureid, Optionid, OptionIndex, OptionName, VocabMap)
        VALUES (4219, 6, 6, '6x6', 'SheetsPerPage'))");
    offered = Capabilities();
    // No count of 36 appears for the added option; the list still ends at 25.
    CHECK(Counts(offered, L"psk:PagePoster", L"psk:SheetsPerPage") == Texts{L"1", L"4", L"9", L"16", L"25"});
    // The roll cut disappears together with the saving, and scaling leaves no parameters behind
    // either.
    CHECK(offered.Select(FeaturePath(L"psk:DocumentRollCut")).empty());
    CHECK(offered.Select(FeaturePath(L"ns0000:QKSaveRollOnPaper")).empty());
    CHECK(offered.Select(L"//*[starts-with(@name, 'psk:PageScaling')]").empty());
}

TEST_CASE("a list of tiles is read leniently and written in order") {
    // The status is checked here, so the lists below must be read as a success even where some
    // entries make no sense.
    const auto read = [](const XmlDocument& document) {
        PagePosterSetting setting;
        CHECK(GetPagePoster(CPrintTicket(document.get()), setting) == S_OK);
        return setting;
    };
    const auto listing = [](const std::wstring& list) {
        // The feature holds only a reference; the list itself is the value of a parameter
        // elsewhere in the ticket, joined to it by name.
        const std::wstring tiles =
            FeatureXml(L"ns0000:QKPosterTiles", L"ns0000:QKTilesList",
                       L"<psf:ScoredProperty name='ns0000:QKSelectedTiles'>"
                       L"<psf:ParameterRef name='ns0000:PageQKSelectedPosterTilesList'/></psf:ScoredProperty>");
        return XmlDocument::WithRoot(
            L"PrintTicket", L"urn:test",
            Nested(PosterXml(9), tiles) + ParameterXml(L"ns0000:PageQKSelectedPosterTilesList", L"string", list));
    };
    CHECK(read(listing(L"")).selected.to_ulong() == 0b1);
    const XmlDocument document = listing(L",5,,2,99,-1,10,");
    const PagePosterSetting setting = read(document);
    // Tile n is bit n - 1, so tiles 5 and 2 give 0b10010. Empty entries, 99 and -1 are dropped,
    // and so is 10, because a poster of 9 sheets has no such tile.
    CHECK(setting.selected.to_ulong() == 0b10010);

    // Writing goes into the same document, so the single value below shows that the untidy list
    // was replaced and not joined by a second one. Its order is that of the tiles, not the order
    // in which they were read.
    CPrintTicket ticket(document.get());
    CHECK(SetPagePoster(ticket, setting) == S_OK);
    CHECK(Parameter(document, L"ns0000:PageQKSelectedPosterTilesList") == Texts{L"2,5"});
}

TEST_CASE_FIXTURE(PrintCommand, "a hand-written ticket with only public keywords prints that way") {
    const auto print = [&](const std::wstring& content, const std::wstring& arguments) {
        // Each call writes over the same file, so it has to run the print before the next ticket
        // is made.
        const standin::Path file = folder / L"ticket.xml";
        standin::WriteWholeFile(
            file, Narrow(L"<psf:PrintTicket version='1'"
                         L" xmlns:psf='http://schemas.microsoft.com/windows/2003/08/printing/printschemaframework'"
                         L" xmlns:psk='http://schemas.microsoft.com/windows/2003/08/printing/printschemakeywords'"
                         L" xmlns:xsi='http://www.w3.org/2001/XMLSchema-instance'"
                         L" xmlns:xsd='http://www.w3.org/2001/XMLSchema'>" +
                         content + L"</psf:PrintTicket>"));
        // The path is quoted because the folder's name may contain spaces.
        return Run(arguments + L" --ticket \"" + file.native() + L'"');
    };
    // Each line is a side and each underscore an empty cell, so the fifth page stands alone on a
    // second side.
    CHECK(print(NupXml(4), L"--pages 5") == "1 2 3 4\n5 _ _ _\n");
    // Pages run down first and then to the left: 1 is at the top right with 2 below it, 3 at the
    // top left with 4 below it. Read row by row, that is 3 1 4 2.
    CHECK(print(Nested(NupXml(4), FeatureXml(L"psk:PresentationDirection", L"psk:BottomLeft")),
                L"--pages 4 --model roll") == "3 1 4 2\n");
    CHECK(print(FeatureXml(L"psk:DocumentBinding", L"psk:Booklet"), L"--pages 4") == "4 1\n2 3\n");
}
