// The store's lists of options and of tree rows.

#include "common/text.h"
#include "uiplugin/engine/feature_store.h"
#include "uiplugin/engine/record_access.h"

namespace {

// Leaves record untouched when nothing was found, so the caller's initial values survive a
// failure.
template <typename Record>
EngineStatus CopyOut(const Record* found, Record& record) {
    if (found)
        record = *found;
    return StatusOf(found);
}

// The pointer carries no size, so text must have room for kOptionTextSize characters.
void CopyDisplayText(const OptionInfo& record, wchar_t* text) {
    CopyText({text, kOptionTextSize}, FieldText(record.DisplayText));
}

// Stops at the first match in list order. Without one, option keeps the value that the caller gave
// it.
template <typename Matches>
EngineStatus FindFirstOption(const FeatureEntry* entry, OptionId& option, Matches&& matches) {
    if (!entry)
        return kFailure;
    for (const auto& [id, record] : entry->options) {
        if (matches(static_cast<OptionId>(id), record)) {
            option = id;
            return kSuccess;
        }
    }
    return kFailure;
}

}  // namespace

// Returns the stored record itself, and the setters below write through it. Removing or replacing
// the option ends the use of the pointer, which is why AddOption copies its input first.
OptionInfo* CFeatureStore::FindOption(FeatureId feature, OptionId option) {
    FeatureEntry* entry = Find(feature);
    return entry ? entry->options.Find(option) : nullptr;
}

int CFeatureStore::GetOptionCount(FeatureId feature) {
    const FeatureEntry* entry = Find(feature);
    return entry ? entry->options.GetCount() : 0;
}

EngineStatus CFeatureStore::GetOptionSupport(FeatureId feature, OptionId option, bool& supported) {
    const FeatureEntry* entry = Find(feature);
    // A feature with user input accepts any id, listed or not. For such a feature with options 1
    // and 2, id 500 is supported here, while IsOptionPresent says it is not present.
    if (entry)
        supported = (entry->ui && entry->ui->IsFeatureUserInput) || entry->options.Contains(option);
    return StatusOf(entry);
}

EngineStatus CFeatureStore::IsOptionPresent(FeatureId feature, OptionId option, bool& present) {
    const FeatureEntry* entry = Find(feature);
    if (entry)
        present = entry->ui && entry->options.Contains(option);
    return StatusOf(entry);
}

// Three numbers are in play: index is the position in the list, option is the id under which the
// record is stored, and optionIndex is a value inside the record. The text may be null if it is
// not wanted; on failure no output is written.
EngineStatus CFeatureStore::GetOptionByIndex(int index, FeatureId feature, LONG& optionIndex, OptionId& option,
                                             wchar_t* text, DWORD& bitmapId, DWORD& iconId, OptionState& state) {
    const FeatureEntry* entry = Find(feature);
    const auto* found = entry ? entry->options.ValueAt(index) : nullptr;
    if (!found)
        return kFailure;
    const OptionInfo& record = found->value;
    optionIndex = record.OptionIndex;
    option = found->key;
    if (text)
        CopyDisplayText(record, text);
    bitmapId = record.BitmapId;
    iconId = record.IconId;
    state = record.State;
    return kSuccess;
}

EngineStatus CFeatureStore::GetOptionInfo(FeatureId feature, OptionId option, OptionInfo& record) {
    return CopyOut(FindOptionOrDefault(Find(feature), &FeatureEntry::options, option), record);
}

EngineStatus CFeatureStore::GetOptionState(FeatureId feature, OptionId option, OptionState& state) {
    return ReadField(FindOption(feature, option), &OptionInfo::State, state);
}

// The value is the record's OptionIndex, not its id. FindOptionByValue goes the other way and
// takes the first option if several share a value.
EngineStatus CFeatureStore::GetOptionValue(FeatureId feature, OptionId option, LONG& value) {
    return ReadField(FindOption(feature, option), &OptionInfo::OptionIndex, value);
}

EngineStatus CFeatureStore::GetOptionStringId(FeatureId feature, OptionId option, DWORD& id) {
    return ReadField(FindOption(feature, option), &OptionInfo::StringId, id);
}

EngineStatus CFeatureStore::GetOptionText(FeatureId feature, OptionId option, wchar_t* text) {
    const OptionInfo* record = FindOption(feature, option);
    if (!record || !text)
        return kFailure;
    CopyDisplayText(*record, text);
    return kSuccess;
}

EngineStatus CFeatureStore::FindOptionByText(FeatureId feature, const wchar_t* text, OptionId& option) {
    // A null text counts as success and leaves option as it was, so callers need to set option
    // beforehand to tell this from a match.
    if (!text)
        return kSuccess;
    // Case is ignored, and an option with id 0 or below is passed over even if its text matches.
    return FindFirstOption(Find(feature), option, [wanted = std::wstring_view(text)](OptionId id, const auto& record) {
        return id > 0 && EqualsNoCase(FieldText(record.DisplayText), wanted);
    });
}

EngineStatus CFeatureStore::FindOptionByValue(FeatureId feature, LONG value, OptionId& option) {
    return FindFirstOption(Find(feature), option,
                           [&](OptionId, const OptionInfo& record) { return record.OptionIndex == value; });
}

