#pragma once

#include "common/contracts/job_dialogs.h"
#include "common/module.h"
#include "standin/system/installed_printer.h"

namespace standin {

// The installed dialogs module, as the render side binds it.
struct JobDialogsModule {
    UniqueModule module = InstalledPrinter::LoadModule(kJobDialogsModule);

#define BOUND_EXPORT(Function) \
    decltype(&::Function) const Function = FindExport<decltype(::Function)>(module.get(), #Function)
    BOUND_EXPORT(VDisplayDialog);
    BOUND_EXPORT(VJobStorageDialog);
    BOUND_EXPORT(IShowWarningDialog);
#undef BOUND_EXPORT
};

// The sample printer's modal instructions for turning a stack over.
ManualDuplexRequest TurnOverInstructions(const InstalledPrinter& printer);

}  // namespace standin
