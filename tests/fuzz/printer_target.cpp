#include "tests/fuzz/printer_target.h"

#include "common/contracts/feature_ids.h"
#include "standin/sample/printer_sheets.h"
#include "standin/spooler/spooled_job.h"

using namespace standin;

namespace {

constexpr FeatureId kLastFeature = 9999;
constexpr size_t kSampleCount = 6;
constexpr int kChoicesPerSample = 30;

// The size of one item of each list; 0 for an answer that is only a number.
constexpr struct {
    WORD capability;
    size_t itemSize;
} kCapabilities[] = {
    {DC_PAPERS, sizeof(WORD)},
    {DC_PAPERSIZE, sizeof(POINT)},
    {DC_PAPERNAMES, 64 * sizeof(wchar_t)},
    {DC_BINS, sizeof(WORD)},
    {DC_BINNAMES, 24 * sizeof(wchar_t)},
    {DC_MEDIATYPES, sizeof(DWORD)},
    {DC_MEDIATYPENAMES, 64 * sizeof(wchar_t)},
    {DC_ENUMRESOLUTIONS, 2 * sizeof(LONG)},
    {DC_DUPLEX, 0},
    {DC_MINEXTENT, 0},
    {DC_MAXEXTENT, 0},
};

void ChooseAtRandom(SettingsSession& session, FeatureId feature, Mutator& mutator) {
    if (const auto options = session.Options(feature); !options.empty())
        session.Set(feature, mutator.Pick(options).id);
}

// Cancels whatever messages the work brings up.
void Dismissing(const std::function<void()>& work) {
    MayRefuse([&] { WhileOpen(work, [](Window) {}); });
}

}  // namespace

std::vector<Devmode> PrinterTarget::SampleDevmodes(Mutator& mutator) {
    SettingsSession session(printer_.Handle(), default_);
    for (FeatureId feature = Feature::FirstDevice; feature <= kLastFeature; ++feature) {
        if (session.Current(feature))
            features_.push_back(feature);
    }
    mutator.words.assign(features_.begin(), features_.end());
    std::vector<Devmode> samples = {default_};
    while (samples.size() < kSampleCount) {
        for (int choice = 0; choice < kChoicesPerSample; ++choice)
            ChooseAtRandom(session, mutator.Pick(features_), mutator);
        samples.push_back(session.Save());
    }
    return samples;
}

void PrinterTarget::Use(const Devmode& devmode, DWORD hash) {
    constexpr DWORD kUses = 32;
    MayRefuse([&] { Print(devmode); });
    MayRefuse([&] {
        const GuardedCopy guarded(devmode.AllBytes());
        if (const auto inContext = UniversalDriver(printer_.Name()).CreateContext(guarded.As<DEVMODEW>()))
            Print(*inContext);
    });
    MayRefuse([&] {
        if (const DWORD use = hash % kUses; use == 0)
            WorkPreferences(devmode);
        else if (use < kUses / 4)
            MakeTicket(devmode, use == 1);
        else if (use < kUses / 2)
            AskCapabilities(devmode, hash / kUses);
        else
            ChangeOptions(devmode, hash);
    });
}

void PrinterTarget::ChangeOptions(const Devmode& devmode, DWORD hash) {
    Mutator mutator(hash);
    SettingsSession session(printer_.Handle(), devmode);
    for (const FeatureId feature : {Feature::Shortcuts, Feature::PaperSize})
        ChooseAtRandom(session, feature, mutator);
    for (int choice = 0; choice < kChoicesPerSample; ++choice)
        ChooseAtRandom(session, mutator.Pick(features_), mutator);
    Print(session.Save());
}

void PrinterTarget::AskCapabilities(const Devmode& devmode, DWORD hash) {
    const auto [capability, itemSize] = kCapabilities[hash % std::size(kCapabilities)];
    UniversalDriver driver(printer_.Name());
    const DWORD count = driver.Capability(capability, nullptr, devmode.get());
    if (itemSize != 0 && count != GDI_ERROR)
        driver.Capability(capability, GuardedCopy(Bytes(count * itemSize)).As<void>(), devmode.get());
    UniversalDriver(printer_.Name()).ColorProfile(devmode);
}

void PrinterTarget::MakeTicket(const Devmode& devmode, bool withCapabilities) {
    UniversalDriver driver(printer_.Name());
    const XmlDocument ticket = driver.NewTicket();
    const GuardedCopy guarded(devmode.AllBytes());
    driver.Provider().ConvertDevModeToPrintTicket(devmode.Size(), guarded.As<DEVMODEW>(), sizeof(PrivateDevmode),
                                                  guarded.As<BYTE>() + Devmode::kBlockOffset, ticket.get());
    if (withCapabilities)
        driver.Capabilities(ticket);
}

void PrinterTarget::Print(Devmode devmode) {
    constexpr int kPages = 3;
    // Thousands of copies are sound, and take their time.
    constexpr short kMostCopies = 3;
    devmode->dmCopies = std::min(devmode->dmCopies, kMostCopies);
    PrintJob job = {std::move(devmode)};
    for (int page = 0; page < kPages; ++page)
        job.AddPage();
    const PreviewUser user(PreviewAnswer::Print);
    SpooledJob(printer_, std::move(job)).Print();
}

Devmode PrinterTarget::WorkPreferences(const Devmode& devmode) {
    std::optional<Devmode> accepted;
    WhileOpen([&] { accepted = ShowPreferences(printer_, devmode); },
              [&](Window sheet) {
                  Dismissing([&] { WorkSheet(sheet); });
                  Dismissing([&] { sheet[IDOK].Click(); });
              });
    return accepted.value_or(devmode);
}

void PrinterTarget::WorkSheet(Window sheet) {
    for (const std::wstring& title : sheet.PageTitles())
        sheet.GoTo(title);
}
