#pragma once

#include <memory>

#include "uiplugin/engine/feature_handler.h"

class CFeatureHandlerFactory {
public:
    // A class without a handler of its own gets the generic one.
    static std::unique_ptr<IFeatureHandler> CreateFeatureHandler(HandlerKey classId, bool& generic);
};
