#include "uiplugin/shell/bridge/core_driver_bridge.h"

#include <cstring>
#include <utility>

#include "common/guarded.h"
#include "common/text.h"

namespace {

using Texts = ICoreDriverBridge::Texts;

constexpr BYTE kConflictMark = OPTPF_OVERLAY_WARNING_ICON;
constexpr LONG kNoIndex = -1;

template <typename Work>
EngineStatus GuardedStatus(Work&& work) {
    return Guarded(kBridgeNoMemory, work);
}

// The selection of the copies item is a number, and no index.
bool IsCopies(const OPTITEM& item) {
    return item.DMPubID == DMPUB_COPIES_COLLATE;
}

std::span<OPTPARAM> OptionsOf(const OPTITEM& item) {
    if (!item.pOptType || !item.pOptType->pOptParam)
        return {};
    return {item.pOptType->pOptParam, item.pOptType->Count};
}

LONG CountOf(const OPTITEM& item) {
    return static_cast<LONG>(OptionsOf(item).size());
}

OPTPARAM* OptionAt(const OPTITEM& item, LONG index) {
    return index >= 0 && index < CountOf(item) ? &OptionsOf(item)[index] : nullptr;
}

bool IsMarked(const OPTITEM& item, LONG index) {
    const OPTPARAM* option = IsCopies(item) ? nullptr : OptionAt(item, index);
    return option && (option->Flags & kConflictMark);
}

// Only the ids below 256 are resource ids among items' names; any other, a common-UI string id such as
// 64700 among them, counts as a text.
constexpr ULONG_PTR kResourceIdsEnd = 256;

bool HasTextName(const OPTITEM& item) {
    return reinterpret_cast<ULONG_PTR>(item.pName) >= kResourceIdsEnd;
}

// Null for an option that is named by a resource id.
const wchar_t* TextOf(const OPTPARAM* option) {
    return option && !IS_INTRESOURCE(option->pData) ? option->pData : nullptr;
}

EngineStatus ListTexts(const OPTITEM& item, Texts& texts) {
    texts.clear();
    for (const OPTPARAM& option : OptionsOf(item)) {
        if (const wchar_t* text = TextOf(&option))
            texts.push_back(text);
    }
    return item.pOptType ? kSuccess : kBridgeIncomplete;
}

LONG IndexOfText(const OPTITEM& item, const wchar_t* text) {
    for (LONG index = 0; index < CountOf(item); ++index) {
        if (CompareWide(TextOf(OptionAt(item, index)), text) == 0)
            return index;
    }
    return kNoIndex;
}

// The entry of `to` at the place where `from` has `wanted`.
EngineStatus Translate(std::span<const std::wstring> from, const wchar_t* wanted, const Texts& to,
                       std::wstring& result) {
    if (from.size() != to.size())
        return kBridgeIncomplete;
    for (size_t index = 0; index < from.size(); ++index) {
        if (CompareWideNoCase(from[index].c_str(), wanted) == 0) {
            result = to[index];
            return kSuccess;
        }
    }
    return kBridgeNoOption;
}

template <typename Predicate>
EngineStatus FindFirst(std::span<OPTITEM> items, OPTITEM*& item, Predicate matches) {
    const auto found = std::ranges::find_if(items, matches);
    if (found == items.end())
        return kBridgeNoItem;
    item = &*found;
    return kSuccess;
}

template <typename Predicate>
EngineStatus FindByKeyword(std::span<OPTITEM> items, const wchar_t* text, OPTITEM*& item, Predicate matches) {
    std::string narrow;
    if (!ConvertToNarrow(text, narrow, CP_ACP))
        return kInsufficientBuffer;
    const EngineStatus status = FindFirst(items, item, [&](const OPTITEM& each) {
        const char* keyword = CCoreDriverBridge::KeywordOf(each);
        return keyword && matches(keyword, narrow.c_str());
    });
    return status == kSuccess && !item->pOptType ? kBridgeIncomplete : status;
}

std::wstring ComboEntry(HWND combo, LONG entry) {
    std::wstring text(std::max<LRESULT>(SendMessageW(combo, CB_GETLBTEXTLEN, entry, 0), 0), L'\0');
    if (!text.empty())
        SendMessageW(combo, CB_GETLBTEXT, entry, reinterpret_cast<LPARAM>(text.data()));
    return text.c_str();
}

}  // namespace

