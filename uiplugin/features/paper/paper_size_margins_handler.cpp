/*
 * Adds the user's forms to the product's papers and keeps the options for size, margins and
 * overspray in step with the current form. OnFeaturesLoaded fills forms_ from the store and sets
 * the id counters, so it has to run before ids are allocated. After that, notifications and
 * SyncCustomForms change forms_ through AddForm and RemoveForm, which update the option and the
 * tree row with it and inform TargetSizeChoice. The overrides of ListPapers, SizedPapers, SizeOf
 * and AddedMedia read forms_, and through them the forms reach the answers of the base class. The
 * rest handles the choice of a paper, the way back from the editor, and the short list.
 */
#include "uiplugin/features/paper/paper_size_margins_handler.h"

#include <algorithm>
#include <ranges>

#include "common/guarded.h"
#include "common/printer_access.h"
#include "common/spooler.h"
#include "common/text.h"
#include "uiplugin/engine/record_access.h"
#include "uiplugin/features/paper/decimal_text.h"
#include "uiplugin/features/paper/form_store.h"
#include "uiplugin/features/paper/option_text.h"

namespace {

// Put before a form's name to make its keyword: the form Card is QK_Card in tickets and
// capabilities.
constexpr wchar_t kFormKeywordPrefix[] = L"QK_";
constexpr size_t kMostRecentPapers = 3;

constexpr OptionId kOff = 1;
constexpr OptionId kOn = 2;
constexpr OptionId kPortrait = 1;
// The option whose text is a measure of the current form.
constexpr OptionId kMeasureOption = 1;
constexpr int kMeasureDecimals = 6;

// The forms' branch of the paper tree.
constexpr OptionId kFormsHeading = 999;
constexpr DWORD kFormsHeadingText = 6918;
constexpr DWORD kFormsGroup = 100;
// What the tree hands on when no paper is selected in it.
constexpr OptionId kNoTreeChoice[] = {kLastDatabasePaper, -1};

TreeViewOption TreeRow(OptionId option, std::wstring_view text) {
    constexpr DWORD kChoiceRow = 1;
    constexpr DWORD kHeadingRow = 2;
    // The heading sits on level 1 and the forms on level 2 of the same group.
    const bool isHeading = option == kFormsHeading;
    TreeViewOption row{.FeatureId = Feature::PaperSize,
                       .OptionId = option,
                       .OptionIndex = option,
                       .SupportOption = isHeading ? kHeadingRow : kChoiceRow,
                       .StringId = isHeading ? kFormsHeadingText : 0,
                       .LevelId = isHeading ? 1u : 2u,
                       .GroupId = kFormsGroup};
    CopyText(row.DisplayText, text);
    CopyText(row.OptionName, text);
    return row;
}

// A private name comes without its prefix, so a colon in it may be the form's own.
bool NamesForm(const std::wstring& optionName, const UserForm& form) {
    const std::wstring plain = WithoutPrefix(optionName);
    // The cut is at the first underscore, so a name with underscores of its own survives:
    // QK_My_Card gives My_Card. The comparison is exact, including case.
    const size_t underscore = plain.find(L'_');
    return optionName == kFormKeywordPrefix + form.name ||
           (underscore != plain.npos && plain.substr(underscore + 1) == form.name);
}

// The id is not compared, as the caller has looked up both forms by the same one.
bool IsSameForm(const UserForm& first, const UserForm& second) {
    return first.name == second.name && first.size.width == second.size.width &&
           first.size.height == second.size.height;
}

}  // namespace

EngineStatus CPaperSizeMarginsHandler::Detach() {
    forms_.clear();
    return kSuccess;
}

bool CPaperSizeMarginsHandler::Offers(OptionId option) const {
    bool supported = false;
    services_->GetOptionSupport(Feature::PaperSize, option, supported);
    return supported;
}

std::optional<UserFormMap> CPaperSizeMarginsHandler::LoadStoredForms() const {
    return CFormStore(*services_, CFormStore::Guid::CreateIfMissing).Load();
}

EngineStatus CPaperSizeMarginsHandler::OnFeaturesLoaded() {
    forms_.clear();
    // The counters restart at their bases, so the first new ids are 1001 and 10001. Each form
    // added below raises its counter to its own id if that is higher.
    lastBorderedId_ = kBorderedFormBase;
    lastBorderlessId_ = kBorderlessFormBase;
    if (const auto stored = services_ ? LoadStoredForms() : std::nullopt) {
        // The oldest first, so that the forms end in the order of the store.
        for (const auto& [id, form] : std::views::reverse(*stored))
            AddUserFormOption(form);
        // One message hands over all forms, which is why the loop adds them with AddUserFormOption
        // and not with AddForm, which would announce the bordered ones singly.
        services_->SendFeatureNotification(Feature::PaperSize, Feature::TargetSizeChoice, Notification::FormsLoaded,
                                           &forms_);
    }
    return kSuccess;
}

