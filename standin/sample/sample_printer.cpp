/*
 * Installs a printer under the universal driver, has it initialised, and makes DEVMODEs for it.
 * Both Merged and WithTicket answer what DocumentPropertiesW returns, so the driver has the last
 * word on each DEVMODE.
 */
#include "standin/sample/sample_printer.h"

#include <stdexcept>

#include "common/text.h"

namespace standin {
namespace {

PrinterSetup UnderUniversalDriver(PrinterSetup setup) {
    setup.configFile = kUniversalConfigFile;
    return setup;
}

}  // namespace

std::vector<Path> ModelFiles(const std::wstring& model) {
    std::error_code ignored;
    std::wstring models;
    // With the error code given, a models folder that can't be opened yields no entries instead of
    // a filesystem error, and the exception below then lists no models.
    for (const auto& folder : std::filesystem::directory_iterator(BuiltDriverFolder() / L"models", ignored)) {
        if (folder.path().filename() == model)
            return {std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()};
        models += (models.empty() ? L"" : L", ") + folder.path().filename().native();
    }
    throw std::runtime_error(Narrow(L"there is no model '" + model + L"'; the models are " + models, CP_UTF8));
}

// A configFile that the caller set is replaced. The plug-in is loaded before Initialize runs and
// stays loaded as long as this object.
SamplePrinter::SamplePrinter(PrinterSetup setup)
    : InstalledPrinter(UnderUniversalDriver(std::move(setup))), plugin_(LoadPluginModule(Handle())) {
    Initialize();
}

void SamplePrinter::Initialize() const {
    UniversalDriver(Name()).InitializePrinter();
}

Devmode SamplePrinter::Merged(const DEVMODEW* input) const {
    auto* const name = const_cast<wchar_t*>(Name());
    // With no output buffer and a mode of 0, the call answers the bytes needed, the driver's
    // private part included.
    const LONG size = DocumentPropertiesW(nullptr, Handle(), name, nullptr, nullptr, 0);
    Require(size > 0, "asking for the size of a DEVMODE");
    Devmode devmode(size);
    Require(DocumentPropertiesW(nullptr, Handle(), name, devmode.get(), const_cast<DEVMODEW*>(input),
                                DM_OUT_BUFFER | (input ? DM_IN_BUFFER : 0)) == IDOK,
            "DocumentPropertiesW");
    return devmode;
}

Devmode SamplePrinter::WithTicket(const XmlDocument& ticket, const Devmode& base) const {
    Devmode converted = UniversalDriver(Name()).TicketToDevmode(ticket, base);
    Devmode whole = SettingsSession(Handle(), converted).Save();
    // The settings stay as the conversion wrote them.
    converted.Block().Applied = whole.Block().Applied;
    // Applied must be copied first: this assignment replaces the whole block of the saved DEVMODE,
    // and its Applied would be lost.
    whole.Block() = converted.Block();
    return Merged(whole.get());
}

}  // namespace standin
