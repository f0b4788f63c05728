/*
 * Answers programs and other features about the papers of a product: their numbers, names and
 * sizes for DeviceCapabilities, their DEVMODE values, and their entries in print tickets and
 * capabilities. The data comes from one table, which Papers() reads through the query given to
 * Attach and then keeps. ListPapers turns it into names and sizes for DeviceCapabilities and the
 * capabilities document, while SizedPapers serves the search by size. Both are virtual, as are
 * SizeOf and AddedMedia, so a derived class that extends them has its own papers in the same
 * answers. Attach has to come first, since without a query there are no papers.
 */
#include "uiplugin/features/paper/paper_size_handler.h"

#include <algorithm>
#include <cstdlib>
#include <ranges>

#include "common/system_info.h"
#include "common/text.h"
#include "uiplugin/engine/record_access.h"
#include "uiplugin/features/capability_answer.h"

namespace {

// DC_PAPERNAMES lays out the names in slots of 64 characters, one per paper.
constexpr size_t kPaperNameSize = 64;

// This program matches papers by their untranslated names.
bool HostWantsOptionNames() {
    char name[MAX_PATH] = {};
    DWORD length = 0;
    // A host name that cannot be read counts as another program, which gets the display texts.
    return GetHostExeName(name, MAX_PATH, &length) == kSuccess && CompareNarrowNoCase(name, "printarea.exe") == 0;
}

// One tenth of a millimetre is 100 micrometres: Letter, 2159 x 2794 in the table, becomes 215900 x
// 279400.
PaperDimensions ToMicrometres(const PaperDimensions& tenths) {
    return {tenths.width * kMicrometresPerTenth, tenths.height * kMicrometresPerTenth};
}

}  // namespace

EngineStatus CPaperSizeHandler::Attach(IEngineServices* services, HandlerKey classId, IProductDbQuery* query) {
    query_ = query;
    // The table came from the earlier query, so it is dropped and read anew at the next use.
    papers_.reset();
    return CFeatureHandler::Attach(services, classId, query);
}

std::span<const Paper> CPaperSizeHandler::Papers() {
    // As long as papers_ has no value, each call tries the query again. Once it has one, even an
    // empty table, the query is left alone until the next Attach. The span points into papers_, so
    // it must not be kept beyond that.
    if (!papers_ && query_)
        papers_ = QueryPapers(*query_);
    return papers_ ? std::span<const Paper>(*papers_) : std::span<const Paper>();
}

const Paper* CPaperSizeHandler::FindPaper(PaperId id) {
    const auto papers = Papers();
    const auto found = std::ranges::find(papers, id, &Paper::id);
    return found != papers.end() ? &*found : nullptr;
}

std::optional<PaperDimensions> CPaperSizeHandler::SizeOf(PaperId id) {
    const Paper* paper = FindPaper(id);
    return paper ? std::optional(ToMicrometres(paper->size)) : std::nullopt;
}

std::optional<std::vector<CPaperSizeHandler::ListedPaper>> CPaperSizeHandler::ListPapers() {
    // This call fills papers_, so it has to precede the test. The test tells a table that could
    // not be read (nothing) from one without papers (an empty list).
    const auto papers = Papers();
    if (!papers_ || !services_)
        return std::nullopt;
    const bool usesOptionNames = HostWantsOptionNames();
    const auto options = CollectOptions(Feature::PaperSize);
    std::vector<ListedPaper> listed;
    for (const Paper& paper : papers) {
        std::wstring name;
        std::wstring keyword;
        // A paper whose option is not among the collected ones stays in the list with an empty
        // name and keyword. The numbers, sizes and names that DeviceCapabilities returns thus keep
        // the same count and order.
        if (const auto option = std::ranges::find(options, paper.option, &SchemaOption::id); option != options.end()) {
            OptionInfo record;
            const bool isRenamed =
                usesOptionNames && services_->GetOptionInfo(Feature::PaperSize, paper.option, record) == kSuccess;
            // Cut to 63 characters, which leaves room for the terminator in a slot of 64.
            name = (isRenamed ? FieldText(record.OptionName) : option->text).substr(0, kPaperNameSize - 1);
            // The option that opens the editor is no size of its own. Without a keyword it is left
            // out of the capabilities.
            if (!OpensEditor(Feature::PaperSize, paper.option))
                keyword = option->keyword;
        }
        const auto [width, height] = ToMicrometres(paper.size);
        listed.push_back({paper.option, paper.reported, name, {width, height, keyword}, name});
    }
    return listed;
}

std::optional<MediaSizeRecord> CPaperSizeHandler::CurrentMedia() {
    const auto papers = Papers();
    if (!papers_ || !services_)
        return std::nullopt;
    const OptionId current = CurrentPaper();
    const auto paper = std::ranges::find(papers, current, &Paper::option);
    // An option outside the table may be one that a derived class has added to the list.
    if (paper == papers.end())
        return AddedMedia(current);
    const auto [width, height] = ToMicrometres(paper->size);
    return MediaSizeRecord{width, height,
                           OpensEditor(Feature::PaperSize, current) ? L"" : OptionKeyword(Feature::PaperSize, current)};
}

