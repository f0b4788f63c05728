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
