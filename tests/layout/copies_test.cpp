// Copies and their collation, from the settings to the sides the printer gets.

#include "standin/spooler/spooled_job.h"
#include "tests/driver/test_driver.h"
#include "tests/shell/sample_options.h"

using namespace Feature;

namespace {

using Sides = std::vector<std::string>;

// Prints small documents in several layouts and compares the sides that come out with a list
// worked out beforehand. One copy is printed first, and its sides are multiplied by the collation
// rule to give the expected list, so the layout is taken as given and only the copying is tested.
// The same choice then reaches the print through the property sheets, the DEVMODE's own fields and
// ticket keywords. The last two cases print nothing and check how counts at and beyond the limits
// are read.
struct Layout {
    const char* name;
    Choices choices;
    int pages;
    // Sides that one sheet takes through the printer at once: two where the duplex unit turns it.
    size_t sidesPerSheet;
    // Sides turned over by hand are printed in two passes, each of half the sides.
    bool isTurnedByHand;
};

// The cases further down pick rows by position: the first three print on one side, the next two on
// both sides, and the rest are booklets. A row put in the middle moves its neighbours into the
// wrong case.
const Layout kLayouts[] = {
    {"one page a sheet", {}, 3, 1, false},
    {"2 pages a sheet", {{NupChoice, 2}}, 5, 1, false},
    {"4 pages a sheet", {{NupChoice, 3}}, 6, 1, false},
    {"two-sided by the duplex unit", {{Duplex, 3}}, 3, 2, false},
    {"two-sided by hand", {{Duplex, 2}}, 3, 1, true},
    {"a booklet by the duplex unit", {{BookletPrintingChoice, 2}, {Duplex, 3}}, 8, 2, false},
    {"a booklet by hand", {{BookletPrintingChoice, 2}, {Duplex, 2}}, 8, 1, true},
};

// One copy's sides, made as many times over as the collation says: the whole pass, or each sheet of it.
Sides Copied(const Sides& one, const Layout& layout, int copies, bool collated) {
    // Copies never cross from one pass into the next. With four sides turned by hand, two collated
    // copies give sides 1 2 1 2 and then 3 4 3 4.
    const size_t passLength = layout.isTurnedByHand ? one.size() / 2 : one.size();
    Sides sides;
    for (size_t pass = 0; pass < one.size(); pass += passLength) {
        // Three sides in one pass, copied twice, give 1 2 3 1 2 3 with a step of 3 and 1 1 2 2 3 3
        // with a step of 1. A step of 2 keeps a front and its back together: 1 2 1 2 3 4 3 4.
        const size_t step = collated ? passLength : layout.sidesPerSheet;
        for (size_t first = pass; first < pass + passLength; first += step) {
            for (int copy = 0; copy < copies; ++copy)
                sides.insert(sides.end(), one.begin() + first, one.begin() + first + step);
        }
    }
    return sides;
}

struct CopiesDriver : TestDriver {
    Sides Print(const Devmode& devmode, int pages) {
        standin::PrintJob job = {InContext(devmode)};
        for (int page = 0; page < pages; ++page)
            job.AddPage();
        standin::SpooledJob spooled(*this, job);
        REQUIRE(spooled.Print());
        Sides sides;
        for (const standin::PrintedSide& side : spooled.render.sides)
            sides.push_back(side.Describe());
        return sides;
    }

    // As the printer's sheets leave the settings.
    Devmode Saved(const Devmode& base, const Layout& layout, const Choices& more) {
        SettingsSession session(Handle(), base);
        // The layout goes in before the copies, and a refused choice ends the case, so a saved
        // DEVMODE has had each of its choices accepted.
        for (const Choices& choices : {layout.choices, more}) {
            for (const auto& [feature, option] : choices)
                REQUIRE(session.Set(feature, option));
        }
        return session.Save();
    }

    // By the settings of the printer's sheets, by a program that sets the DEVMODE's own fields and passes it
    // through the sheets, and through tickets.
    void CheckCopies(const Layout& layout) {
        CAPTURE(layout.name);
        const Sides one = Print(Saved(DefaultDevmode(), layout, {}), layout.pages);
        // Copied moves by whole sheets and, for sheets turned by hand, through two equal passes. A
        // length that does not divide evenly would carry it past the end of the list.
        REQUIRE(one.size() % (layout.isTurnedByHand ? 2 * layout.sidesPerSheet : layout.sidesPerSheet) == 0);
        for (const int copies : {1, 2, 3}) {
            for (const bool collated : {true, false}) {
                CAPTURE(copies);
                CAPTURE(collated);
                const Sides expected = Copied(one, layout, copies, collated);
                const Devmode chosen =
                    Saved(DefaultDevmode(), layout, {{Copies, copies}, {Collate, collated ? Sample::On : Sample::Off}});
                CHECK(chosen->dmCopies == copies);
                CHECK(chosen->dmCollate == (collated ? DMCOLLATE_TRUE : DMCOLLATE_FALSE));
                CHECK(Print(chosen, layout.pages) == expected);

                // Here the copies are in place before the layout is chosen, the reverse of the
                // order above, so choosing a layout must not reset them.
                Devmode program = DefaultDevmode();
                program->dmCopies = static_cast<short>(copies);
                program->dmCollate = collated ? DMCOLLATE_TRUE : DMCOLLATE_FALSE;
                // These bits tell whoever reads a DEVMODE which members hold a value; without them
                // the two set above could be ignored.
                program->dmFields |= DM_COPIES | DM_COLLATE;
                const Devmode kept = Saved(program, layout, {});
                CHECK(SettingsSession(Handle(), kept).Current(Copies) == copies);
                CHECK(SettingsSession(Handle(), kept).Current(Collate) == (collated ? Sample::On : Sample::Off));
                CHECK(Print(kept, layout.pages) == expected);

                // As a program's ticket has them, in keywords only.
                CHECK(Print(ThroughKeywords(chosen), layout.pages) == expected);
            }
        }
    }
};

}  // namespace

