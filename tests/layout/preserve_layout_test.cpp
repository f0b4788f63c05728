// Whether the layout keeps the duplexer's margins, as the settings show it and as the print uses it.

#include "printproc/emf/job_settings.h"
#include "standin/spooler/spooled_job.h"
#include "tests/driver/test_driver.h"

using namespace Feature;

TEST_CASE_FIXTURE(TestDriver, "the layout is preserved only where the settings offer it, and prints as they say") {
    constexpr OptionId kOff = 1, kOn = 2, kAutomatic = 3;
    for (const OptionId duplex : {1, 2, 3}) {
        for (const OptionId booklet : {1, 2}) {
            for (const OptionId margins : {1, 2}) {
                CAPTURE(duplex);
                CAPTURE(booklet);
                CAPTURE(margins);
                SettingsSession session(Handle(), DefaultDevmode());
                // A booklet is two-sided, by the duplexer unless the user chose to turn it by hand.
                REQUIRE((session.Set(Duplex, duplex) && session.Set(BookletPrintingChoice, booklet) &&
                         session.Set(MarginMode, margins)));
                const bool isOffered = session.Current(Duplex) == kAutomatic || booklet != 1;
                const auto options = session.Options(PreserveLayout);
                const auto on = std::ranges::find(options, kOn, &standin::ListedOption::id);
                REQUIRE(on != options.end());
                CHECK(IsUnavailable(on->state) == !isOffered);
                // The printer's property sheets refuse what is not offered, and so do the rules.
                if (!IsUnavailable(on->state))
                    session.Set(PreserveLayout, kOn);
                const OptionId shown = session.Current(PreserveLayout).value_or(0);
                CHECK((shown == kOn) == isOffered);

                const Devmode saved = session.Save();
                CHECK(SettingsSession(Handle(), saved).Current(PreserveLayout) == shown);
                standin::PrintJob job = {InContext(saved)};
                job.AddPage();
                standin::SpooledJob spooled(*this, job);
                REQUIRE(spooled.Print());
                CHECK(spooled.render.Settings().GeometryMode == (shown == kOff ? kGeometryOfGdi : kGeometryOfDevice));
            }
        }
    }
}

TEST_CASE_FIXTURE(TestDriver, "a ticket keeps the layout only of a side that the duplexer turns") {
    const XmlDocument ticket = Ticket(FeatureXml(L"ns0000:JobQKPreserveLayout", L"ns0000:QKOn"));
    CHECK(SettingsSession(Handle(), WithTicket(ticket, With({{Duplex, 2}}))).Current(PreserveLayout) == 1);
    CHECK(SettingsSession(Handle(), WithTicket(ticket, With({{Duplex, 3}}))).Current(PreserveLayout) == 2);
}

namespace {

// How a DEVMODE prints two pages: the geometry the render side was told of, and where each page went.
std::vector<std::string> PrintedLayout(const TestDriver& driver, const Devmode& devmode) {
    standin::PrintJob job = {driver.InContext(devmode)};
    job.AddPage();
    job.AddPage();
    standin::SpooledJob spooled(driver, job);
    REQUIRE(spooled.Print());
    std::vector<std::string> layout = {"geometry " + std::to_string(spooled.render.Settings().GeometryMode)};
    for (const standin::PrintedSide& side : spooled.render.sides) {
        std::string text = side.Describe() + ":";
        for (const standin::PlayedPage& page : side.played) {
            const RECT bounds = page.Bounds();
            text += Narrow(Format(L" %ld %ld %ld %ld", bounds.left, bounds.top, bounds.right, bounds.bottom));
        }
        layout.push_back(text);
    }
    return layout;
}

}  // namespace

TEST_CASE_FIXTURE(TestDriver, "an older DEVMODE or ticket that keeps the layout where it is not offered reads it off") {
    constexpr OptionId kOff = 1, kOn = 2;
    const std::vector<std::wstring> off = {L"ns0000:QKOff"};
    for (const OptionId duplex : {1, 2}) {
        for (const OptionId margins : {1, 2}) {
            CAPTURE(duplex);
            CAPTURE(margins);
            const Devmode fresh = With({{Duplex, duplex}, {MarginMode, margins}});
            // As a driver saved it before the rules withdrew the option.
            SettingsSession older(Handle(), fresh);
            older.Interface().SetFeatureOption(PreserveLayout, kOn);
            REQUIRE(older.Current(PreserveLayout) == kOn);
            const Devmode saved = older.Save();
            const XmlDocument ticket = EditedTicketOf(saved, L"ns0000:JobQKPreserveLayout", L"ns0000:QKOn");
            // A program's own ticket may name Preserve layout before the two-sided printing that rules it out.
            const XmlDocument programs = Ticket(
                FeatureXml(L"ns0000:JobQKPreserveLayout", L"ns0000:QKOn") +
                FeatureXml(L"ns0000:JobQKTwoSidedPrinting", duplex == 2 ? L"ns0000:QKManual" : L"ns0000:QKNone"));

            const auto expected = PrintedLayout(*this, fresh);
            for (const Devmode& read :
                 {saved, WithTicket(ticket, fresh), DevmodeOf(ticket), WithTicket(programs, fresh)}) {
                CHECK(SettingsSession(Handle(), read).Current(PreserveLayout) == kOff);
                CHECK(OptionNames(TicketOf(read), L"ns0000:JobQKPreserveLayout") == off);
                CHECK(PrintedLayout(*this, read) == expected);
            }
        }
    }
}
