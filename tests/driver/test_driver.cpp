#include "tests/driver/test_driver.h"

void TestDriver::ChangeDatabase(const std::wstring& file, const std::string& sql) const {
    RunSql(DriverFile(file), sql);
    Initialize();
}

Devmode TestDriver::With(const Choices& choices, const Devmode& base) const {
    SettingsSession session(Handle(), base);
    for (const Choice& choice : choices)
        REQUIRE_MESSAGE(session.Set(choice.feature, choice.option), choice.feature, "=", choice.option);
    return Merged(session.Save().get());
}

OptionId TestDriver::OptionIn(const Devmode& devmode, FeatureId feature) const {
    const auto option = SettingsSession(Handle(), devmode).Current(feature);
    REQUIRE_MESSAGE(option.has_value(), "no feature ", feature);
    return *option;
}

Devmode TestDriver::InContext(const Devmode& devmode) const {
    const auto replaced = UniversalDriver(Name()).CreateContext(devmode.get());
    REQUIRE(replaced.has_value());
    return *replaced;
}

int TestDriver::Capability(WORD capability, const DEVMODEW* devmode, void* output) const {
    return DeviceCapabilitiesW(Name(), nullptr, capability, static_cast<wchar_t*>(output), devmode);
}

std::vector<std::wstring> TestDriver::CapabilityNames(WORD capability, size_t width, const DEVMODEW* devmode) const {
    std::vector<wchar_t> buffer(std::max(Capability(capability, devmode), 0) * width);
    Capability(capability, devmode, buffer.data());
    std::vector<std::wstring> names;
    for (auto name = buffer.begin(); name != buffer.end(); name += width)
        names.emplace_back(name, std::find(name, name + width, L'\0'));
    return names;
}

XmlDocument TestDriver::Ticket(const std::wstring& content) const {
    return UniversalDriver(Name()).NewTicket(content);
}

XmlDocument TestDriver::TicketOf(const Devmode& devmode) const {
    return UniversalDriver(Name()).DevmodeToTicket(devmode);
}

XmlDocument TestDriver::KeywordTicketOf(const Devmode& devmode) const {
    XmlDocument ticket = TicketOf(devmode);
    ticket.Remove(kSnapshotPath);
    return XmlDocument::Parse(ticket.Text());
}

XmlDocument TestDriver::Capabilities(const Devmode& devmode) const {
    UniversalDriver driver(Name());
    return driver.Capabilities(driver.DevmodeToTicket(devmode));
}

XmlDocument TestDriver::EditedTicketOf(const Devmode& devmode, const std::wstring& feature,
                                       const std::wstring& option) const {
    std::wstring text = TicketOf(devmode).Text();
    const size_t start = text.find(L"\"" + feature + L"\"");
    REQUIRE(start != std::wstring::npos);
    const size_t name = text.find(L"name=\"", text.find(L"<psf:Option", start)) + std::size(L"name=\"") - 1;
    return XmlDocument::Parse(text.replace(name, text.find(L'"', name) - name, option));
}

std::wstring FeatureXml(const std::wstring& feature, const std::wstring& option, const std::wstring& optionContent) {
    return L"<psf:Feature name='" + feature + L"'><psf:Option" + (option.empty() ? L"" : L" name='" + option + L"'") +
           L">" + optionContent + L"</psf:Option></psf:Feature>";
}

std::wstring ScoredPropertyXml(const std::wstring& name, int value) {
    return L"<psf:ScoredProperty name='" + name + L"'><psf:Value xsi:type='xsd:integer'>" + std::to_wstring(value) +
           L"</psf:Value></psf:ScoredProperty>";
}

std::wstring ParameterXml(const std::wstring& name, const std::wstring& type, const std::wstring& value) {
    return L"<psf:ParameterInit name='" + name + L"'><psf:Value xsi:type='xsd:" + type + L"'>" + value +
           L"</psf:Value></psf:ParameterInit>";
}

std::wstring FeaturePath(const std::wstring& feature) {
    return L"//psf:Feature[@name='" + feature + L"']";
}

std::vector<std::wstring> OptionNames(const XmlDocument& document, const std::wstring& feature) {
    return document.Select(FeaturePath(feature) + L"/psf:Option/@name");
}