const char* CCoreDriverBridge::KeywordOf(const OPTITEM& item) {
    return item.UserData ? reinterpret_cast<const USERDATA*>(item.UserData)->pKeyWordName : nullptr;
}

template <typename Action>
EngineStatus CCoreDriverBridge::WithItem(Text keyword, Action action) {
    OPTITEM* item = nullptr;
    const EngineStatus status = FindItem(keyword, item);
    return status == kSuccess ? GuardedStatus([&] { return action(*item); }) : status;
}

template <typename Action>
EngineStatus CCoreDriverBridge::WithItemById(BYTE id, LONG ordinal, Action action) {
    OPTITEM* item = nullptr;
    const EngineStatus status = FindItemById(id, ordinal, item);
    return status == kSuccess ? GuardedStatus([&] { return action(*item); }) : status;
}

EngineStatus CCoreDriverBridge::FindItem(Text keyword, OPTITEM*& item) {
    item = nullptr;
    const auto isSame = [](const char* own, const char* wanted) { return CompareNarrowNoCase(own, wanted) == 0; };
    return HasItems() ? FindByKeyword(Items(), keyword, item, isSame) : kBridgeIncomplete;
}

EngineStatus CCoreDriverBridge::FindItemContaining(Text part, OPTITEM*& item) {
    const auto contains = [](const char* own, const char* wanted) { return std::strstr(own, wanted); };
    return HasItems() ? FindByKeyword(Items(), part, item, contains) : kBridgeIncomplete;
}

EngineStatus CCoreDriverBridge::FindItemById(BYTE id, LONG ordinal, OPTITEM*& item) {
    const auto matches = [&](const OPTITEM& each) {
        return each.DMPubID == id && (id != DMPUB_NONE || ordinal-- == 0);
    };
    return HasItems() ? FindFirst(Items(), item, matches) : kBridgeIncomplete;
}

EngineStatus CCoreDriverBridge::FindPluginItemById(BYTE id, OPTITEM*& item) {
    if (!parameters_ || !parameters_->pOEMOptItems)
        return kBridgeIncomplete;
    return FindFirst(PluginItems(), item, [&](const OPTITEM& each) { return each.DMPubID == id; });
}

EngineStatus CCoreDriverBridge::Report(OPTITEM& item, LONG previous, DWORD mode) {
    parameters_->poemuiobj->pOemUIProcs->DrvUpdateUISetting(parameters_->poemuiobj, &item, previous, mode);
    return kSuccess;
}

EngineStatus CCoreDriverBridge::SetFlag(OPTITEM& item, DWORD flag, EngineStatus whenSet, DWORD mode) {
    if (!CanCallDriver())
        return kBridgeIncomplete;
    if (item.Flags & flag)
        return whenSet;
    item.Flags |= flag;
    return Report(item, item.Sel, mode);
}

EngineStatus CCoreDriverBridge::HideItem(Text keyword, DWORD mode) {
    return WithItem(keyword, [&](OPTITEM& item) { return SetFlag(item, OPTIF_HIDE, kBridgeAlreadyHidden, mode); });
}

EngineStatus CCoreDriverBridge::HideItemById(BYTE id, LONG ordinal) {
    return WithItemById(
        id, ordinal, [&](OPTITEM& item) { return SetFlag(item, OPTIF_HIDE, kBridgeAlreadyHidden, OEMCUIP_DOCPROP); });
}