TEST_CASE_FIXTURE(CopiesDriver, "copies come as chosen, collated or sheet by sheet, on one side a sheet") {
    for (const Layout& layout : std::span(kLayouts).first(3))
        CheckCopies(layout);
}

TEST_CASE_FIXTURE(CopiesDriver, "copies come as chosen, collated or sheet by sheet, on both sides") {
    for (const Layout& layout : std::span(kLayouts).subspan(3, 2))
        CheckCopies(layout);
}

TEST_CASE_FIXTURE(CopiesDriver, "copies of a booklet come as chosen, collated or sheet by sheet") {
    for (const Layout& layout : std::span(kLayouts).subspan(5))
        CheckCopies(layout);
}

TEST_CASE_FIXTURE(CopiesDriver, "a program's ticket sets the copies and their collation, and one without keeps them") {
    for (const bool collated : {true, false}) {
        CAPTURE(collated);
        const Devmode read =
            DevmodeOf(Ticket(FeatureXml(L"psk:DocumentCollate", collated ? L"psk:Collated" : L"psk:Uncollated") +
                             ParameterXml(L"psk:JobCopiesAllDocuments", L"integer", L"4")));
        CHECK(read->dmCopies == 4);
        CHECK(read->dmCollate == (collated ? DMCOLLATE_TRUE : DMCOLLATE_FALSE));
        const SettingsSession session(Handle(), read);
        CHECK(session.Current(Copies) == 4);
        CHECK(session.Current(Collate) == (collated ? Sample::On : Sample::Off));
        // Pages 1 and 2 in four copies come as 1 2 1 2 1 2 1 2 when collated and as 1 1 1 1 2 2 2
        // 2 when not.
        CHECK(Print(read, 2) == Copied({"1", "2"}, kLayouts[0], 4, collated));

        const Devmode kept = WithTicket(Ticket(L""), read);
        CHECK((kept->dmCopies == 4 && kept->dmCollate == read->dmCollate));
    }
}

TEST_CASE_FIXTURE(CopiesDriver, "copies beyond the printer's most are taken as its most, from a ticket or a DEVMODE") {
    constexpr short kMost = 999;
    // The expected values below rest on this limit, so a printer with another one ends the case
    // here.
    REQUIRE(Capability(DC_COPIES) == kMost);
    // A count that is not one is no count, and the copies stay as they were.
    const std::pair<const wchar_t*, short> kTicketCounts[] = {
        {L"1", 1},         {L"999", 999},          {L"1000", kMost}, {L"32767", kMost}, {L"32768", kMost},
        {L"65537", kMost}, {L"4294967296", kMost}, {L"0", 1},        {L"-5", 1},        {L"2x", 1}};
    // Some of these counts would look small if cut to fewer bits: 65537 leaves 1 in 16 bits, and
    // 4294967296 leaves 0 in 32. Both must still read as 999.
    for (const auto& [count, copies] : kTicketCounts) {
        CAPTURE(std::wstring(count));
        const Devmode read = DevmodeOf(Ticket(ParameterXml(L"psk:JobCopiesAllDocuments", L"integer", count)));
        CHECK(read->dmCopies == copies);
        CHECK(SettingsSession(Handle(), read).Current(Copies) == copies);
    }
    for (const short given : {SHORT{-1}, SHORT{0}, SHORT{1}, kMost, SHORT{1000}, SHORT{SHRT_MAX}}) {
        CAPTURE(given);
        Devmode devmode = DefaultDevmode();
        devmode->dmCopies = given;
        devmode->dmFields |= DM_COPIES;
        // So -1 and 0 become 1, 1000 and 32767 become 999, and 1 and 999 stay as given.
        CHECK(Merged(devmode.get())->dmCopies == std::clamp<short>(given, 1, kMost));
    }
}

TEST_CASE_FIXTURE(CopiesDriver, "a program's count of copies outside the printer's range is refused") {
    for (const OptionId count : {-1, 0, 1, 2, 998, 999, 1000, 32767, 32768}) {
        CAPTURE(count);
        SettingsSession session(Handle(), DefaultDevmode());
        const bool isInRange = count >= 1 && count <= 999;
        // One copy is what the session starts with, and setting it again does not return kSuccess
        // although it is in range. A refused count leaves that 1 in place, both in the session and
        // in the saved DEVMODE.
        CHECK((session.Interface().SetFeatureOption(Copies, count) == kSuccess) == (isInRange && count != 1));
        CHECK(session.Current(Copies) == (isInRange ? count : 1));
        CHECK(session.Save()->dmCopies == (isInRange ? count : 1));
    }
}
