#include "uiplugin/shortcuts/shortcut_record.h"

#include <algorithm>

namespace {

// An index is padded to the size that its entries would have with the longest names.
constexpr size_t kIndexEntrySize = 2 * sizeof(LONG) + kOptionTextSize * sizeof(wchar_t);
static_assert(kIndexEntrySize == 528);

bool HasOption(SettingKind kind) {
    return kind == SettingKind::Option || kind == SettingKind::Both;
}

bool HasCustomOption(SettingKind kind) {
    return kind == SettingKind::CustomOption || kind == SettingKind::Both;
}

template <typename Number>
void PutNumber(Bytes& bytes, Number number) {
    AppendBytes(bytes, BytesOf(static_cast<LONG>(number)));
}

// A stored text ends with three zero bytes.
void PutBlobString(Bytes& bytes, const std::wstring& text) {
    AppendBytes(bytes, ViewBytes(text.c_str(), (text.size() + 1) * sizeof(wchar_t)));
    bytes.push_back(0);
}

// Options keep their sign: sliders go below 0.
bool GetOption(ByteReader& reader, OptionId& option) {
    const auto read = reader.Read<OptionId>();
    option = read.value_or(0);
    return read.has_value();
}

template <typename Number>
bool GetNumber(ByteReader& reader, Number& number) {
    LONG value = 0;
    const bool isRead = GetOption(reader, value);
    number = static_cast<Number>(std::max<LONG>(value, 0));
    return isRead;
}

bool GetBlobString(ByteReader& reader, std::wstring& text) {
    const auto read = reader.ReadText<wchar_t>();
    text = read.value_or(L"");
    return read && reader.Skip(1);
}

bool FitsOption(const std::wstring& text) {
    return text.size() < kOptionTextSize;
}

bool GetSetting(ByteReader& reader, ShortcutSetting& setting) {
    return GetNumber(reader, setting.featureId) && GetNumber(reader, setting.kind) &&
           GetNumber(reader, setting.state) && (!HasOption(setting.kind) || GetOption(reader, setting.option)) &&
           (!HasCustomOption(setting.kind) || GetOption(reader, setting.customOption));
}

}  // namespace

Bytes SerializeShortcut(const ShortcutRecord& record) {
    Bytes bytes;
    PutNumber(bytes, record.id);
    PutBlobString(bytes, record.name);
    PutNumber(bytes, record.baseId);
    PutBlobString(bytes, record.baseName);
    PutNumber(bytes, record.settings.size());
    for (const ShortcutSetting& setting : record.settings) {
        PutNumber(bytes, setting.featureId);
        PutNumber(bytes, setting.kind);
        PutNumber(bytes, setting.state);
        if (HasOption(setting.kind))
            PutNumber(bytes, setting.option);
        if (HasCustomOption(setting.kind))
            PutNumber(bytes, setting.customOption);
    }
    return bytes;
}

std::optional<ShortcutRecord> ParseShortcut(ByteView bytes) {
    ByteReader reader(bytes);
    ShortcutRecord record;
    size_t count = 0;
    if (!GetNumber(reader, record.id) || !GetBlobString(reader, record.name) || !GetNumber(reader, record.baseId) ||
        !GetBlobString(reader, record.baseName) || !GetNumber(reader, count) || !FitsOption(record.name) ||
        !FitsOption(record.baseName))
        return std::nullopt;
    while (record.settings.size() < count) {
        if (!GetSetting(reader, record.settings.emplace_back()))
            return std::nullopt;
    }
    std::ranges::reverse(record.settings);
    return record;
}

Bytes SerializeShortcutIndex(const ShortcutIndex& index) {
    Bytes bytes;
    PutNumber(bytes, index.size());
    for (const ShortcutIndexEntry& entry : index) {
        PutNumber(bytes, entry.id);
        PutNumber(bytes, entry.baseId);
        PutBlobString(bytes, entry.name);
    }
    bytes.resize(std::max(bytes.size(), sizeof(LONG) + kIndexEntrySize * index.size()));
    return bytes;
}

ShortcutIndex ParseShortcutIndex(ByteView bytes) {
    ByteReader reader(bytes);
    ShortcutIndex index;
    size_t count = 0;
    for (GetNumber(reader, count); count > 0; --count) {
        ShortcutIndexEntry entry;
        if (!GetNumber(reader, entry.id) || !GetNumber(reader, entry.baseId) || !GetBlobString(reader, entry.name))
            break;
        // Too high a count reads the padding as entries without a name.
        if (!entry.name.empty() && FitsOption(entry.name))
            index.push_back(std::move(entry));
    }
    return index;
}

void UpdateCustomizedSetting(ShortcutSettings& settings, const SettingChange& change) {
    auto setting = std::ranges::find(settings, change.feature, &ShortcutSetting::featureId);
    if (setting == settings.end() || !(HasOption(setting->kind) || HasCustomOption(setting->kind))) {
        settings.insert(settings.begin(), {change.feature, change.kind, HasOption(change.kind) ? change.value : 0,
                                           HasCustomOption(change.kind) ? change.value : 0});
        return;
    }
    if (change.kind == SettingKind::Option && change.atDefault) {
        if (setting->kind == SettingKind::Option) {
            settings.erase(setting);
        } else {
            setting->kind = SettingKind::CustomOption;
            setting->option = 0;
        }
        return;
    }
    if (change.kind == SettingKind::Both && setting->kind == SettingKind::Both && change.inConflict)
        return;
    if (change.kind != SettingKind::Option || setting->kind != SettingKind::Option)
        setting->kind = SettingKind::Both;
    if (HasOption(change.kind))
        setting->option = change.value;
    if (HasCustomOption(change.kind))
        setting->customOption = change.value;
}
