#include "standin/host/chosen_printer.h"
#include "standin/host/commands.h"

namespace host {

void RunTicket(CommandLine& arguments) {
    const PrinterChoice choice(arguments);
    arguments.Finish();
    const ChosenPrinter printer(choice);
    Print(standin::UniversalDriver(printer.Name()).DevmodeToTicket(printer.ChosenDevmode()).IndentedText());
}

}  // namespace host
