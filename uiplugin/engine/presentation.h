#pragma once

#include <memory>

#include "common/contracts/presentation.h"
#include "common/owners.h"
#include "uiplugin/engine/engine_owner.h"

// An instance of the presentation module, with the records that its frame points to. It keeps the module
// loaded for as long as it lives.
class Presentation : Pinned {
public:
    // Null when the driver has no such module, or the module makes no instance.
    static std::unique_ptr<Presentation> Load(IEngineOwner& driver);
    ~Presentation();

    IOrvoPresentationIntf& Instance() const { return *instance_; }

    PresentationRequest request;
    FeatureMessage message;

private:
    Presentation() = default;

    UniqueModule module_;
    IOrvoPresentationIntf* instance_ = nullptr;
};

// The module that a key of the driver's INI names, or none.
UniqueModule LoadComponent(IEngineOwner& driver, const wchar_t* key);