EngineStatus CCoreDriverBridge::HideItemsContaining(Text part, DWORD mode) {
    std::string narrow;
    if (!HasItems() || !CanCallDriver())
        return kBridgeIncomplete;
    if (!ConvertToNarrow(part, narrow, CP_ACP))
        return kInsufficientBuffer;
    EngineStatus status = kSuccess;
    for (OPTITEM& item : Items()) {
        if (KeywordOf(item) && std::strstr(KeywordOf(item), narrow.c_str()) &&
            SetFlag(item, OPTIF_HIDE, kBridgeAlreadyHidden, mode) != kSuccess)
            status = kBridgeAlreadyHidden;
    }
    return status;
}

EngineStatus CCoreDriverBridge::DisableItem(Text keyword, DWORD mode) {
    return WithItem(keyword,
                    [&](OPTITEM& item) { return SetFlag(item, OPTIF_DISABLED, kBridgeAlreadyDisabled, mode); });
}

EngineStatus CCoreDriverBridge::DisableItemById(BYTE id, LONG ordinal) {
    return WithItemById(id, ordinal, [&](OPTITEM& item) {
        return SetFlag(item, OPTIF_DISABLED, kBridgeAlreadyDisabled, OEMCUIP_DOCPROP);
    });
}

EngineStatus CCoreDriverBridge::EnableItem(Text keyword, DWORD mode) {
    return WithItem(keyword, [&](OPTITEM& item) {
        if (!CanCallDriver())
            return kBridgeIncomplete;
        if (!(item.Flags & OPTIF_DISABLED))
            return kBridgeNotDisabled;
        item.Flags &= ~OPTIF_DISABLED;
        return Report(item, item.Sel, mode);
    });
}

EngineStatus CCoreDriverBridge::HideOptionOf(OPTITEM& item, LONG index, DWORD mode) {
    OPTPARAM* option = OptionAt(item, index);
    if (!option || !CanCallDriver())
        return kBridgeIncomplete;
    if (option->Flags & (OPTPF_HIDE | kConflictMark))
        return kBridgeAlreadyHidden;
    option->Flags |= OPTPF_HIDE;
    return Report(item, item.Sel, mode);
}

EngineStatus CCoreDriverBridge::HideOption(Text keyword, LONG index, DWORD mode) {
    return WithItem(keyword, [&](OPTITEM& item) { return HideOptionOf(item, index, mode); });
}

EngineStatus CCoreDriverBridge::HideOptionById(BYTE id, LONG ordinal, LONG index) {
    return WithItemById(id, ordinal, [&](OPTITEM& item) { return HideOptionOf(item, index, OEMCUIP_DOCPROP); });
}

EngineStatus CCoreDriverBridge::GetOptionCount(Text keyword, LONG& count) {
    return WithItem(keyword, [&](OPTITEM& item) {
        count = item.pOptType->Count;
        return kSuccess;
    });
}

EngineStatus CCoreDriverBridge::GetOptionCountById(BYTE id, LONG ordinal, LONG& count) {
    return WithItemById(id, ordinal, [&](OPTITEM& item) {
        if (!item.pOptType)
            return kBridgeIncomplete;
        count = item.pOptType->Count;
        return kSuccess;
    });
}

EngineStatus CCoreDriverBridge::GetOptionTexts(Text keyword, Texts& texts) {
    return WithItem(keyword, [&](OPTITEM& item) { return ListTexts(item, texts); });
}

EngineStatus CCoreDriverBridge::GetOptionTextsById(BYTE id, LONG ordinal, Texts& texts) {
    return WithItemById(id, ordinal, [&](OPTITEM& item) { return ListTexts(item, texts); });
}

EngineStatus CCoreDriverBridge::GetCurrentOptionTextById(BYTE id, std::wstring& text) {
    if (id == DMPUB_NONE)
        return kBridgeNoItem;
    return WithItemById(id, 0, [&](OPTITEM& item) {
        const wchar_t* current = TextOf(OptionAt(item, item.Sel));
        if (current)
            text = current;
        return current ? kSuccess : kBridgeNoOption;
    });
}

