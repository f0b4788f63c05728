/*
 * Prints the universal driver's capabilities for the chosen printer, asked with a ticket made from
 * the chosen DEVMODE.
 */
#include "standin/host/chosen_printer.h"
#include "standin/host/commands.h"

namespace host {

void RunCapabilities(CommandLine& arguments) {
    const PrinterChoice choice(arguments);
    arguments.Finish();
    const ChosenPrinter printer(choice);
    standin::UniversalDriver driver(printer.Name());
    Print(driver.Capabilities(driver.DevmodeToTicket(printer.ChosenDevmode())).IndentedText());
}

}  // namespace host
