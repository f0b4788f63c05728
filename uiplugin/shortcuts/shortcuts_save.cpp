// Naming, saving and deleting the user's shortcuts. The list changes only when the pool has.

#include <algorithm>

#include "common/printer_access.h"
#include "common/string_dll.h"
#include "common/system_info.h"
#include "common/text.h"
#include "uiplugin/shortcuts/shortcuts_handler.h"

namespace {

constexpr DWORD kConfirmDeleteText = 877;
constexpr DWORD kShortcutsCaption = 4255;
constexpr DWORD kConfirmOverwriteText = 5336;
constexpr DWORD kNameTakenText = 5337;
constexpr DWORD kListFullText = 5414;
constexpr DWORD kInUseText = 5420;
constexpr DWORD kNotSharedText = 5421;
constexpr DWORD kNotSavedText = 5422;
constexpr DWORD kNotDeletedText = 5423;
constexpr DWORD kPartlyChangedText = 5425;
constexpr DWORD kGoneText = 5426;
constexpr DWORD kDeletedAlreadyText = 5427;
// Said when not even the texts of the string module can be had, so it cannot be one of them.
constexpr wchar_t kNoTextsMessage[] =
    L"The printing shortcut was not deleted: the texts of the printer's driver could not be found.";
constexpr wchar_t kNoTextsCaption[] = L"Printing Shortcuts";

constexpr size_t kLongestName = 80;
// The option of the name field that holds its text.
constexpr OptionId kFieldText = 1;

UINT ReadingOrder() {
    const LANGID language = GetUiLanguage();
    const bool isRightToLeft = language == MAKELANGID(LANG_HEBREW, SUBLANG_DEFAULT) ||
                               language == MAKELANGID(LANG_ARABIC, SUBLANG_ARABIC_SAUDI_ARABIA);
    return isRightToLeft ? MB_RTLREADING : 0;
}

std::wstring TrimName(const std::wstring& text) {
    const WORD language = PRIMARYLANGID(GetUserDefaultUILanguage());
    const bool isFarEast = language == LANG_CHINESE || language == LANG_JAPANESE || language == LANG_KOREAN;
    const wchar_t* spaces = isFarEast ? L" \u3000" : L" ";
    const size_t first = text.find_first_not_of(spaces);
    return first == std::wstring::npos ? L"" : text.substr(first, text.find_last_not_of(spaces) - first + 1);
}

// The names are those of registry values, which ignore the case of every alphabet.
bool IsSameName(std::wstring first, std::wstring second) {
    for (std::wstring* name : {&first, &second})
        CharUpperBuffW(name->data(), static_cast<DWORD>(name->size()));
    return first == second;
}

// An index without entries is not kept.
bool WriteIndex(PoolChange& change, const ShortcutIndex& index) {
    return index.empty() ? change.Delete(kShortcutIndexName)
                         : change.Write(kShortcutIndexName, SerializeShortcutIndex(index));
}

auto Named(const std::wstring& name) {
    return [&name](const ShortcutIndexEntry& entry) { return IsSameName(entry.name, name); };
}

// Answers the names of the entries that it has moved.
std::vector<std::wstring> Rebase(ShortcutIndex& index, OptionId oldBase, OptionId newBase) {
    std::vector<std::wstring> names;
    for (ShortcutIndexEntry& entry : index) {
        if (entry.baseId == oldBase && entry.id != oldBase) {
            entry.baseId = newBase;
            names.push_back(entry.name);
        }
    }
    return names;
}

}  // namespace

std::wstring CShortcutsHandler::LoadText(DWORD id) {
    wchar_t text[kOptionTextSize] = {};
    LoadDisplayString(id, text);
    return text;
}

void CShortcutsHandler::Tell(DWORD text) {
    MessageBoxW(nullptr, LoadText(text).c_str(), LoadText(kShortcutsCaption).c_str(),
                MB_ICONEXCLAMATION | MB_TASKMODAL | ReadingOrder());
}

