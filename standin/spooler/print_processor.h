#pragma once

#include "common/module.h"
#include "platform/emf_spool.h"
#include "standin/system/installed_printer.h"

namespace standin {

// Wine's router is only stubs. For the rest of the process, leads its printer calls to Wine's client library.
void CompleteRouter();

// The installed print processor, as the spooler binds it.
class PrintProcessor {
    const UniqueModule module_ = (CompleteRouter(), InstalledPrinter::LoadModule(L"printproc.dll"));

public:
#define BOUND_EXPORT(Function) \
    decltype(&::Function) const Function = FindExport<decltype(::Function)>(module_.get(), #Function)
    BOUND_EXPORT(EnumPrintProcessorDatatypesW);
    BOUND_EXPORT(GetPrintProcessorCapabilities);
    BOUND_EXPORT(OpenPrintProcessor);
    BOUND_EXPORT(PrintDocumentOnPrintProcessor);
    BOUND_EXPORT(ControlPrintProcessor);
    BOUND_EXPORT(ClosePrintProcessor);
#undef BOUND_EXPORT
};

}  // namespace standin
