#include "uiplugin/engine/handler_factory.h"

#include <algorithm>

#include "uiplugin/engine/plain_handlers.h"

namespace {

template <typename Handler>
std::unique_ptr<IFeatureHandler> Make() {
    return std::make_unique<Handler>();
}

struct HandlerRow {
    HandlerKey classId;
    std::unique_ptr<IFeatureHandler> (*make)();
};

// In the order of the class ids.
constexpr HandlerRow kHandlers[] = {
    {HandlerClass::NotifyRelay, Make<CNotifyRelayHandler>},
    {HandlerClass::RegionalPen, Make<CRegionalPenHandler>},
};

}  // namespace

std::unique_ptr<IFeatureHandler> CFeatureHandlerFactory::CreateFeatureHandler(HandlerKey classId, bool& generic) {
    const auto* row = std::ranges::find(kHandlers, classId, &HandlerRow::classId);
    generic = row == std::end(kHandlers);
    return generic ? Make<CFeatureHandler>() : row->make();
}
