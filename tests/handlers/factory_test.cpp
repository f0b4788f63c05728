// Every handler that the factory can make has a feature to serve in one of the sample printers.

#include <set>

#include "standin/sample/sample_printer.h"
#include "tests/engine/sample_engine.h"
#include "uiplugin/engine/handler_factory.h"

namespace {

// Above every class id that the data may use.
constexpr HandlerKey kKeysTried = 20000;

// Paper size is served by the subclass that adds the user's forms. The other two have no behaviour of their
// own, and no sample feature has their class.
const std::set<HandlerKey> kUnserved = {Feature::PaperSize, HandlerClass::NotifyRelay, HandlerClass::RegionalPen};

std::set<HandlerKey> ServedClasses(standin::PrinterSetup setup) {
    SampleEngine engine(std::move(setup));
    engine.Load();
    std::set<HandlerKey> classes;
    for (HandlerKey key = 0; key < kKeysTried; ++key) {
        if (engine.state->GetHandler(key))
            classes.insert(key);
    }
    return classes;
}

}  // namespace

TEST_CASE("every handler class of the factory serves a feature of a sample printer") {
    std::set<HandlerKey> served = ServedClasses({});
    served.merge(ServedClasses({.ownFiles = standin::ModelFiles(L"roll")}));
    int ownHandlers = 0;
    for (HandlerKey key = 0; key < kKeysTried; ++key) {
        bool generic = true;
        CFeatureHandlerFactory::CreateFeatureHandler(key, generic);
        if (generic)
            continue;
        ++ownHandlers;
        CAPTURE(key);
        CHECK(served.contains(key) != kUnserved.contains(key));
    }
    CHECK(ownHandlers > 30);
}
