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
    if (IsSameName(name, kShortcutIndexName) || IsSameName(name, kCustomizedName))
        return refuse(name);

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

// A feature can be recorded twice, by itself and by its link, and a change that is taken back is not always
// struck out: the options that count are those that the user sees.
std::optional<ShortcutRecord> CShortcutsHandler::RecordToSave(OptionId id, const std::wstring& name) const {
    const auto changes = pool_.ReadOwnValue(kCustomizedName);
    if (!changes)
        return std::nullopt;
    auto stored = ParseShortcut(*changes);
    ShortcutRecord record = stored ? std::move(*stored) : NewCustomized();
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

// Both or neither.
EngineStatus CShortcutsHandler::Store(const ShortcutRecord& record, const ShortcutIndex& index) {
    auto replaced = pool_.ReadOwnRecord(record.name);
    if (WriteShortcutRecord(record) != kSuccess)
        return kFailure;
    if (pool_.SaveShortcutIndex(index) == kSuccess) {
        DeleteCustomized();
        return kSuccess;
    }
    if (replaced) {
        std::ranges::reverse(replaced->settings);
        pool_.WriteShortcutRecord(*replaced);
    } else {
        pool_.DeleteShortcut(record.name);
    }
    return kFailure;
}

void CShortcutsHandler::ShowSaved(OptionId shortcut, bool enableSummary) {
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
    const EngineStatus status = ChangeOwnIndex([&](ShortcutIndex& index) {
        // Another program may have saved one since the list was filled.
        std::erase_if(index, [&](const auto& entry) { return IsSameName(entry.name, name); });
        while (features_.Has(Feature::Shortcuts, id) || std::ranges::count(index, id, &ShortcutIndexEntry::id) > 0)
            ++id;
        index.push_back({id, base, name});
        const auto record = RecordToSave(id, name);
        return record ? Store(*record, index) : kFailure;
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
EngineStatus CShortcutsHandler::Overwrite(OptionId shortcut, const std::wstring& name) {
    const std::wstring listedName = NameOf(shortcut);
    OptionId newBase = 0;
    const EngineStatus status = ChangeOwnIndex([&](ShortcutIndex& index) {
        const ShortcutRecord old = RecordOf(shortcut).value_or(ShortcutRecord());
        auto entry = std::ranges::find_if(index, [&](const auto& listed) { return IsSameName(listed.name, name); });
        if (entry == index.end())
            entry = index.insert(index.end(), {shortcut, old.baseId, listedName});

        const OptionId oldBase = entry->baseId;
        auto toSave = RecordToSave(shortcut, name);
        if (!toSave)
            return kFailure;
        ShortcutRecord& record = *toSave;
        if (CurrentShortcut() == shortcut) {
            record.baseId = oldBase;
            record.baseName = old.baseName;
        }
        const auto derived = Rebase(index, shortcut, oldBase);
        entry->baseId = newBase = record.baseId;
        if (Store(record, index) != kSuccess)
            return kFailure;
        RebaseRecords(derived, oldBase, old.baseName);
        return kSuccess;
    });
    if (status != kSuccess)
        return status;

    const DWORD bitmapId = GetShortcutBitmapId(CurrentShortcut());
    features_.Remove(Feature::Shortcuts, shortcut);
    ListShortcut(shortcut, newBase, listedName, bitmapId);
    ShowSaved(shortcut, /*enableSummary*/ true);
    return kSuccess;
}

// Nothing else of this pool reads or writes its index or records until `change` is done.
EngineStatus CShortcutsHandler::ChangeOwnIndex(const std::function<EngineStatus(ShortcutIndex&)>& change) {
    const MachineLock lock = pool_.Lock();
    if (!lock.IsHeld())
        return kPoolBusy;
    auto index = pool_.ReadOwnIndex();
    return index ? change(*index) : kFailure;
}

// The stored display states belong to those shortcuts, and are not taken from the page.
void CShortcutsHandler::RebaseRecords(const std::vector<std::wstring>& names, OptionId baseId,
                                      const std::wstring& baseName) {
    for (const std::wstring& name : names) {
        if (auto record = pool_.ReadOwnRecord(name)) {
            record->baseId = baseId;
            record->baseName = baseName;
            pool_.WriteShortcutRecord(*record);
        }
    }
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
    const EngineStatus status = ChangeOwnIndex([&](ShortcutIndex& index) {
        record = RecordOf(shortcut).value_or(ShortcutRecord());
        std::erase_if(index, [&](const auto& entry) { return entry.id == shortcut && entry.name == name; });
        const auto derived = Rebase(index, shortcut, record.baseId);
        if (pool_.SaveShortcutIndex(index) != kSuccess)
            return kFailure;
        RebaseRecords(derived, record.baseId, record.baseName);
        pool_.DeleteShortcut(name);
        return kSuccess;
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
