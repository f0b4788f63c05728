#pragma once

// The steps of setting up a new printer that need no features. One that fails leaves the printer as it was.

#include "common/printer_access.h"

// Runs the task that the printer's port calls for, and takes the serial number from what it brought.
void QueryNewDevice(const wchar_t* printerName);
// Makes the print processor that the driver's INI names the printer's.
void UpdatePrintProcessor(const wchar_t* printerName);
// Tells other programs where the settings interface and the plug-in are. False without the first.
bool PublishComponentPaths(CPrinterAccess& printer);