std::wstring CShortcutsHandler::TypedName() const {
    return TrimName(features_.Text(ShortcutControl::Name, features_.Current(ShortcutControl::Name)));
}

EngineStatus CShortcutsHandler::OnNameChanged() {
    const std::wstring typed = TypedName();
    const bool fits = typed.size() <= kLongestName;
    pendingName_ = fits ? typed : pendingName_.value_or(L"");
    const OptionId option = features_.Current(ShortcutControl::Name);
    if (OptionInfo field; !fits && services_->GetOptionInfo(ShortcutControl::Name, option, field) == kSuccess) {
        CopyText(field.DisplayText, *pendingName_);
        services_->SetOptionInfo(classId_, ShortcutControl::Name, option, field);
    }
    features_.Enable(ShortcutControl::AcceptName, !pendingName_->empty());
    return kSuccess;
}

// 0 when there is none.
OptionId CShortcutsHandler::FindShortcutByName(const std::wstring& name, bool ofUser) const {
    for (const OptionId shortcut : features_.Options(Feature::Shortcuts)) {
        if (IsUserShortcutId(shortcut) == ofUser && IsSameName(NameOf(shortcut), name))
            return shortcut;
    }
    return 0;
}

EngineStatus CShortcutsHandler::OnSave() {
    const std::wstring name = std::exchange(pendingName_, std::nullopt).value_or(TypedName());
    const EngineStatus status = name.empty() || name.size() > kLongestName ? kFailure : SaveAs(name);
    features_.Remove(ShortcutControl::Name, kFieldText);
    features_.Disable(ShortcutControl::AcceptName);
    // What was not saved can still be.
    if (status == kSuccess)
        RefreshChangedSnapshot();
    return status;
}

EngineStatus CShortcutsHandler::SaveAs(const std::wstring& name) {
    const auto refuse = [&](const std::wstring& owner) {
        MessageBoxW(nullptr, LoadText(kNameTakenText).c_str(), owner.c_str(), MB_ICONHAND | MB_TASKMODAL);
        return kFailure;
    };
    if (const OptionId shipped = FindShortcutByName(name, /*ofUser*/ false))
        return refuse(NameOf(shipped));
    for (const wchar_t* reserved : {kShortcutIndexName, kCustomizedName, kCustomizedWriterName, kUndoName}) {
        if (IsSameName(name, reserved))
            return refuse(name);
    }

    const OptionId existing = FindShortcutByName(name, /*ofUser*/ true);
    const std::wstring listedName = existing ? NameOf(existing) : name;
    if (!pool_.MayChange(listedName))
        return refuse(listedName);
    if (existing)
        return AskToReplace(existing, listedName, name);
    if (shippedShortcutCount_ + userShortcutCount_ >= maxShortcuts_) {
        MessageBoxW(nullptr, LoadText(kListFullText).c_str(), LoadText(kShortcutsCaption).c_str(),
                    MB_ICONEXCLAMATION | MB_TASKMODAL);
        return kFailure;
    }
    // Another sheet may have saved one of that name since the list was filled, and it counts as listed.
    ShortcutIndexEntry stored{};
    const EngineStatus status = SaveNew(name, stored);
    return stored.id != 0 ? AskToReplace(stored.id, stored.name, name) : status;
}

EngineStatus CShortcutsHandler::AskToReplace(OptionId shortcut, const std::wstring& storedName,
                                             const std::wstring& name) {
    const int answer = MessageBoxW(nullptr, LoadText(kConfirmOverwriteText).c_str(), storedName.c_str(),
                                   MB_OKCANCEL | MB_ICONQUESTION | MB_TASKMODAL | ReadingOrder());
    return answer == IDOK ? Overwrite(shortcut, name) : kSuccess;
}

