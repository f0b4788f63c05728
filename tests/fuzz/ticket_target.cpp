#include "tests/fuzz/printer_target.h"

using namespace standin;

namespace {

const std::string kOddValues[] = {
    "",     " ",   "0",   "-1", "32768", "2147483647", "2147483648", "-2147483648", "99999999999999999999",
    "1e39", "NaN", "0.5", ":",  "psk:",  "none:Name",  "a'b]",       "%s%n",        std::string(3000, 'A')};

// The lines of indented XML, which are changed in ways that leave it well-formed: the driver is given a
// document, never text.
class TicketLines {
public:
    explicit TicketLines(Input& lines) : lines_(lines) {}

    // A line inside the root that starts an element, and the line after that element's last.
    std::pair<size_t, size_t> PickElement(Mutator& mutator) const {
        size_t first = kHeadLines + mutator.Below(lines_.size() - kHeadLines - 1);
        while (IsClosing(first))
            --first;
        size_t end = first + 1;
        while (Indent(end) > Indent(first))
            ++end;
        return {first, end + (end > first + 1)};
    }

    // Replaces an attribute's value or the element's text.
    void SetValue(size_t line, const std::string& value, bool prefersText) {
        std::string text(lines_[line].begin(), lines_[line].end());
        const bool isText = prefersText && text.find("</") != text.npos;
        const size_t start = text.find(isText ? '>' : '"');
        if (start != text.npos)
            text.replace(start + 1, text.find(isText ? '<' : '"', start + 1) - start - 1, value);
        lines_[line].assign(text.begin(), text.end());
    }

    // Puts a copy of an element in front of another.
    void Copy(std::pair<size_t, size_t> element, size_t before) {
        Input copy(lines_.begin() + element.first, lines_.begin() + element.second);
        for (Bytes& line : copy) {
            line.erase(line.begin(), line.begin() + Indent(element.first));
            line.insert(line.begin(), Indent(before), ' ');
        }
        lines_.insert(lines_.begin() + before, copy.begin(), copy.end());
    }

    void Remove(std::pair<size_t, size_t> element) {
        // An only child stays, so that every element on several lines has one.
        if (Indent(element.first - 1) == Indent(element.first) || Indent(element.second) == Indent(element.first))
            lines_.erase(lines_.begin() + element.first, lines_.begin() + element.second);
    }

private:
    static constexpr size_t kHeadLines = 2;

    size_t Indent(size_t line) const { return std::ranges::find(lines_[line], '<') - lines_[line].begin(); }
    bool IsClosing(size_t line) const { return lines_[line][Indent(line) + 1] == '/'; }

    Input& lines_;
};

Input LinesOf(const XmlDocument& document) {
    const std::string text = Narrow(document.IndentedText(), CP_UTF8);
    Input lines;
    for (size_t start = 0, end; (end = text.find(">\n", start)) != text.npos; start = end + 2)
        lines.emplace_back(text.begin() + start, text.begin() + end + 1);
    return lines;
}

class TicketTarget : public PrinterTarget {
    std::vector<Input> Samples(Mutator& mutator) override {
        UniversalDriver driver(printer_.Name());
        std::vector<Input> samples;
        for (const Devmode& devmode : SampleDevmodes(mutator)) {
            XmlDocument ticket = driver.DevmodeToTicket(devmode);
            samples.push_back(LinesOf(ticket));
            ticket.Remove(L"//psf:ParameterInit[contains(@name, 'Snapshot')]");
            samples.push_back(LinesOf(ticket));
        }
        for (const std::wstring& name : driver.Capabilities(driver.DevmodeToTicket(default_)).Select(L"//@name"))
            mutator.tokens.push_back(Narrow(name, CP_UTF8));
        return samples;
    }

    void Mutate(Input& input, Mutator& mutator) override {
        TicketLines lines(input);
        const auto element = lines.PickElement(mutator);
        switch (mutator.Below(8)) {
        case 0: return lines.Remove(element);
        case 1: return lines.Copy(element, lines.PickElement(mutator).first);
        case 2:
        case 3: return lines.SetValue(element.first, mutator.Pick(mutator.tokens), false);
        case 4: return lines.SetValue(element.first, std::to_string(static_cast<LONG>(mutator.Word())), true);
        case 5: return lines.SetValue(element.first, mutator.Pick(kOddValues), false);
        default: return lines.SetValue(element.first, mutator.Pick(kOddValues), true);
        }
    }

    void Feed(const Input& input) override {
        constexpr DWORD kRarely = 8;
        std::string text;
        for (const Bytes& line : std::span(input).subspan(1))
            text.append(line.begin(), line.end());
        const XmlDocument ticket = XmlDocument::Parse(Widen(text, CP_UTF8));

        const GuardedCopy guarded(default_.AllBytes());
        IPrintOemPrintTicketProvider& provider = driver_.Provider();
        provider.ConvertPrintTicketToDevMode(ticket.get(), default_.Size(), guarded.As<DEVMODEW>(),
                                             sizeof(PrivateDevmode), guarded.As<BYTE>() + Devmode::kBlockOffset);
        provider.ExpandIntentOptions(ticket.get());
        provider.ValidatePrintTicket(ticket.get());
        const DWORD hash = HashOf(input);
        if (hash % kRarely == 0)
            MayRefuse([&] { driver_.Capabilities(ticket); });
        else if (hash % kRarely == 1)
            Use(Devmode(*guarded.As<DEVMODEW>()), hash / kRarely);
    }

    // One provider serves many tickets.
    UniversalDriver driver_{printer_.Name()};
};

}  // namespace

TargetPtr MakeTicketTarget() {
    return std::make_unique<TicketTarget>();
}
