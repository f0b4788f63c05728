/*
 * Looks up the host program in a table of workaround bits, publishes the bits as an option and
 * withdraws features to suit the program and the printer. Initialize does this in sequence: match,
 * publish, restrict a queue that is not local, then hide the layout features if the program or the
 * printer rules them out. It also runs on every notification, so each step has to bear repetition.
 */
#include "uiplugin/features/environment/app_compat_handler.h"

#include "common/printer_access.h"
#include "common/text.h"
#include "uiplugin/features/environment/environment_ids.h"
#include "uiplugin/settings/host_program.h"

namespace {

constexpr DWORD kAny = 0xFFFFFFFF;
constexpr DWORD kRowEnabled = 4;
// The only bit that the plug-in acts on; the others are the render side's.
constexpr DWORD kNoLayoutFeatures = 0x20;

// A row without a version holds for every version of its program. For ILLUSTRA the row with a
// version has to precede the general one, which would otherwise match first.
struct AppCompatRow {
    const wchar_t* program;
    DWORD workarounds;
    DWORD major = kAny;
    DWORD minor = kAny;
    DWORD flags = kRowEnabled;

    bool HoldsFor(DWORD hostMajor, DWORD hostMinor) const {
        // A row may fix the major number alone. A host version of 0, 0, the default of
        // MatchHostApplication, matches just the rows that name no version.
        return (major == kAny && minor == kAny) || (major == hostMajor && (minor == kAny || minor == hostMinor));
    }
};

// The first row that matches counts.
constexpr AppCompatRow kPrograms[] = {
    {L"QUARKXPRESS", 0x00000020},
    {L"PHOTOED", 0x00000020},
    {L"QW", 0x00000020},
    {L"QUARKXPRESS PASSPORT", 0x00000020},
    {L"EXCEL", 0x80008000},
    {L"PHOTOPNT", 0x00001000},
    {L"PHOTOSHP", 0x200B0001},
    {L"PHOTOSHOP", 0x200B0001},
    {L"POWERPNT", 0x80001000},
    {L"ACRORD32", 0x00000200},
    {L"ACROBAT", 0x0E020000},
    {L"ACAD", 0x00000100},
    {L"devcaps2", 0x00010000},
    {L"NOTEPAD", 0x0C000002, 0x0003000A},
    {L"NOTEPAD", 0x0C000002, 0x0003000B, 0x0000FFFF},
    {L"CORELDRW", 0x0C030090},
    {L"SPOOLSV", 0x20004000},
    {L"WINWORD", 0x9C000200},
    {L"MSPUB", 0x80000000},
    {L"MSACCESS", 0x10000200},
    {L"ADOBE_IL", 0x0C210000, 0x00040000, 0},
    {L"FREEHAND 8", 0x00010018},
    {L"FREEHAND 9", 0x00010018},
    {L"ILLUSTRA", 0x0C210021, 0x0004000A, 0},
    {L"ILLUSTRA", 0x00010021},
    {L"ImageReady", 0x00010000},
    {L"MAPINFOW", 0x00010000},
    {L"VectorWorks Viewer", 0x00010000},
    {L"InDesign", 0x00010000},
    {L"OUTLOOK", 0x40000000},
};

// The owner is the handler key under which the feature's state is set, and it can differ from the
// feature: NUpPageOrderChoice belongs to NupChoice.
struct OwnedFeature {
    HandlerKey owner;
    FeatureId feature;
};

// All of these need the print processor, which sees neither direct jobs nor those that go to a file.
constexpr OwnedFeature kLayoutFeatures[] = {
    {Feature::Duplex, Feature::Duplex},
    {Feature::DuplexEdge, Feature::DuplexEdge},
    {Feature::PreserveLayout, Feature::PreserveLayout},
    {Feature::FitToOtherSizeChoice, Feature::TargetSizeChoice},
    {Feature::NupChoice, Feature::NupChoice},
    {Feature::NupChoice, Feature::NUpPageOrderChoice},
    {Feature::BookletPrintingChoice, Feature::BookletPrintingChoice},
    {Feature::FitToOtherSizeChoice, Feature::FitToOtherSizeChoice},
    {Feature::PrintPreview, Feature::PrintPreview},
    {Feature::BorderlessPaperSize, Feature::BorderlessPaperSize},
    {HandlerClass::AuxiliaryLayout, Feature::AuxiliaryLayout},
    {HandlerClass::Shortcuts, Feature::ShortcutLayoutControl},
};

constexpr OptionId kWorkaroundsOption = 1;
constexpr OptionId kOff = 1;
constexpr OptionId kOn = 2;
constexpr OptionId kManualDuplex = 2;
constexpr OptionId kAutomaticDuplex = 3;
constexpr OptionId kBookletLayouts[] = {2, 3};

bool BypassesPrintProcessor(const PRINTER_INFO_2W* printer) {
    // A printer without information counts as one that does not bypass the processor.
    return printer &&
           ((printer->Attributes & PRINTER_ATTRIBUTE_DIRECT) || PortKindOf(printer->pPortName) == PortKind::File);
}

}  // namespace