// The settings of the user's shortcut that the changes were made to come after them.
bool CShortcutsHandler::CopyBaseSettings(ShortcutRecord& customized) {
    const OptionId current = CurrentShortcut();
    const LocatedRecord stored =
        IsUserShortcutId(current) ? pool_.LocateShortcutRecord(NameOf(current)) : LocatedRecord{true, std::nullopt};
    if (!stored.isReadable)
        return false;
    ShortcutSettings& settings = customized.settings;
    const ShortcutSettings base = stored.record ? stored.record->settings : ShortcutSettings();
    for (auto setting = base.rbegin(); setting != base.rend(); ++setting) {
        if (std::ranges::count(settings, setting->featureId, &ShortcutSetting::featureId) == 0)
            settings.push_back(*setting);
    }
    isBaseCopied_ = true;
    return true;
}

// A feature can be recorded twice, by itself and by its link, and a change that is taken back is not always
// struck out: the options that count are those that the user sees.
std::optional<ShortcutRecord> CShortcutsHandler::RecordToSave(OptionId id, const std::wstring& name) {
    ShortcutRecord record = customized_ ? *customized_ : NewCustomized();
    if (!isBaseCopied_ && !CopyBaseSettings(record))
        return std::nullopt;
    if (customized_)
        customized_->settings = record.settings;
    record.id = id;
    record.name = name;
    record.baseId = CurrentShortcut();
    for (ShortcutSetting& setting : record.settings) {
        if (!services_->IsFeatureSupported(setting.featureId))
            continue;
        const OptionId current = features_.Current(setting.featureId);
        if (setting.kind == SettingKind::CustomOption && setting.customOption != current)
            setting.kind = SettingKind::Both;
        setting.option = current;
    }
    return record;
}

void CShortcutsHandler::ShowSaved(OptionId shortcut, bool enableSummary) {
    DropCustomized();
    features_.Select(Feature::Shortcuts, shortcut);
    ShowChanged(false);
    if (enableSummary) {
        for (const FeatureId link : shortcutFeatures_)
            features_.Enable(link);
    }
}

EngineStatus CShortcutsHandler::SaveNew(const std::wstring& name, ShortcutIndexEntry& stored) {
    const OptionId base = CurrentShortcut();
    OptionId id = Shortcut::FirstOfUser;
    const EngineStatus status = ChangeOwnIndex(kNotSavedText, [&](ShortcutIndex& index, PoolChange& change) {
        if (const auto entry = std::ranges::find_if(index, Named(name)); entry != index.end()) {
            stored = *entry;
            return IndexChange::Declined;
        }
        // An id is given once, also where the list still shows one that another sheet has deleted.
        const ShortcutIndex all = pool_.ReadShortcutPool();
        const auto isTaken = [&](OptionId taken) {
            return features_.Has(Feature::Shortcuts, taken) ||
                   std::ranges::count(index, taken, &ShortcutIndexEntry::id) > 0 ||
                   std::ranges::count(all, taken, &ShortcutIndexEntry::id) > 0;
        };
        while (isTaken(id))
            ++id;
        index.push_back({id, base, name});
        // Until the index lists it, the record is no shortcut.
        const auto record = RecordToSave(id, name);
        return Outcome(record && change.Write(name, StoredForm(*record)) && WriteIndex(change, index));
    });
    if (status != kSuccess)
        return status;

    const DWORD bitmapId = GetShortcutBitmapId(base);
    ListShortcut(id, base, name, bitmapId != 0 ? bitmapId : GetShortcutBitmapId(DefaultShortcut()));
    ++userShortcutCount_;
    ShowSaved(id, GetShortcutBase(base) == Shortcut::FactoryDefaults);
    return kSuccess;
}