// Takes in what another program has saved or deleted since the load.
void CPaperSizeMarginsHandler::SyncCustomForms() {
    const auto stored =
        services_ ? storedForms_.Get(services_->PrinterName(), [&] { return LoadStoredForms(); }) : std::nullopt;
    // A store that cannot be read is not an empty one: the known forms stay instead of being
    // removed.
    if (!stored)
        return;
    // Runs over a copy, because RemoveForm erases from forms_ and would invalidate the iterators
    // of the loop.
    for (const auto& [id, form] : UserFormMap(forms_)) {
        if (!stored->contains(id))
            RemoveForm(id);
    }
    // New forms are put in front one by one, so going backwards leaves them in the order of the
    // store. A known form with another name or size is added again and keeps its place.
    for (const auto& [id, form] : std::views::reverse(*stored)) {
        if (const auto known = forms_.find(id); known == forms_.end() || !IsSameForm(known->second, form))
            AddForm(form);
    }
}

EngineStatus CPaperSizeMarginsHandler::Initialize() {
    // Ids above 1000 belong to the user's forms, as the database papers end at 900.
    if (services_ && CurrentPaper() > kBorderedFormBase) {
        QueryPaperMargins();
        services_->SendFeatureNotification(Feature::PaperSize, Feature::PaperSizeText,
                                           Notification::RefreshPaperSizeText);
    }
    // The status of the base class is dropped, so this succeeds even when there is no current
    // paper.
    CPaperSizeHandler::Initialize();
    return kSuccess;
}

EngineStatus CPaperSizeMarginsHandler::AddUserFormOption(const UserForm& form) {
    // The id has to fit the kind, since later code tells forms from database papers, and
    // borderless forms from others, by the range of the id.
    if (form.name.empty() || !IsFormId(form.id, form.kind))
        return kFailure;
    OptionInfo record{};
    // GetOptionSize reads the paper id from this field, so it must hold the id and not a position
    // in the list.
    record.OptionIndex = form.id;
    record.FeatureId = Feature::PaperSize;
    CopyText(record.DisplayText, form.name);
    // Where there is a tree of all papers, the short list has a form only once it is chosen.
    record.LoadedState = Offers(Option::UserDefined) ? OptionState::Unavailable : OptionState::Available;
    // The form in use is offered even where the short list hides the others.
    record.State = CurrentPaper() == form.id ? OptionState::Available : record.LoadedState;
    // Nothing else has changed yet, so a refused option leaves no tree row and no entry in forms_.
    if (services_->AddOption(classId_, Feature::PaperSize, form.id, record) != kSuccess)
        return kFailure;

    // The heading comes with the first form, so this test must precede Assign. RemoveForm takes
    // the heading away with the last form.
    if (forms_.empty()) {
        wchar_t heading[kOptionTextSize] = {};
        LoadDisplayString(kFormsHeadingText, heading);
        services_->SetTreeViewOption(classId_, Feature::PaperSize, kFormsHeading, TreeRow(kFormsHeading, heading));
    }
    services_->SetTreeViewOption(classId_, Feature::PaperSize, form.id, TreeRow(form.id, form.name));
    forms_.Assign(form);
    // With 1005 as the highest bordered id, the next one allocated is 1006; adding 1003 again
    // changes nothing.
    LastIdOf(form.kind) = std::max(LastIdOf(form.kind), form.id);
    return kSuccess;
}

EngineStatus CPaperSizeMarginsHandler::AddForm(UserForm form) {
    const EngineStatus status = AddUserFormOption(form);
    // Borderless forms are not announced, as TargetSizeChoice expects only bordered ones here.
    if (status == kSuccess && form.kind == FormKind::Bordered)
        services_->SendFeatureNotification(Feature::PaperSize, Feature::TargetSizeChoice, Notification::FormAdded,
                                           &form);
    return status;
}

EngineStatus CPaperSizeMarginsHandler::RemoveForm(PaperId id) {
    if (!forms_.erase(id))
        return kFailure;
    services_->RemoveOption(classId_, Feature::PaperSize, id);
    services_->RemoveTreeViewOption(classId_, Feature::PaperSize, id);
    if (forms_.empty())
        services_->RemoveTreeViewOption(classId_, Feature::PaperSize, kFormsHeading);
    // The form is already erased and its kind with it, so the option in TargetSizeChoice decides
    // whether there is anything to report.
    if (services_->HasOption(Feature::TargetSizeChoice, id))
        services_->SendFeatureNotification(Feature::PaperSize, Feature::TargetSizeChoice, Notification::FormRemoved,
                                           &id);
    // Otherwise the way back from the editor could start with a paper that is gone.
    previousPapers_.remove(id);
    return kSuccess;
}