DWORD MatchHostApplication(const std::wstring& path, DWORD major, DWORD minor) {
    // The part before the last dot is compared without regard to case, so winword.exe finds
    // WINWORD. A name without a dot yields 0.
    const std::wstring file = FileNameOf(path);
    const size_t extension = file.rfind(L'.');
    if (extension == file.npos)
        return 0;
    for (const AppCompatRow& row : kPrograms) {
        if ((row.flags & kRowEnabled) && EqualsNoCase(row.program, file.substr(0, extension)) &&
            row.HoldsFor(major, minor))
            return row.workarounds;
    }
    return 0;
}

EngineStatus CAppCompatHandler::Initialize() {
    // The host program is looked up once and the result kept. The optional tells a result of 0
    // from a lookup not yet made.
    if (!workarounds_)
        workarounds_ = MatchHostApplication(HostProgramPath());
    if (!services_ || !PublishWorkarounds())
        return kSuccess;
    const auto printer = services_->PrinterInfo2();
    // An unknown printer is treated like a remote one.
    if (!printer || !IsLocalQueue(*printer))
        RestrictRemoteQueue();
    // QUARKXPRESS has bit 0x20 and loses the layout features on every printer. WINWORD, with
    // 0x9C000200, does not have it and loses them only when the printer bypasses the print
    // processor.
    const bool hidesLayout = (*workarounds_ & kNoLayoutFeatures) || BypassesPrintProcessor(printer.get());
    services_->SetCurrentOption(Feature::AppCompat, Feature::LayoutHidden, hidesLayout ? kOn : kOff);
    if (hidesLayout)
        HideLayoutFeatures();
    return kSuccess;
}

bool CAppCompatHandler::PublishWorkarounds() {
    OptionInfo record = {};
    if (services_->GetOptionInfo(Feature::AppCompat, kWorkaroundsOption, record) != kSuccess)
        return false;
    // The bits travel in the record's index field. The cast keeps the pattern, though a value such
    // as 0x80008000 turns negative. The other fields go back as they were read.
    record.OptionIndex = static_cast<LONG>(*workarounds_);
    services_->SetOptionInfo(Feature::AppCompat, Feature::AppCompat, kWorkaroundsOption, record);
    return true;
}

// The preview and the instructions for turning the paper would appear on the server.
void CAppCompatHandler::RestrictRemoteQueue() {
    Hide(Feature::PrintPreview, Feature::PrintPreview);
    services_->RemoveOption(Feature::Duplex, Feature::Duplex, kManualDuplex);
    // With automatic duplex present, the loss of the manual kind is enough. Otherwise duplex is
    // switched off, and the two booklet layouts are removed before booklet printing is switched
    // off too.
    if (services_->HasOption(Feature::Duplex, kAutomaticDuplex))
        return;
    services_->SetCurrentOption(Feature::Duplex, Feature::Duplex, kOff);
    for (const OptionId layout : kBookletLayouts)
        services_->RemoveOption(Feature::BookletPrintingChoice, Feature::BookletPrintingChoice, layout);
    services_->SetCurrentOption(Feature::BookletPrintingChoice, Feature::BookletPrintingChoice, kOff);
}

void CAppCompatHandler::HideLayoutFeatures() {
    // Manual duplex is removed as an option here too, besides the hiding of the whole Duplex
    // feature below.
    services_->RemoveOption(Feature::Duplex, Feature::Duplex, kManualDuplex);
    for (const auto& [owner, feature] : kLayoutFeatures)
        Hide(owner, feature);
}

void CAppCompatHandler::Hide(HandlerKey owner, FeatureId feature) {
    // The feature is both taken out of view and disabled, under the same owner.
    services_->SetFeatureState(owner, feature, WidgetState::Removed);
    services_->SetFeatureEnabled(owner, feature, 0);
}