// The shortcuts that were saved from the old one go to its base, which also keeps the chain from looping.
// That, and the index, change only where they are listed; the shortcut's own record, written last, is what
// changes what it sets.
//
// What is replaced is the shortcut of that name that the pool holds now. The one that the list shows may have
// been deleted by another sheet meanwhile, and its id given to another shortcut; then nothing is written.
EngineStatus CShortcutsHandler::Overwrite(OptionId shortcut, const std::wstring& name) {
    ShortcutIndexEntry replaced{};
    bool isGone = false;
    const EngineStatus status = ChangeOwnIndex(kNotSavedText, [&](ShortcutIndex& index, PoolChange& change) {
        const auto entry = std::ranges::find_if(index, Named(name));
        if (entry == index.end()) {
            isGone = true;
            return IndexChange::Declined;
        }
        replaced = *entry;
        const LocatedRecord stored = pool_.LocateShortcutRecord(entry->name);
        if (!stored.isReadable)
            return IndexChange::Failed;
        const ShortcutRecord old = stored.record.value_or(ShortcutRecord());

        const OptionId oldBase = entry->baseId;
        auto toSave = RecordToSave(entry->id, name);
        if (!toSave)
            return IndexChange::Failed;
        ShortcutRecord& record = *toSave;
        if (CurrentShortcut() == entry->id) {
            record.baseId = oldBase;
            record.baseName = old.baseName;
        }
        entry->baseId = replaced.baseId = record.baseId;
        const auto derived = Rebase(index, replaced.id, oldBase);
        return Outcome(RebaseRecords(change, derived, oldBase, old.baseName) && WriteIndex(change, index) &&
                       change.Write(name, StoredForm(record)));
    });
    if (isGone) {
        Tell(kGoneText);
        Unlist(shortcut);
        return kFailure;
    }
    if (status != kSuccess)
        return status;

    const DWORD bitmapId = GetShortcutBitmapId(CurrentShortcut());
    if (replaced.id != shortcut)
        Unlist(shortcut);
    if (!features_.Has(Feature::Shortcuts, replaced.id))
        ++userShortcutCount_;
    features_.Remove(Feature::Shortcuts, replaced.id);
    ListShortcut(replaced.id, replaced.baseId, replaced.name, bitmapId);
    ShowSaved(replaced.id, /*enableSummary*/ true);
    return kSuccess;
}

// A shortcut that the list shows and the pool no longer holds. The settings stay as they are, and can be saved
// as a new one.
void CShortcutsHandler::Unlist(OptionId shortcut) {
    if (!features_.Has(Feature::Shortcuts, shortcut))
        return;
    if (CurrentShortcut() == shortcut) {
        const OptionId root = features_.Has(Feature::Shortcuts, appliedRoot_) ? appliedRoot_ : DefaultShortcut();
        features_.Select(Feature::Shortcuts, root);
        if (customized_) {
            customized_->baseId = root;
            customized_->baseName = NameOf(root);
            MirrorCustomized();
        }
        ShowChanged(true);
    }
    features_.Remove(Feature::Shortcuts, shortcut);
    --userShortcutCount_;
}

// Nothing else of this pool reads or writes its index or records until `change` is done, which does all of
// its writes or none. The user is told why not once the pool is free again.
// A change that another command left unfinished is undone first. A change that is declined has written nothing
// and says nothing.
EngineStatus CShortcutsHandler::ChangeOwnIndex(DWORD failureText,
                                               const std::function<IndexChange(ShortcutIndex&, PoolChange&)>& change) {
    DWORD told = 0;
    EngineStatus status = kFailure;
    {
        const MachineLock lock = pool_.Lock();
        if (!lock.IsHeld()) {
            told = lock.IsAvailable() ? kInUseText : kNotSharedText;
            status = lock.IsAvailable() ? kPoolBusy : kFailure;
        } else if (!PoolChange::Recover(pool_)) {
            told = kPartlyChangedText;
        } else {
            auto index = pool_.ReadOwnIndex();
            PoolChange changed(pool_);
            const IndexChange outcome = index ? change(*index, changed) : IndexChange::Failed;
            if (outcome == IndexChange::Done && changed.Keep())
                status = kSuccess;
            else if (!changed.Undo())
                told = kPartlyChangedText;
            else if (outcome != IndexChange::Declined)
                told = failureText;
        }
    }
    if (told != 0)
        Tell(told);
    return status;
}

