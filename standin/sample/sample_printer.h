#pragma once

#include "standin/sample/settings_session.h"
#include "standin/system/installed_printer.h"
#include "standin/universal/universal_driver.h"

namespace standin {

// The files that make another model of the sample printer: those that the build put in the driver
// folder's models/NAME. Throws for an unknown model.
std::vector<Path> ModelFiles(const std::wstring& model);

// The sample printer as Windows would have it: installed under the universal driver, and initialised.
class SamplePrinter : public InstalledPrinter {
public:
    explicit SamplePrinter(PrinterSetup setup = {});

    // Tells the plug-in again that the printer is new, as is needed after a change to its databases.
    void Initialize() const;

    // Through DocumentPropertiesW, as any program gets it.
    Devmode DefaultDevmode() const { return Merged(nullptr); }
    Devmode Merged(const DEVMODEW* input) const;

    // `base` with what the ticket says, in the block and, as Windows would see to, in the rest.
    Devmode WithTicket(const XmlDocument& ticket, const Devmode& base) const;

private:
    // Saves loading the plug-in anew for every call.
    UniqueModule plugin_;
};

}  // namespace standin
