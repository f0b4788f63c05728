#pragma once

#include "standin/host/command_line.h"
#include "standin/sample/sample_printer.h"

namespace host {

// The arguments that all commands share: --model NAME, --ticket FILE and --set FEATURE=OPTION.
struct PrinterChoice {
    explicit PrinterChoice(CommandLine& arguments);

    std::optional<std::wstring> model;
    std::optional<std::wstring> ticket;
    std::vector<std::wstring> settings;
};

// `from` with each FEATURE=OPTION made; the later of two of a feature counts, and otherwise their order does
// not. Fails for a setting that does not hold, that the driver would change, or that would do nothing,
// naming what it clashes with and, where other settings would do, those that print.
standin::Devmode WithSettings(const standin::SamplePrinter& printer, const standin::Devmode& from,
                              const std::vector<std::wstring>& texts);

// The sample printer, installed, and its DEVMODE with first the ticket and then the settings applied.
// Fails for an unknown name, a setting that does not hold and a ticket that is none.
class ChosenPrinter : public standin::SamplePrinter {
public:
    // The choice starts from `base` when there is one, else from what ./run prefs last accepted, else
    // from the printer's default.
    explicit ChosenPrinter(const PrinterChoice& choice, standin::PrinterSetup setup = {},
                           const DEVMODEW* base = nullptr);

    const standin::Devmode& StartingDevmode() const { return starting_; }
    const standin::Devmode& ChosenDevmode() const { return devmode_; }

private:
    standin::Devmode StartFrom(const PrinterChoice& choice, const DEVMODEW* base) const;
    void ApplyTicket(const std::wstring& file);

    standin::Devmode starting_;
    standin::Devmode devmode_;
};

}  // namespace host
