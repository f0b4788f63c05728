#include "uiplugin/features/media/added_media_handler.h"

#include <algorithm>
#include <cstdlib>

#include "common/printer_access.h"
#include "common/registry.h"
#include "common/text.h"
#include "uiplugin/features/product_rows.h"

namespace {

constexpr wchar_t kUtilityKey[] = L"SOFTWARE\\Korvane\\AddNewPaper";
constexpr DWORD kLongestKeyName = 255;

constexpr OptionId kStartUtility = 78;
constexpr OptionId kFirstAddedPaper = 550;
// Of Feature::MediaAddition.
constexpr OptionId kAdditionAllowed = 1;
constexpr size_t kMostRecentMedia = 3;

constexpr DWORD kStartUtilityText = 5634;
constexpr DWORD kAddedPapersText = 5418;

constexpr OptionId kAddedPapersHeading = 999;
constexpr DWORD kAddedPapersGroup = 100;
constexpr TreeViewOption kHeadingRow{.SupportOption = 2, .StringId = kAddedPapersText, .LevelId = 2};
constexpr TreeViewOption kPaperRow{.SupportOption = 1, .LevelId = 3};

}  // namespace

EngineStatus CAddedMediaHandler::Attach(IEngineServices* services, HandlerKey classId, IProductDbQuery* query) {
    CMediaTypeHandler::Attach(services, classId, query);
    if (query)
        query_ = query;
    if (services_) {
        printerName_ = services_->PrinterName();
        if (!std::exchange(papersLoaded_, true))
            ReadAddedPapers();
    }
    return kSuccess;
}

void CAddedMediaHandler::ReadAddedPapers() {
    const UniqueKey list = OpenKey(HKEY_CURRENT_USER, kUtilityKey + (L'\\' + printerName_) + L"\\MediaList",
                                   KEY_ENUMERATE_SUB_KEYS | KEY_QUERY_VALUE);
    wchar_t name[kLongestKeyName + 1];
    for (DWORD index = 0; list && RegEnumKeyW(list.get(), index, name, std::size(name)) == ERROR_SUCCESS; ++index) {
        const UniqueKey paper = OpenKey(list.get(), name, KEY_QUERY_VALUE);
        if (!paper)
            return;
        addedPapers_[kFirstAddedPaper + index] = {ReadTextValue(paper.get(), L"Name").value_or(L""),
                                                  ReadTextValue(paper.get(), L"Category").value_or(L"")};
    }
}

EngineStatus CAddedMediaHandler::OnFeaturesLoaded() {
    if (services_ && !addedPapers_.empty())
        AddPaperOptions();
    return kSuccess;
}

// Each load starts the feature afresh, so the heading is added again too.
void CAddedMediaHandler::AddPaperOptions() {
    // Where there is a tree, a paper joins the short list once it has been chosen there.
    const OptionState state = IsSupported(Option::UserDefined) ? OptionState::Unavailable : OptionState{};
    AddTreeRow(kAddedPapersHeading, LoadText(kAddedPapersText), kHeadingRow);
    for (const auto& [option, paper] : addedPapers_) {
        AddMediaOption(option, 0, paper.name, state);
        AddTreeRow(option, paper.name, kPaperRow);
    }
}

void CAddedMediaHandler::AddMediaOption(OptionId option, DWORD stringId, std::wstring_view text, OptionState state) {
    OptionInfo record{};
    record.OptionIndex = option;
    record.FeatureId = Feature::MediaType;
    record.StringId = stringId;
    record.State = record.LoadedState = state;
    CopyText(record.DisplayText, text);
    services_->AddOption(classId_, Feature::MediaType, option, record);
}

void CAddedMediaHandler::AddTreeRow(OptionId option, std::wstring_view text, TreeViewOption row) {
    row.FeatureId = Feature::MediaType;
    row.OptionId = row.OptionIndex = option;
    row.GroupId = kAddedPapersGroup;
    CopyText(row.DisplayText, text);
    CopyText(row.OptionName, text);
    services_->SetTreeViewOption(classId_, Feature::MediaType, option, row);
}

EngineStatus CAddedMediaHandler::Initialize() {
    if (services_ && services_->CurrentOptionOr(Feature::MediaAddition, 0) == kAdditionAllowed)
        OfferUtility();
    return kSuccess;
}

void CAddedMediaHandler::OfferUtility() {
    const UniqueKey key = OpenKey(HKEY_LOCAL_MACHINE, kUtilityKey, KEY_QUERY_VALUE);
    const auto path = key ? ReadTextValue(key.get(), L"Path") : std::nullopt;
    if (!path || !CPrinterAccess(printerName_.c_str()).IsLocalQueue())
        return;
    utilityCommandLine_ = *path;
    AddMediaOption(kStartUtility, kStartUtilityText, LoadText(kStartUtilityText), OptionState::Available);
}

EngineStatus CAddedMediaHandler::OnControlCommand(FeatureId feature) {
    if (!services_)
        return kSuccess;
    if (feature == Feature::MediaType && services_->CurrentOptionOr(feature, 0) == kStartUtility)
        StartUtility();
    const EngineStatus status = CMediaTypeHandler::OnControlCommand(feature);
    // A choice in the tree brings no command for the media type itself.
    if (feature == Feature::MediaType || feature == Feature::MediaTreeAccept)
        FindBaseMediaOption(services_->CurrentOptionOr(Feature::MediaType, 0));
    return status;
}

void CAddedMediaHandler::StartUtility() {
    services_->SetCurrentOption(classId_, Feature::MediaType, PreviousMedia(), OptionState::Available, 0,
                                /*clearRequested*/ false, /*noSelfCheck*/ true);
    CPrinterAccess::LaunchProgram(utilityCommandLine_.c_str());
}

void CAddedMediaHandler::FindBaseMediaOption(OptionId option) {
    const auto paper = addedPapers_.find(option);
    if (paper == addedPapers_.end())
        return;
    const std::string sql = "SELECT OptionID FROM FDT4307 WHERE BaseMediaName=" +
                            CDatabaseSource::Literal(Narrow(paper->second.category, CP_UTF8));
    ForEachValue(query_, sql, [&](const char* value) {
        services_->SetCurrentOption(classId_, Feature::BaseMedia, std::atol(value));
    });
}

EngineStatus CAddedMediaHandler::OnStoreChange(FeatureId feature, ChangeKind kind) {
    if (!services_ || feature != Feature::MediaType || kind != ChangeKind::CurrentOption ||
        !IsSupported(Option::UserDefined))
        return kSuccess;
    const OptionId option = services_->CurrentOptionOr(feature, Option::UserDefined);
    if (option == Option::UserDefined || option == kStartUtility || option == DefaultMedia() ||
        std::ranges::count(recentMedia_, option) > 0)
        return kSuccess;
    recentMedia_.push_front(option);
    if (recentMedia_.size() > kMostRecentMedia) {
        const OptionId oldest = recentMedia_.back();
        recentMedia_.pop_back();
        if (IsSupported(oldest))
            services_->SetOptionState(classId_, feature, oldest, OptionState::Unavailable);
    }
    return kSuccess;
}

bool CAddedMediaHandler::IsSupported(OptionId option) const {
    bool supported = false;
    services_->GetOptionSupport(Feature::MediaType, option, supported);
    return supported;
}

std::wstring CAddedMediaHandler::LoadText(DWORD id) {
    wchar_t text[kOptionTextSize] = {};
    LoadDisplayString(id, text);
    return text;
}
