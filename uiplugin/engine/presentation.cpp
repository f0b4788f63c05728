#include "uiplugin/engine/presentation.h"

#include "common/module.h"
#include "common/printer_access.h"

// The driver's paths are remembered while its INI is unchanged.
UniqueModule LoadComponent(IEngineOwner& driver, const wchar_t* key) {
    wchar_t path[MAX_PATH];
    return UniqueModule(driver.GetComponentPath(key, path) ? LoadLibraryW(path) : nullptr);
}

std::unique_ptr<Presentation> Presentation::Load(IEngineOwner& driver) {
    std::unique_ptr<Presentation> presentation(new Presentation);
    presentation->module_ = LoadComponent(driver, Component::PresentationModule);
    if (const auto create = FindExport<CreatePresentationFunction>(presentation->module_.get(), "CreateInstance"))
        presentation->instance_ = create(1);
    return presentation->instance_ ? std::move(presentation) : nullptr;
}

Presentation::~Presentation() {
    if (const auto freeInstance = FindExport<FreePresentationFunction>(module_.get(), "FreeInstance"))
        freeInstance(instance_);
}