EngineStatus CFeatureStore::SetOptionInfo(FeatureId feature, OptionId option, const OptionInfo& record) {
    // Logged before the write, as the undo log reads the feature's state at its first change. A
    // later call would record the new state as the old one.
    LogChange(feature);
    OptionInfo* stored = FindOption(feature, option);
    if (stored)
        *stored = record;
    return StatusOf(stored);
}

EngineStatus CFeatureStore::SetOptionDisplayName(FeatureId feature, OptionId option, const wchar_t* text, DWORD count) {
    OptionInfo* record = FindOption(feature, option);
    // The count bounds both the characters read and the part of DisplayText written, so it must
    // lie between 1 and kOptionTextSize.
    if (!record || !text || count == 0 || count > kOptionTextSize)
        return kFailure;
    // The text needs no terminator within count. With a count of 4 and the characters a, b, null,
    // c, just ab is passed on.
    CopyText({record->DisplayText, count}, {text, std::find(text, text + count, L'\0')});
    return kSuccess;
}

EngineStatus CFeatureStore::SetOptionAuxIds(FeatureId feature, OptionId option, DWORD aux1, DWORD aux2) {
    OptionInfo* record = FindOption(feature, option);
    if (!record)
        return kFailure;
    record->AuxId1 = aux1;
    record->AuxId2 = aux2;
    return kSuccess;
}

EngineStatus CFeatureStore::SetDefaultOptionState(FeatureId feature, OptionId option, OptionState state) {
    if (WriteField(FindOption(feature, option), &OptionInfo::LoadedState, state) == kSuccess)
        NotifyChange(feature, ChangeKind::OptionRestricted);
    // The status tells whether the feature is supported, not whether the option was found. A
    // missing option in a supported feature gives success without a notification.
    return StatusOf(IsFeatureSupported(feature));
}

// Replacing an option is a removal followed by an addition, so listeners get OptionRemoved and
// then OptionAdded, and the feature's tracked link options are emptied in between.
EngineStatus CFeatureStore::AddOption(FeatureId feature, OptionId option, const OptionInfo& record) {
    if (!FindOption(feature, option))
        return UpdateOption(feature, option, option, record);
    // The caller may have passed the very record that is replaced.
    const OptionInfo copy = record;
    RemoveOption(feature, option);
    return UpdateOption(feature, option, option, copy);
}

EngineStatus CFeatureStore::UpdateOption(FeatureId feature, OptionId anchor, OptionId newOption,
                                         const OptionInfo& record) {
    LogChange(feature);
    FeatureEntry* entry = Find(feature);
    if (!entry)
        return kFailure;
    auto& options = entry->options;
    // Equal ids store the record under that id; different ones place the new option relative to
    // the anchor through SetBefore. A refusal by the list ends the call before tracking and
    // notification.
    if (!(anchor == newOption ? options.Assign(newOption, record) : options.SetBefore(anchor, newOption, record)))
        return kFailure;
    TrackLinkOption(feature, newOption);
    NotifyChange(feature, ChangeKind::OptionAdded);
    return kSuccess;
}

EngineStatus CFeatureStore::RemoveOption(FeatureId feature, OptionId option) {
    LogChange(feature);
    FeatureEntry* entry = Find(feature);
    if (!entry || !entry->options.Remove(option))
        return kFailure;
    // One removal empties the feature's whole tracked list, not just the entry for this option.
    UntrackLinkOptions(feature);
    NotifyChange(feature, ChangeKind::OptionRemoved);
    return kSuccess;
}

// Sends a single OptionRemoved for the whole list, even if it was empty already. Unlike
// RemoveOption, it leaves the tracked link options alone.
EngineStatus CFeatureStore::ClearOptions(FeatureId feature) {
    LogChange(feature);
    FeatureEntry* entry = Find(feature);
    if (!entry)
        return kFailure;
    entry->options.Clear();
    NotifyChange(feature, ChangeKind::OptionRemoved);
    return kSuccess;
}

int CFeatureStore::GetTreeViewOptionCount(FeatureId feature) {
    const FeatureEntry* entry = Find(feature);
    return entry ? entry->treeViewOptions.GetCount() : 0;
}

EngineStatus CFeatureStore::GetTreeViewOptionByIndex(int index, FeatureId feature, LONG& optionIndex,
                                                     OptionId& option) {
    const FeatureEntry* entry = Find(feature);
    const auto* found = entry ? entry->treeViewOptions.ValueAt(index) : nullptr;
    if (!found)
        return kFailure;
    optionIndex = found->value.OptionIndex;
    option = found->key;
    return kSuccess;
}

EngineStatus CFeatureStore::GetTreeViewOption(FeatureId feature, OptionId option, TreeViewOption& record) {
    return CopyOut(FindOptionOrDefault(Find(feature), &FeatureEntry::treeViewOptions, option), record);
}

// Tree rows are kept apart from the options: writing one neither logs a change nor notifies, and
// no option with the same id is required.
EngineStatus CFeatureStore::SetTreeViewOption(FeatureId feature, OptionId option, const TreeViewOption& record) {
    FeatureEntry* entry = Find(feature);
    return StatusOf(entry && entry->treeViewOptions.Assign(option, record));
}

// Removing a row that is not there still succeeds as long as the feature exists, whereas
// RemoveOption fails for a missing option.
EngineStatus CFeatureStore::RemoveTreeViewOption(FeatureId feature, OptionId option) {
    FeatureEntry* entry = Find(feature);
    if (entry)
        entry->treeViewOptions.Remove(option);
    return StatusOf(entry);
}