EngineStatus CCoreDriverBridge::GetCurrentOptionKeyword(Text keyword, std::wstring& option) {
    return GuardedStatus([&] {
        std::string feature;
        if (!CanCallDriver())
            return kBridgeIncomplete;
        if (!ConvertToNarrow(keyword, feature, CP_ACP))
            return kInsufficientBuffer;
        OEMUIOBJ* driver = parameters_->poemuiobj;
        DWORD needed = 0;
        DWORD optionCount = 0;
        driver->pOemUIProcs->DrvGetDriverSetting(driver, feature.c_str(), nullptr, 0, &needed, &optionCount);
        std::string setting(needed, '\0');
        driver->pOemUIProcs->DrvGetDriverSetting(driver, feature.c_str(), setting.data(), needed, &needed,
                                                 &optionCount);
        if (setting[0] == 0)
            return kBridgeNoItem;
        return ConvertToWide(option, setting.c_str(), CP_ACP) ? kSuccess : kInsufficientBuffer;
    });
}

// The core driver refuses an option that it has marked as in conflict, so the mark is lifted for the call.
EngineStatus CCoreDriverBridge::ReportSelection(OPTITEM& item, LONG previous, DWORD mode) {
    OPTPARAM* marked = IsMarked(item, item.Sel) ? OptionAt(item, item.Sel) : nullptr;
    if (marked)
        marked->Flags &= ~kConflictMark;
    Report(item, previous, mode);
    if (marked)
        marked->Flags |= kConflictMark;
    return kSuccess;
}

EngineStatus CCoreDriverBridge::Select(OPTITEM& item, LONG selection, DWORD mode) {
    if (!CanCallDriver())
        return kBridgeIncomplete;
    item.Flags |= OPTIF_CHANGED;
    return ReportSelection(item, std::exchange(item.Sel, selection), mode);
}

void CCoreDriverBridge::Restore(OPTITEM& item, LONG selection, DWORD mode) {
    if (item.Sel != selection)
        Select(item, selection, mode);
}

// The core driver names only the current option, so each is selected in turn. Stops on `wanted`, if
// there is one, and leaves the last one tried selected.
EngineStatus CCoreDriverBridge::TryOptions(OPTITEM& item, Text keyword, DWORD mode, Texts& seen, Text wanted) {
    if (!CanCallDriver())
        return kBridgeIncomplete;
    return GuardedStatus([&] {
        for (LONG index = 0; index < CountOf(item); ++index) {
            Select(item, index, mode);
            const EngineStatus status = GetCurrentOptionKeyword(keyword, seen.emplace_back());
            if (status != kSuccess && !wanted)
                return kBridgeOptionUnreadable;
            if (CompareWideNoCase(seen.back().c_str(), wanted) == 0)
                return kSuccess;
        }
        return wanted ? kBridgeNoOption : kSuccess;
    });
}

EngineStatus CCoreDriverBridge::GetOptionKeywords(Text keyword, Texts& options, DWORD mode) {
    options.clear();
    EngineStatus status = WithItem(keyword, [&](OPTITEM& item) {
        const LONG start = item.Sel;
        const EngineStatus tried = TryOptions(item, keyword, mode, options, nullptr);
        Restore(item, start, mode);
        return tried;
    });
    if (status == kBridgeNoItem)
        status = GuardedStatus([&] { return GetCurrentOptionKeyword(keyword, options.emplace_back()); });
    if (status != kSuccess)
        options.clear();
    return status;
}

EngineStatus CCoreDriverBridge::SelectOptionByKeyword(Text keyword, Text option, DWORD mode) {
    return WithItem(keyword, [&](OPTITEM& item) {
        const LONG start = item.Sel;
        Texts seen;
        const EngineStatus status = option ? TryOptions(item, keyword, mode, seen, option) : kBridgeNoOption;
        if (status != kSuccess)
            Restore(item, start, mode);
        return status;
    });
}

