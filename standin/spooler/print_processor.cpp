/*
 * Leads eight printer calls made to spoolss.dll on to the functions of the same names that are
 * linked here.
 */
#include "standin/spooler/print_processor.h"

#define FORWARD_TO_CLIENT(Function) \
    STANDIN_OVERRIDE_IN("spoolss.dll", Function, [](auto, auto... arguments) { return Function(arguments...); })

namespace standin {

void CompleteRouter() {
    // Initialised once however often it is called, and never deleted, so the set outlasts each
    // caller.
    static const auto* const overrides = new Overrides{
        FORWARD_TO_CLIENT(OpenPrinterW),      FORWARD_TO_CLIENT(ClosePrinter),
        FORWARD_TO_CLIENT(GetPrinterW),       FORWARD_TO_CLIENT(EnumFormsW),
        FORWARD_TO_CLIENT(GetPrinterDriverW), FORWARD_TO_CLIENT(GetPrinterDriverDirectoryW),
        FORWARD_TO_CLIENT(GetPrinterDataW),   FORWARD_TO_CLIENT(GetPrinterDataExW),
    };
    static_cast<void>(overrides);
}

}  // namespace standin