OptionId CPaperSizeHandler::DefaultPaper() const {
    OptionId option = 0;
    services_->GetDefaultOption(Feature::PaperSize, option);
    return option;
}

OptionId CPaperSizeHandler::PreviousOrDefaultPaper() const {
    OptionId option = 0;
    return services_->GetPreviousOption(Feature::PaperSize, option) == kSuccess ? option : DefaultPaper();
}

void CPaperSizeHandler::RememberPreviousPaper() {
    const OptionId previous = PreviousOrDefaultPaper();
    // Removed first, so that a paper is in the list once and moves to the front: 5, 1 becomes 1, 5
    // when 1 is remembered again.
    previousPapers_.remove(previous);
    previousPapers_.push_front(previous);
}

EngineStatus CPaperSizeHandler::SelectPaper(OptionId option, OptionState state) {
    // A hidden paper is made available before it becomes current. The status returned is that of
    // the choice alone.
    services_->SetOptionState(classId_, Feature::PaperSize, option, OptionState::Available);
    return services_->SetCurrentOption(classId_, Feature::PaperSize, option, state);
}

EngineStatus CPaperSizeHandler::Initialize() {
    // The store answers the default in place of a paper that no longer exists.
    const OptionId current = services_ ? CurrentPaper() : 0;
    if (current == 0)
        return kFailure;
    // Comes before SelectPaper, so that the previous option is read before this method sets the
    // current one.
    RememberPreviousPaper();
    return StatusOf(SelectPaper(current) == kSuccess);
}

// Goes in two steps: the base class turns the option into the paper's id, and the table turns the
// id into the number that programs know. If either step fails, value stays as it was.
EngineStatus CPaperSizeHandler::OptionToDevmodeValue(FeatureId, OptionId option, LONG& value) {
    PaperId id = 0;
    if (const EngineStatus status = CFeatureHandler::OptionToDevmodeValue(Feature::PaperSize, option, id);
        status != kSuccess)
        return status;
    const Paper* paper = FindPaper(id);
    if (paper)
        value = paper->reported;
    return StatusOf(paper);
}

EngineStatus CPaperSizeHandler::DevmodeValueToOption(FeatureId, LONG value, OptionId& option) {
    const auto papers = Papers();
    // The way back, from the reported number through the id to the option. Where several papers
    // report one number, the first in the table is taken. With no match, option stays as it was.
    const auto found = std::ranges::find(papers, value, &Paper::reported);
    return found != papers.end() ? CFeatureHandler::DevmodeValueToOption(Feature::PaperSize, found->id, option)
                                 : kNothingQueued;
}

HRESULT CPaperSizeHandler::DeviceCapabilities(HANDLE, wchar_t*, WORD capability, void* output, DEVMODEW*, void*, DWORD,
                                              DWORD* result, bool& handled) {
    if (!result || (capability != DC_PAPERS && capability != DC_PAPERSIZE && capability != DC_PAPERNAMES))
        return E_FAIL;
    const auto papers = ListPapers();
    if (!papers)
        return E_FAIL;
    *result = static_cast<DWORD>(papers->size());
    // Without an output buffer the caller asks just for the count, and zero is a valid answer.
    // With a buffer, an empty list is a failure.
    if (output && papers->empty())
        return E_FAIL;
    for (size_t slot = 0; output && slot < papers->size(); ++slot) {
        const ListedPaper& paper = (*papers)[slot];
        if (capability == DC_PAPERS) {
            static_cast<WORD*>(output)[slot] = static_cast<WORD>(paper.reported);
        } else if (capability == DC_PAPERSIZE) {
            // Back to tenths of a millimetre, the unit of DC_PAPERSIZE.
            static_cast<POINT*>(output)[slot] = {paper.media.width / kMicrometresPerTenth,
                                                 paper.media.height / kMicrometresPerTenth};
        } else {
            // The slot with index 2 starts at character 128. It is cleared as a whole, so nothing
            // that the caller had in the buffer remains behind a short name.
            const std::span name(static_cast<wchar_t*>(output) + slot * kPaperNameSize, kPaperNameSize);
            std::ranges::fill(name, L'\0');
            CopyText(name, paper.name);
        }
    }
    handled = true;
    return kCapabilityAnswered;
}

void CPaperSizeHandler::SelectByKeyword(const std::wstring& name) {
    const std::wstring keyword = WithoutPrefix(name);
    // An empty keyword, or one that no option has, leaves the current paper as it is.
    if (const auto option =
            keyword.empty() ? std::nullopt : FindOptionByKeyword(Feature::PaperSize, keyword, OpensEditor))
        services_->SetCurrentOption(classId_, Feature::PaperSize, *option);
}

HRESULT CPaperSizeHandler::ReadPrintTicket(const CPrintTicket& ticket) {
    return GuardedSchema([&] {
        if (!services_)
            return E_FAIL;
        // A ticket without the feature asks for the paper that the record starts with.
        MediaSizeRecord record;
        ReadPageMediaSize(ticket, record);
        // Just the name selects the paper; the width and height of the ticket are not used here.
        SelectByKeyword(record.name);
        return S_OK;
    });
}

