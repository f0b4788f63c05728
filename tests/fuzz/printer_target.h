#pragma once

#include "standin/preview_user/preview_user.h"
#include "standin/sample/sample_printer.h"
#include "standin/spooler/print_processor.h"
#include "tests/fuzz/target.h"

// Input that ends up in the sample printer's settings.
class PrinterTarget : public Target {
protected:
    // The default DEVMODE, and some with options chosen at random. Teaches the mutator the features' ids.
    std::vector<standin::Devmode> SampleDevmodes(Mutator& mutator);

    // Lets the plug-in load, answer and convert a DEVMODE of the driver's own size, and prints with it.
    // The hash decides which of the slower uses are made.
    void Use(const standin::Devmode& devmode, DWORD hash);
    void Print(standin::Devmode devmode);
    // Answers what was accepted, or else the DEVMODE as it was.
    standin::Devmode WorkPreferences(const standin::Devmode& devmode);
    // What is done before OK: a look at every page.
    virtual void WorkSheet(standin::Window sheet);

    standin::SamplePrinter printer_;
    const standin::Devmode default_ = printer_.DefaultDevmode();
    std::vector<FeatureId> features_;

private:
    void ChangeOptions(const standin::Devmode& devmode, DWORD hash);
    void AskCapabilities(const standin::Devmode& devmode, DWORD hash);
    void MakeTicket(const standin::Devmode& devmode, bool withCapabilities);

    standin::PrintProcessor processor_;
};
