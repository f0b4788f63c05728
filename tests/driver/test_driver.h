#pragma once

// The sample printer, used through the installed plug-in as Windows and its programs use it.
// Library: driver_fixture.

#include "standin/sample/sample_printer.h"
#include "tests/support/test.h"

using standin::Devmode;
using standin::SettingsSession;
using standin::UniversalDriver;
using standin::XmlDocument;

struct Choice {
    FeatureId feature;
    OptionId option;
};
using Choices = std::vector<Choice>;

// Every operation works on a plug-in object of its own. For several calls on one, make a
// UniversalDriver(Name()); for a feature's options and states, a SettingsSession(Handle(), devmode).
class TestDriver : public standin::SamplePrinter {
public:
    using SamplePrinter::SamplePrinter;

    // Runs SQL on an installed database, such as L"capabilities.db", and renews the printer's defaults.
    void ChangeDatabase(const std::wstring& file, const std::string& sql) const;

    // The default DEVMODE, or `base`, with the options chosen in order. Each must be accepted.
    Devmode With(const Choices& choices) const { return With(choices, DefaultDevmode()); }
    Devmode With(const Choices& choices, const Devmode& base) const;
    // The feature's option in the private block. The printer must have the feature.
    OptionId OptionIn(const Devmode& devmode, FeatureId feature) const;
    // The DEVMODE that a device context made with this one gets.
    Devmode InContext(const Devmode& devmode) const;

    // Through DeviceCapabilitiesW: the answer without an output, a list, and a list of names of `width`.
    int Capability(WORD capability, const DEVMODEW* devmode = nullptr, void* output = nullptr) const;
    template <typename Item>
    std::vector<Item> CapabilityList(WORD capability, const DEVMODEW* devmode = nullptr) const {
        std::vector<Item> items(std::max(Capability(capability, devmode), 0));
        if (!items.empty())
            REQUIRE(Capability(capability, devmode, items.data()) == static_cast<int>(items.size()));
        return items;
    }
    std::vector<std::wstring> CapabilityNames(WORD capability, size_t width, const DEVMODEW* devmode = nullptr) const;

    // A ticket with `content` in its root, which declares psf, psk, xsi, xsd and ns0000.
    XmlDocument Ticket(const std::wstring& content) const;
    XmlDocument TicketOf(const Devmode& devmode) const;
    // The ticket of the DEVMODE, its snapshot included, with another option of one feature, as a program
    // that edits a ticket leaves it.
    XmlDocument EditedTicketOf(const Devmode& devmode, const std::wstring& feature, const std::wstring& option) const;
    // Without the snapshot parameter, so that only what the handlers wrote is left.
    XmlDocument KeywordTicketOf(const Devmode& devmode) const;
    // The default DEVMODE with the ticket applied; WithTicket takes another base.
    Devmode DevmodeOf(const XmlDocument& ticket) const { return WithTicket(ticket, DefaultDevmode()); }
    Devmode ThroughKeywords(const Devmode& devmode) const { return DevmodeOf(KeywordTicketOf(devmode)); }
    XmlDocument Capabilities() const { return Capabilities(DefaultDevmode()); }
    XmlDocument Capabilities(const Devmode& devmode) const;
};

// Names here have their prefix, as in L"psk:PageOrientation".
inline const std::wstring kSnapshotPath = L"//psf:ParameterInit[@name='ns0000:PageQKPrivateDevmodeSnapshot']";

std::wstring FeatureXml(const std::wstring& feature, const std::wstring& option,
                        const std::wstring& optionContent = {});
std::wstring ScoredPropertyXml(const std::wstring& name, int value);
std::wstring ParameterXml(const std::wstring& name, const std::wstring& type, const std::wstring& value);

// The XPath of a feature at any depth, and the names of its options.
std::wstring FeaturePath(const std::wstring& feature);
std::vector<std::wstring> OptionNames(const XmlDocument& document, const std::wstring& feature);