EngineStatus CPaperSizeMarginsHandler::AllocatePaperId(FormKind kind, PaperId& id) {
    // Another program may have taken the next id meanwhile.
    SyncCustomForms();
    // Tested before the counter moves, so a full range leaves it unchanged. Removing a form does
    // not lower the counter, so its id is not handed out again before the next load.
    if (!IsFormId(LastIdOf(kind) + 1, kind))
        return kFailure;
    id = ++LastIdOf(kind);
    return kSuccess;
}

EngineStatus CPaperSizeMarginsHandler::QueryPaperMargins() {
    const auto form = forms_.find(CurrentPaper());
    // Only a user's form has measures to work out. For a database paper this fails and leaves the
    // measure options as they are.
    if (form == forms_.end() || !query_ || !services_->IsFeatureSupported(Feature::BorderlessPaperSize))
        return kFailure;
    const auto [width, height] = form->second.size;
    // An option other than 1 counts as on, and a feature that cannot be read counts as off.
    const auto isOn = [&](FeatureId feature) { return services_->CurrentOptionOr(feature, kOff) != kOff; };
    const auto margins =
        QueryFormMargins(*query_, {.minimized = isOn(Feature::MarginMode),
                                   .duplex = isOn(Feature::Duplex),
                                   .borderless = isOn(Feature::BorderlessPaperSize),
                                   .orientation = services_->CurrentOptionOr(Feature::Orientation, kPortrait)});
    if (!margins)
        return kFailure;
    // The size goes from micrometres to inches: 215900 becomes 8.5.
    const std::pair<FeatureId, double> measures[] = {
        {Feature::PaperWidth, width / kMicrometresPerInch},
        {Feature::PaperHeight, height / kMicrometresPerInch},
        {Feature::TopMargin, margins->top},
        {Feature::BottomMargin, margins->bottom},
        {Feature::LeftMargin, margins->left},
        {Feature::RightMargin, margins->right},
        {Feature::TopOverspray, margins->topOverspray},
        {Feature::BottomOverspray, margins->bottomOverspray},
        {Feature::LeftOverspray, margins->leftOverspray},
        {Feature::RightOverspray, margins->rightOverspray},
    };
    for (const auto& [feature, inches] : measures) {
        // The text is replaced before its option is made current. The first failure ends the loop,
        // and the measures already written keep their new values.
        if (!ReplaceOptionText(*services_, classId_, feature, kMeasureOption,
                               FormatDecimal(inches, kMeasureDecimals)) ||
            services_->SetCurrentOption(classId_, feature, kMeasureOption) != kSuccess)
            return kFailure;
    }
    return kSuccess;
}

void CPaperSizeMarginsHandler::ApplyFormKind(PaperId id) {
    // Bordered forms and database papers return here and leave the borderless setting alone.
    if (id <= kBorderlessFormBase || !forms_.contains(id))
        return;
    // The value is taken by copy, and the receiver gets a pointer to that copy, which is gone
    // after the call.
    const auto tell = [&](Notification code, auto value) {
        return services_->SendFeatureNotification(Feature::PaperSize, Feature::BorderlessPaperSize, code, &value);
    };
    if (tell(Notification::SetBorderless, kOn) == kFailure)
        return;
    const auto printer = services_->PrinterInfo2();
    // The control is disabled only when the printer's data can be read and jobs do not go directly
    // to the printer. Otherwise its state is not touched.
    if (printer && !(printer->Attributes & PRINTER_ATTRIBUTE_DIRECT))
        tell(Notification::SetBorderlessState, WidgetState::Disabled);
}

// In this order, as the margins depend on whether the print is borderless.
void CPaperSizeMarginsHandler::FollowCurrentForm() {
    ApplyFormKind(CurrentPaper());
    QueryPaperMargins();
}

EngineStatus CPaperSizeMarginsHandler::Commit(FeatureId, const char*, const char*, const char*) {
    // Passes on the status of the measures, so the answer is kFailure too when the current paper
    // is not one of the forms.
    return services_ ? QueryPaperMargins() : kFailure;
}