// The stored display states belong to those shortcuts, and are not taken from the page. The shortcuts that
// they set stay the same: their bases, old and new, have one root.
bool CShortcutsHandler::RebaseRecords(PoolChange& change, const std::vector<std::wstring>& names, OptionId baseId,
                                      const std::wstring& baseName) const {
    for (const std::wstring& name : names) {
        const auto stored = pool_.ReadOwnValue(name.c_str());
        if (!stored)
            return false;
        auto record = ParseShortcut(*stored);
        if (!record)
            continue;
        record->baseId = baseId;
        record->baseName = baseName;
        if (!change.Write(name, SerializeShortcut(*record)))
            return false;
    }
    return true;
}

// A text that the string module lacks stays empty in the box.
CShortcutsHandler::Confirmation CShortcutsHandler::ConfirmDelete() const {
    CPrinterAccess printer(services_->PrinterName().c_str());
    wchar_t path[MAX_PATH];
    if (!printer.GetComponentPath(Component::StringModule, path))
        return Confirmation::NoTexts;
    const StringDllReference strings{AcquireStringDll(path)};
    if (!strings || !strings->IsLoaded())
        return Confirmation::NoTexts;
    const int answer =
        MessageBoxW(GetForegroundWindow(), strings->GetText(kConfirmDeleteText).c_str(),
                    strings->GetText(kShortcutsCaption).c_str(), MB_OKCANCEL | MB_ICONEXCLAMATION | ReadingOrder());
    return answer == IDOK ? Confirmation::Yes : Confirmation::No;
}

EngineStatus CShortcutsHandler::OnDelete() {
    const OptionId shortcut = CurrentShortcut();
    if (!MayDelete(shortcut))
        return kSuccess;
    switch (ConfirmDelete()) {
    case Confirmation::Yes: break;
    case Confirmation::No: return kSuccess;
    case Confirmation::NoTexts:
        MessageBoxW(nullptr, kNoTextsMessage, kNoTextsCaption, MB_ICONEXCLAMATION | MB_TASKMODAL);
        return kFailure;
    }
    const std::wstring name = NameOf(shortcut);
    ShortcutRecord record;
    record.baseId = appliedRoot_;
    bool isGone = false;
    // The index is what unlists it; its record goes after. Another sheet may have deleted it, and given its id
    // or its name to another shortcut, which stays.
    const EngineStatus status = ChangeOwnIndex(kNotDeletedText, [&](ShortcutIndex& index, PoolChange& change) {
        const auto entry = std::ranges::find_if(
            index, [&](const auto& listed) { return listed.id == shortcut && listed.name == name; });
        if (entry == index.end()) {
            isGone = true;
            return IndexChange::Declined;
        }
        const LocatedRecord stored = pool_.LocateShortcutRecord(name);
        if (!stored.isReadable)
            return IndexChange::Failed;
        record = stored.record.value_or(ShortcutRecord());
        index.erase(entry);
        const auto derived = Rebase(index, shortcut, record.baseId);
        return Outcome(RebaseRecords(change, derived, record.baseId, record.baseName) && WriteIndex(change, index) &&
                       change.Delete(name));
    });
    if (isGone)
        Tell(kDeletedAlreadyText);
    else if (status != kSuccess)
        return status;

    const bool hasBase = record.baseId != shortcut && features_.Has(Feature::Shortcuts, record.baseId);
    if (features_.Set(Feature::Shortcuts, hasBase ? record.baseId : DefaultShortcut()) == kSuccess)
        OnShortcutChosen();
    features_.Remove(Feature::Shortcuts, shortcut);
    --userShortcutCount_;
    return kSuccess;
}
