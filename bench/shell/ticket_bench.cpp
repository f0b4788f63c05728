#include "bench/support/bench.h"
#include "standin/sample/sample_printer.h"

namespace {

double MeasureTicketRoundTrip() {
    const standin::SamplePrinter printer;
    const standin::Devmode devmode = printer.DefaultDevmode();
    standin::UniversalDriver bound(printer.Name());
    bound.Provider();
    const auto roundTrip = [&] { bound.TicketToDevmode(bound.DevmodeToTicket(devmode), devmode); };
    // Binding a new plug-in object loads the features.
    const auto coldLoad = [&] {
        standin::UniversalDriver fresh(printer.Name());
        return SecondsOf([&] { fresh.Provider(); });
    };
    return MedianRatioOf([&] { return SecondsOf(roundTrip); }, coldLoad);
}

const Benchmark ticketRoundTrip("ticket-round-trip", 2, MeasureTicketRoundTrip);

}  // namespace
