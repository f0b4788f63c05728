#pragma once

#include <memory>

#include "common/contracts/presentation.h"
#include "common/owners.h"

// An instance of the presentation module, with the records that its frame points to. It keeps the module
// loaded for as long as it lives.
class Presentation : Pinned {
public:
    // Null when the printer's driver has no such module, or the module makes no instance.
    static std::unique_ptr<Presentation> Load(CPrinterAccess& printer);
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
UniqueModule LoadComponent(CPrinterAccess& printer, const wchar_t* key);