HRESULT CPaperSizeHandler::WritePrintTicket(CPrintTicket& ticket) {
    return GuardedSchema([&] {
        if (!services_ || CurrentPaper() == 0)
            return E_FAIL;
        const auto current = CurrentMedia();
        // A paper without a keyword, or one that is not found, leaves the ticket unchanged, and
        // that still counts as success.
        return current && !current->name.empty() ? WritePageMediaSize(ticket, *current) : S_OK;
    });
}

HRESULT CPaperSizeHandler::WritePrintCapabilities(IXMLDOMDocument2*, IXMLDOMDocument2* capabilities) {
    return GuardedSchema([&] {
        CPrintCapabilities document(capabilities);
        const std::wstring keyword = FeatureKeyword(Feature::PaperSize);
        const auto papers = ListPapers();
        if (keyword.empty() || !papers || papers->empty())
            return E_FAIL;
        // The universal driver's own list gives way to ours.
        XmlNode feature;
        // The feature must be there already, else nothing is written. The new one is filled first,
        // so a failure up to then leaves the old list in place. The old one is removed before the
        // new one is appended, because both go by the same keyword.
        HRESULT result = document.FindFeature(keyword);
        if (SUCCEEDED(result))
            result = document.AddFeature(keyword, keyword, feature);
        for (const ListedPaper& paper : *papers) {
            // After the first failure the remaining papers are passed over, and that result is
            // returned.
            if (SUCCEEDED(result) && !paper.media.name.empty())
                result = AppendMediaSizeOption(document, feature, paper.media, paper.displayName);
        }
        if (SUCCEEDED(result))
            result = document.RemoveFeature(keyword);
        return FAILED(result) ? result : document.AppendToRoot(feature);
    });
}

// The unit is 100 for tenths of a millimetre and 1 for micrometres. The division drops the rest:
// 100050 micrometres become 1000 tenths. The caller's pointer must be to a PaperDimensions, which
// is written only on success.
EngineStatus CPaperSizeHandler::AnswerSize(PaperId id, LONG micrometresPerUnit, void* size) {
    const auto found = SizeOf(id);
    if (!found || !size)
        return kFailure;
    *static_cast<PaperDimensions*>(size) = {found->width / micrometresPerUnit, found->height / micrometresPerUnit};
    return kSuccess;
}

std::vector<CPaperSizeHandler::SizedPaper> CPaperSizeHandler::SizedPapers() {
    std::vector<SizedPaper> papers;
    for (const Paper& paper : Papers())
        papers.push_back({paper.id, paper.option, ToMicrometres(paper.size), paper.borderless});
    return papers;
}

// Of several papers of one size, the first that has borders or not as asked, else the first.
EngineStatus CPaperSizeHandler::FindPaperOfSize(const PaperOfSize& wanted, OptionId& option) {
    // Sizes match within 100 micrometres, inclusive: 215900 matches 216000 but not 216001. The
    // wide type keeps the difference of two LONG values from overflowing.
    const auto isNear = [](LONGLONG first, LONGLONG second) {
        return std::abs(first - second) <= kMicrometresPerTenth;
    };
    std::optional<SizedPaper> found;
    for (const SizedPaper& paper : SizedPapers()) {
        if (!isNear(paper.size.width, wanted.size.width) || !isNear(paper.size.height, wanted.size.height))
            continue;
        // If a borderless paper is wanted and the matches are bordered A, then borderless B and C,
        // A is taken, B replaces it, and C no longer can, as B is of the wanted kind.
        if (!found || (paper.borderless == wanted.borderless && found->borderless != wanted.borderless))
            found = paper;
    }
    if (found)
        option = found->option;
    return StatusOf(found.has_value());
}

EngineStatus CPaperSizeHandler::AnswerBorderless(PaperId id, bool& borderless) {
    const auto papers = SizedPapers();
    // Searches the virtual list, so papers that a derived class adds are found as well.
    const auto paper = std::ranges::find(papers, id, &SizedPaper::id);
    if (paper != papers.end())
        borderless = paper->borderless;
    return StatusOf(paper != papers.end());
}

EngineStatus CPaperSizeHandler::OnNotify(FeatureId, Notification code, void* data, void* reply) {
    // Each notification answered here needs both pointers, and their types must be those listed
    // for its code, as the casts below check nothing.
    if (!data || !reply)
        return kFailure;
    switch (code) {
    case Notification::GetPaperSize: return AnswerSize(*static_cast<const PaperId*>(data), kMicrometresPerTenth, reply);
    case Notification::FindPaperOfSize:
        return FindPaperOfSize(*static_cast<const PaperOfSize*>(data), *static_cast<OptionId*>(reply));
    case Notification::IsBorderlessPaper:
        return AnswerBorderless(*static_cast<const PaperId*>(data), *static_cast<bool*>(reply));
    default: return kFailure;
    }
}