EngineStatus CPaperSizeMarginsHandler::OptionToDevmodeValue(FeatureId feature, OptionId option, LONG& value) {
    PaperId id = 0;
    // Ids above 900 are themselves the DEVMODE value, so form 1001 is reported as 1001. Lower ids,
    // and options without an id, go to the base class and its table.
    if (CFeatureHandler::OptionToDevmodeValue(Feature::PaperSize, option, id) != kSuccess || id <= kLastDatabasePaper)
        return CPaperSizeHandler::OptionToDevmodeValue(feature, option, value);
    value = id;
    return kSuccess;
}

EngineStatus CPaperSizeMarginsHandler::DevmodeValueToOption(FeatureId feature, LONG value, OptionId& option) {
    // The same boundary in reverse: 9 is looked up in the table as a reported number, while 1001
    // is already an id.
    return value <= kLastDatabasePaper ? CPaperSizeHandler::DevmodeValueToOption(feature, value, option)
                                       : CFeatureHandler::DevmodeValueToOption(Feature::PaperSize, value, option);
}

std::optional<std::vector<CPaperSizeHandler::ListedPaper>> CPaperSizeMarginsHandler::ListPapers() {
    auto papers = CPaperSizeHandler::ListPapers();
    if (!papers)
        return papers;
    for (const auto& [id, form] : forms_) {
        const std::wstring keyword = kFormKeywordPrefix + form.name;
        // The id serves as both option and reported number. DeviceCapabilities shows the plain
        // name, but the capabilities show the keyword as display name.
        papers->push_back({id, id, form.name, {form.size.width, form.size.height, keyword}, keyword});
    }
    return papers;
}

std::optional<MediaSizeRecord> CPaperSizeMarginsHandler::AddedMedia(OptionId option) {
    const auto form = forms_.find(option);
    if (form == forms_.end())
        return std::nullopt;
    // Size and keyword must equal those in ListPapers, so that the ticket names the form as the
    // capabilities do.
    return MediaSizeRecord{form->second.size.width, form->second.size.height, kFormKeywordPrefix + form->second.name};
}

std::optional<PaperDimensions> CPaperSizeMarginsHandler::SizeOf(PaperId id) {
    const auto form = forms_.find(id);
    // The ranges of ids do not overlap, so a form cannot hide a database paper. Its size is in
    // micrometres already.
    return form != forms_.end() ? form->second.size : CPaperSizeHandler::SizeOf(id);
}

std::vector<CPaperSizeHandler::SizedPaper> CPaperSizeMarginsHandler::SizedPapers() {
    auto papers = CPaperSizeHandler::SizedPapers();
    for (const auto& [id, form] : forms_)
        papers.push_back({id, id, form.size, form.kind == FormKind::Borderless});
    return papers;
}

void CPaperSizeMarginsHandler::SelectByKeyword(const std::wstring& name) {
    // Forms are tried before the product's keywords, and of two with the same name the one listed
    // first is taken.
    const auto form = std::ranges::find_if(forms_, [&](const auto& entry) { return NamesForm(name, entry.second); });
    if (form == forms_.end())
        return CPaperSizeHandler::SelectByKeyword(name);
    SelectPaper(form->first, OptionState::Imposed);
    QueryPaperMargins();
}

HRESULT CPaperSizeMarginsHandler::WritePrintTicket(CPrintTicket& ticket) {
    // Synced first, so that a current paper saved by another program since the load can be written
    // by name.
    Guarded([&] { SyncCustomForms(); });
    return CPaperSizeHandler::WritePrintTicket(ticket);
}

HRESULT CPaperSizeMarginsHandler::WritePrintCapabilities(IXMLDOMDocument2* ticket, IXMLDOMDocument2* capabilities) {
    Guarded([&] { SyncCustomForms(); });
    return CPaperSizeHandler::WritePrintCapabilities(ticket, capabilities);
}

EngineStatus CPaperSizeMarginsHandler::AnswerLimits(CustomSizeLimits& limits) {
    const auto found = query_ ? QueryCustomSizeLimits(*query_) : std::nullopt;
    // If the query yields nothing, the caller's values stay as they were.
    limits = found.value_or(limits);
    return StatusOf(found.has_value());
}

EngineStatus CPaperSizeMarginsHandler::RestorePreviousPaper() {
    // The latest paper may no longer be offered, and then the default takes its place. The list
    // itself is not shortened here.
    const bool isThere = !previousPapers_.empty() && Offers(previousPapers_.front());
    const OptionId paper = isThere ? previousPapers_.front() : DefaultPaper();
    if (paper == 0)
        return kFailure;
    const EngineStatus status = SelectPaper(paper, OptionState::Imposed);
    // The editor may have saved this very form with another size.
    FollowCurrentForm();
    return status;
}