LONG CCoreDriverBridge::FindOptionIndex(Text option, Text keyword, OPTITEM* item) {
    if (!option || !keyword || !CanCallDriver() || (!item && FindItem(keyword, item) != kSuccess))
        return kNoIndex;
    const LONG start = item->Sel;
    Texts seen;
    const bool isFound = TryOptions(*item, keyword, OEMCUIP_DOCPROP, seen, option) == kSuccess;
    const LONG index = isFound ? static_cast<LONG>(seen.size()) - 1 : CountOf(*item);
    if (item->Sel != start)
        item->Flags |= OPTIF_CHANGED;
    ReportSelection(*item, std::exchange(item->Sel, start), OEMCUIP_DOCPROP);
    return index;
}

EngineStatus CCoreDriverBridge::SelectOptionByIndex(Text keyword, LONG index, DWORD mode) {
    return WithItem(keyword, [&](OPTITEM& item) {
        if (!OptionAt(item, index))
            return kBridgeIncomplete;
        return index == item.Sel ? kSuccess : Select(item, index, mode);
    });
}

EngineStatus CCoreDriverBridge::SelectOptionByIndexStrict(Text keyword, const DWORD& index, DWORD mode) {
    return WithItem(keyword, [&](OPTITEM& item) {
        return index < OptionsOf(item).size() ? Select(item, static_cast<LONG>(index), mode) : kBridgeNoOption;
    });
}

EngineStatus CCoreDriverBridge::SelectOptionByText(OPTITEM* item, Text text, DWORD mode) {
    if (!item || !text)
        return kBridgeIncomplete;
    const LONG index = IndexOfText(*item, text);
    return index == kNoIndex ? kBridgeNoOption : Select(*item, index, mode);
}

EngineStatus CCoreDriverBridge::SelectOptionByIndexById(BYTE id, LONG ordinal, LONG value) {
    return WithItemById(id, ordinal, [&](OPTITEM& item) {
        const bool isChange = IsCopies(item) || (OptionAt(item, value) && value != item.Sel);
        return isChange ? Select(item, value, OEMCUIP_DOCPROP) : kSuccess;
    });
}

EngineStatus CCoreDriverBridge::SetSelectionById(BYTE id, LONG ordinal, LONG value) {
    return SelectOptionByIndexById(id, ordinal, value);
}

bool CCoreDriverBridge::ReadBothLists(Text keyword, Texts& options, Texts& texts) {
    return GetOptionKeywords(keyword, options, OEMCUIP_DOCPROP) == kSuccess &&
           GetOptionTexts(keyword, texts) == kSuccess;
}

EngineStatus CCoreDriverBridge::GetOptionKeywordForText(Text keyword, Text text, std::wstring& option) {
    return GuardedStatus([&] {
        Texts options, texts;
        return ReadBothLists(keyword, options, texts) ? Translate(texts, text, options, option) : kBridgeIncomplete;
    });
}

EngineStatus CCoreDriverBridge::GetOptionTextForKeyword(Text keyword, Text option, std::wstring& text) {
    return GuardedStatus([&] {
        Texts options, texts;
        if (!ReadBothLists(keyword, options, texts))
            return kBridgeIncomplete;
        // The first paper source, the automatic one, is named by a resource of the core driver.
        const bool isSource =
            CompareWide(keyword, L"pwstrFIDInputBin") == 0 || CompareWide(keyword, L"pwstrFIDInputSlot") == 0;
        const size_t unnamed = isSource && options.size() == texts.size() + 1 ? 1 : 0;
        return Translate(std::span(options).subspan(unnamed), option, texts, text);
    });
}

EngineStatus CCoreDriverBridge::GetCurrentOptionIndex(Text keyword, LONG& index) {
    return WithItem(keyword, [&](OPTITEM& item) {
        std::wstring option, text;
        EngineStatus status = GetCurrentOptionKeyword(keyword, option);
        if (status == kSuccess)
            status = GetOptionTextForKeyword(keyword, option.c_str(), text);
        if (status != kSuccess)
            return status;
        const LONG found = IndexOfText(item, text.c_str());
        if (found == kNoIndex)
            return kBridgeNoOption;
        index = found;
        return kSuccess;
    });
}

