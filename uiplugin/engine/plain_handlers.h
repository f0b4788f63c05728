#pragma once

// Handler classes that the databases may name, and that need nothing but the default behaviour.

#include "uiplugin/engine/feature_handler.h"

class CNotifyRelayHandler final : public CFeatureHandler {};

class CRegionalPenHandler final : public CFeatureHandler {};