EngineStatus CPaperSizeMarginsHandler::OnNotify(FeatureId sender, Notification code, void* data, void* reply) {
    // RestorePreviousPaper is the one notification that carries no data.
    if (!services_ || (!data && code != Notification::RestorePreviousPaper))
        return kFailure;
    switch (code) {
    case Notification::FormAdded: return AddForm(*static_cast<const UserForm*>(data));
    case Notification::FormRemoved: return RemoveForm(*static_cast<const PaperId*>(data));
    case Notification::SelectPaper: {
        const EngineStatus status = SelectPaper(*static_cast<const OptionId*>(data), OptionState::Imposed);
        FollowCurrentForm();
        // Runs after the choice, so it records the previous option as the choice has left it.
        RememberPreviousPaper();
        return status;
    }
    case Notification::GetCustomSizeLimits: return AnswerLimits(*static_cast<CustomSizeLimits*>(data));
    case Notification::RestorePreviousPaper: return RestorePreviousPaper();
    case Notification::GetOptionSize:
        // The pointers change roles in this notification: reply brings the option in, and data
        // receives the size.
        return reply ? AnswerSize(static_cast<const OptionInfo*>(reply)->OptionIndex, kMicrometresPerTenth, data)
                     : kFailure;
    case Notification::AllocatePaperId:
        return reply ? AllocatePaperId(static_cast<const UserForm*>(data)->kind, *static_cast<PaperId*>(reply))
                     : kFailure;
    // A unit of 1 gives the size in micrometres without rounding, unlike GetPaperSize in the base
    // class.
    case Notification::GetExactPaperSize: return AnswerSize(*static_cast<const PaperId*>(data), 1, reply);
    default: return CPaperSizeHandler::OnNotify(sender, code, data, reply);
    }
}

void CPaperSizeMarginsHandler::TakePaperFromTree() {
    DWORD requester = 0;
    services_->IsFeatureUserSet(Feature::PaperTree, requester);
    OptionId paper = services_->CurrentOptionOr(Feature::PaperTree, 0);
    // Without a requester the tree's option was not set by the user, and 0 means that nothing is
    // chosen. In both cases the paper stays.
    if (requester == 0 || paper == 0)
        return;
    if (std::ranges::count(kNoTreeChoice, paper) > 0)
        paper = PreviousOrDefaultPaper();
    OptionState state = OptionState::Available;
    services_->GetOptionState(Feature::PaperSize, paper, state);
    // Takes the id, as the paper is not current yet. OnControlCommand follows the current form
    // once more afterwards.
    ApplyFormKind(paper);
    // A conflict stays marked. Any other state becomes Available, which also brings a hidden form
    // into the short list.
    services_->SetCurrentOption(classId_, Feature::PaperSize, paper,
                                state == OptionState::Conflict ? state : OptionState::Available, kUserRequester);
    // Without a requester, which takes away the mark of the user's choice.
    services_->SetCurrentOption(classId_, Feature::PaperTree, 0);
}

EngineStatus CPaperSizeMarginsHandler::OnControlCommand(FeatureId feature) {
    if (!services_ || CurrentPaper() == 0)
        return kFailure;
    // Stored before the tree is handled, so that both accepting and cancelling leave a paper to
    // return to.
    RememberPreviousPaper();
    if (feature == Feature::PaperTreeAccept)
        TakePaperFromTree();
    else if (feature == Feature::PaperTreeCancel)
        SelectPaper(PreviousOrDefaultPaper());
    FollowCurrentForm();
    return kSuccess;
}

// Beside the tree of all papers, the short list keeps only the last few that were chosen.
EngineStatus CPaperSizeMarginsHandler::OnStoreChange(FeatureId feature, ChangeKind kind) {
    if (!services_ || feature != Feature::PaperSize || kind != ChangeKind::CurrentOption ||
        !Offers(Option::UserDefined))
        return kSuccess;
    const OptionId paper = CurrentPaper();
    // The default and the editor's option take up no place among the recent papers. One that is
    // already there keeps its position and is not moved to the front.
    if (OpensEditor(feature, paper) || paper == DefaultPaper() || std::ranges::count(recentPapers_, paper) > 0)
        return kSuccess;
    recentPapers_.push_front(paper);
    // With C, B, A in the list, choosing D gives D, C, B, and A is hidden.
    if (recentPapers_.size() > kMostRecentPapers) {
        const OptionId oldest = recentPapers_.back();
        recentPapers_.pop_back();
        // A removed form can still be in recentPapers_, so its state is set only while the option
        // is offered.
        if (Offers(oldest))
            services_->SetOptionState(classId_, feature, oldest, OptionState::Unavailable);
    }
    return kSuccess;
}