EngineStatus CCoreDriverBridge::ResetToFirstOptions(DWORD itemCount) {
    if (!HasItems() || !CanCallDriver() || !parameters_->pOEMOptItems ||
        itemCount != Items().size() + PluginItems().size())
        return kBridgeIncomplete;
    const auto isToReset = [](const OPTITEM& item) { return item.pOptType && item.Sel != 0 && !IsMarked(item, 0); };
    for (OPTITEM& item : Items()) {
        if (isToReset(item))
            Select(item, 0, OEMCUIP_DOCPROP);
    }
    for (OPTITEM& item : PluginItems()) {
        if (isToReset(item)) {
            item.Sel = 0;
            item.Flags |= OPTIF_CHANGED;
        }
    }
    return kSuccess;
}

BOOL CCoreDriverBridge::HasConflictMark() {
    return HasItems() && std::ranges::any_of(Items(), [](const OPTITEM& item) {
               return (HasTextName(item) || item.DMPubID == DMPUB_FORMNAME) && IsMarked(item, item.Sel);
           });
}

EngineStatus CCoreDriverBridge::GetAllCurrentSettings(Texts& keywords, Texts& settings) {
    keywords.clear();
    settings.clear();
    if (!HasItems() || !CanCallDriver())
        return kBridgeIncomplete;
    return GuardedStatus([&] {
        Texts names, values;
        EngineStatus status = kSuccess;
        for (const OPTITEM& item : Items()) {
            if (!KeywordOf(item))
                continue;
            const std::wstring& name = names.emplace_back(Widen(KeywordOf(item)));
            const EngineStatus read = GetCurrentOptionKeyword(name.c_str(), values.emplace_back());
            if (read == kBridgeNoMemory)
                return read;
            status = read == kSuccess ? status : read;
        }
        keywords = std::move(names);
        settings = std::move(values);
        return status;
    });
}

// The order is given as its selection, and two-sided printing by the core driver's keyword.
EngineStatus CCoreDriverBridge::GetJobOptionSettings(Texts& names, Texts& values) {
    return WithItemById(DMPUB_COPIES_COLLATE, 0, [&](OPTITEM& copies) {
        OPTITEM* order = nullptr;
        OPTITEM* duplex = nullptr;
        FindItemById(DMPUB_PAGEORDER, 0, order);
        std::wstring sides = L"pwstrOIDNone";
        if (FindItemById(DMPUB_DUPLEX, 0, duplex) == kSuccess && KeywordOf(*duplex))
            GetCurrentOptionKeyword(Widen(KeywordOf(*duplex)).c_str(), sides);
        values = {std::to_wstring(copies.Sel), std::to_wstring(order ? order->Sel : 0), sides};
        names = {L"Copies", L"PageOrder", L"Duplex"};
        return kSuccess;
    });
}

LONG CCoreDriverBridge::FindOptionIndexForComboEntry(LONG entry, HWND combo, OPTITEM* item) {
    return Guarded(kNoIndex, [&] {
        const std::wstring text = combo && item ? ComboEntry(combo, entry) : std::wstring();
        for (LONG index = 0; !text.empty() && index < CountOf(*item) && OptionAt(*item, index)->pData; ++index) {
            if (CompareWide(TextOf(OptionAt(*item, index)), text.c_str()) == 0)
                return index;
        }
        return kNoIndex;
    });
}

LONG CCoreDriverBridge::FindComboEntry(Text text, HWND combo) {
    return Guarded(kNoIndex, [&] {
        const LRESULT count = SendMessageW(combo, CB_GETCOUNT, 0, 0);
        for (LONG entry = 0; entry < count; ++entry) {
            if (CompareWideNoCase(ComboEntry(combo, entry).c_str(), text) == 0)
                return entry;
        }
        return kNoIndex;
    });
}

// The resource data of the printer's description changes no item.
void CCoreDriverBridge::ApplyResourceData(DWORD) {}
