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
    for (const wchar_t* reserved : {kShortcutIndexName, kCustomizedName, kCustomizedWriterName}) {
        if (IsSameName(name, reserved))
            return refuse(name);
    }

    const OptionId existing = FindShortcutByName(name, /*ofUser*/ true);
    const std::wstring listedName = existing ? NameOf(existing) : name;
    if (!pool_.MayChange(listedName))
        return refuse(listedName);
    if (existing) {
        const int answer = MessageBoxW(nullptr, LoadText(kConfirmOverwriteText).c_str(), listedName.c_str(),
                                       MB_OKCANCEL | MB_ICONQUESTION | MB_TASKMODAL | ReadingOrder());
        return answer == IDOK ? Overwrite(existing, name) : kSuccess;
    }
    if (shippedShortcutCount_ + userShortcutCount_ < maxShortcuts_)
        return SaveNew(name);
    MessageBoxW(nullptr, LoadText(kListFullText).c_str(), LoadText(kShortcutsCaption).c_str(),
                MB_ICONEXCLAMATION | MB_TASKMODAL);
    return kFailure;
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

EngineStatus CShortcutsHandler::SaveNew(const std::wstring& name) {
    const OptionId base = CurrentShortcut();
    OptionId id = Shortcut::FirstOfUser;
    const EngineStatus status = ChangeOwnIndex(kNotSavedText, [&](ShortcutIndex& index, PoolChange& change) {
        // Another program may have saved one since the list was filled.
        std::erase_if(index, [&](const auto& entry) { return IsSameName(entry.name, name); });
        while (features_.Has(Feature::Shortcuts, id) || std::ranges::count(index, id, &ShortcutIndexEntry::id) > 0)
            ++id;
        index.push_back({id, base, name});
        // Until the index lists it, the record is no shortcut.
        const auto record = RecordToSave(id, name);
        return record && change.Write(name, StoredForm(*record)) && WriteIndex(change, index);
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
EngineStatus CShortcutsHandler::Overwrite(OptionId shortcut, const std::wstring& name) {
    const std::wstring listedName = NameOf(shortcut);
    OptionId newBase = 0;
    const EngineStatus status = ChangeOwnIndex(kNotSavedText, [&](ShortcutIndex& index, PoolChange& change) {
        const LocatedRecord stored = pool_.LocateShortcutRecord(listedName);
        if (!stored.isReadable)
            return false;
        const ShortcutRecord old = stored.record.value_or(ShortcutRecord());
        auto entry = std::ranges::find_if(index, [&](const auto& listed) { return IsSameName(listed.name, name); });
        if (entry == index.end())
            entry = index.insert(index.end(), {shortcut, old.baseId, listedName});

        const OptionId oldBase = entry->baseId;
        auto toSave = RecordToSave(shortcut, name);
        if (!toSave)
            return false;
        ShortcutRecord& record = *toSave;
        if (CurrentShortcut() == shortcut) {
            record.baseId = oldBase;
            record.baseName = old.baseName;
        }
        const auto derived = Rebase(index, shortcut, oldBase);
        entry->baseId = newBase = record.baseId;
        return RebaseRecords(change, derived, oldBase, old.baseName) && WriteIndex(change, index) &&
               change.Write(name, StoredForm(record));
    });
    if (status != kSuccess)
        return status;

    const DWORD bitmapId = GetShortcutBitmapId(CurrentShortcut());
    features_.Remove(Feature::Shortcuts, shortcut);
    ListShortcut(shortcut, newBase, listedName, bitmapId);
    ShowSaved(shortcut, /*enableSummary*/ true);
    return kSuccess;
}

// Nothing else of this pool reads or writes its index or records until `change` is done, which does all of
// its writes or none. The user is told why not once the pool is free again.
EngineStatus CShortcutsHandler::ChangeOwnIndex(DWORD failureText,
                                               const std::function<bool(ShortcutIndex&, PoolChange&)>& change) {
    DWORD told = 0;
    EngineStatus status = kFailure;
    {
        const MachineLock lock = pool_.Lock();
        if (!lock.IsHeld()) {
            told = lock.IsAvailable() ? kInUseText : kNotSharedText;
            status = lock.IsAvailable() ? kPoolBusy : kFailure;
        } else {
            auto index = pool_.ReadOwnIndex();
            PoolChange changed(pool_);
            if (index && change(*index, changed)) {
                changed.Keep();
                status = kSuccess;
            } else {
                told = changed.Undo() ? failureText : kPartlyChangedText;
            }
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

bool CShortcutsHandler::ConfirmDelete() const {
    CPrinterAccess printer(services_->PrinterName().c_str());
    wchar_t path[MAX_PATH];
    if (!printer.GetComponentPath(Component::StringModule, path))
        return false;
    const StringDllReference strings{AcquireStringDll(path)};
    const std::wstring question = strings ? strings->GetText(kConfirmDeleteText) : L"";
    return !question.empty() &&
           MessageBoxW(GetForegroundWindow(), question.c_str(), strings->GetText(kShortcutsCaption).c_str(),
                       MB_OKCANCEL | MB_ICONEXCLAMATION | ReadingOrder()) == IDOK;
}

EngineStatus CShortcutsHandler::OnDelete() {
    const OptionId shortcut = CurrentShortcut();
    if (!MayDelete(shortcut) || !ConfirmDelete())
        return kSuccess;
    const std::wstring name = NameOf(shortcut);
    ShortcutRecord record;
    // The index is what unlists it; its record goes after.
    const EngineStatus status = ChangeOwnIndex(kNotDeletedText, [&](ShortcutIndex& index, PoolChange& change) {
        const LocatedRecord stored = pool_.LocateShortcutRecord(name);
        if (!stored.isReadable)
            return false;
        record = stored.record.value_or(ShortcutRecord());
        std::erase_if(index, [&](const auto& entry) { return entry.id == shortcut && entry.name == name; });
        const auto derived = Rebase(index, shortcut, record.baseId);
        return RebaseRecords(change, derived, record.baseId, record.baseName) && WriteIndex(change, index) &&
               change.Delete(name);
    });
    if (status != kSuccess)
        return status;

    const bool hasBase = record.baseId != shortcut && features_.Has(Feature::Shortcuts, record.baseId);
    if (features_.Set(Feature::Shortcuts, hasBase ? record.baseId : DefaultShortcut()) == kSuccess)
        OnShortcutChosen();
    features_.Remove(Feature::Shortcuts, shortcut);
    --userShortcutCount_;
    return kSuccess;
}
