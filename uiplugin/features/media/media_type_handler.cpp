#include "uiplugin/features/media/media_type_handler.h"

#include <algorithm>

#include "common/text.h"
#include "uiplugin/features/capability_answer.h"

namespace {

constexpr size_t kMediaNameSize = 64;
// What the tree leaves in Feature::MediaTree beside a media type.
constexpr OptionId kNoChoice = 0;
constexpr OptionId kNothingSelected = -1;
constexpr OptionId kTreeRoot = 900;

}  // namespace

HRESULT CMediaTypeHandler::DeviceCapabilities(HANDLE, wchar_t*, WORD capability, void* output, DEVMODEW*, void*, DWORD,
                                              DWORD* result, bool& handled) {
    if ((capability == DC_MEDIATYPES || capability == DC_MEDIATYPENAMES) && services_ && result) {
        *result = ListMedia(capability, output);
        handled = true;
    }
    return kCapabilityAnswered;
}

// Without an output, only counts them.
DWORD CMediaTypeHandler::ListMedia(WORD capability, void* output) const {
    DWORD count = 0;
    services_->EnumerateOptions(Feature::MediaType, [&](int, OptionId option, LONG, const wchar_t* text) {
        if (!IsMedia(option))
            return kSuccess;
        if (output && capability == DC_MEDIATYPES) {
            static_cast<DWORD*>(output)[count] = option;
        } else if (output) {
            const std::span name(static_cast<wchar_t*>(output) + count * kMediaNameSize, kMediaNameSize);
            std::ranges::fill(name, L'\0');
            CopyText(name, text);
        }
        ++count;
        return kSuccess;
    });
    return count;
}

// The entry that opens the tree of all paper types is no media that a program could ask for.
bool CMediaTypeHandler::IsMedia(OptionId option) const {
    bool userDefined = false;
    services_->IsUserDefinedOption(Feature::MediaType, option, userDefined);
    return !userDefined;
}

OptionId CMediaTypeHandler::DefaultMedia() const {
    OptionId option = 0;
    services_->GetDefaultOption(Feature::MediaType, option);
    return option;
}

OptionId CMediaTypeHandler::PreviousMedia() const {
    OptionId option = 0;
    services_->GetPreviousOption(Feature::MediaType, option);
    return option != 0 ? option : DefaultMedia();
}

EngineStatus CMediaTypeHandler::OnControlCommand(FeatureId feature) {
    if (services_ && feature == Feature::MediaTreeAccept)
        ApplyTreeChoice();
    else if (services_ && feature == Feature::MediaTreeCancel)
        services_->SetCurrentOption(classId_, Feature::MediaType, PreviousMedia());
    return kSuccess;
}

void CMediaTypeHandler::ApplyTreeChoice() {
    DWORD requester = 0;
    services_->IsFeatureUserSet(Feature::MediaTree, requester);
    const OptionId choice = services_->CurrentOptionOr(Feature::MediaTree, kNoChoice);
    if (requester == 0 || choice == kNoChoice)
        return;

    if (OptionId previous = 0;
        services_->GetPreviousOption(Feature::MediaType, previous) == kSuccess && choice == previous) {
        // The media stays what it was, so no rule has to run.
        if (FeatureEntry* entry = nullptr; services_->GetFeatureEntry(Feature::MediaType, entry) == kSuccess)
            entry->info.Current = previous;
        return;
    }

    const bool isMedia = choice != kTreeRoot && choice != kNothingSelected;
    const OptionId option = isMedia ? choice : PreviousMedia();
    OptionState state = OptionState::Available;
    services_->GetOptionState(Feature::MediaType, option, state);
    services_->SetCurrentOption(classId_, Feature::MediaType, option,
                                state == OptionState::Conflict ? state : OptionState::Available,
                                isMedia ? kUserRequester : 0);
    services_->SetCurrentOption(classId_, Feature::MediaTree, kNoChoice);
    if (FeatureEntry* tree = nullptr; services_->GetFeatureEntry(Feature::MediaTree, tree) == kSuccess)
        tree->info.Requester = 0;
}

EngineStatus CMediaTypeHandler::QueryOptionText(FeatureId, const char* data1, const char* data2, const char* data3,
                                                LONG& result) {
    return CFeatureHandler::QueryOptionText(Feature::MediaType, data1, data2, data3, result);
}
