#include "uiplugin/settings/settings_store.h"

#include "common/guarded.h"
#include "uiplugin/settings/components.h"
#include "uiplugin/settings/key_set.h"

namespace {

constexpr auto kFixedWidthTypes = std::span(kKeyTypes).first<EKeyTypeString>();

struct TypeArray {
    void* data = nullptr;
    DWORD bytes = 0;
    DWORD count = 0;
};

std::optional<TypeArray> ReadTypeArray(ISettingsStore& store, SettingsKeyType type) {
    TypeArray array;
    if (!store.GetTypeArray(type, &array.data, &array.bytes, &array.count) || array.count > kMostKeys ||
        (array.count > 0 && !array.data))
        return std::nullopt;
    return array;
}

template <typename Element>
std::optional<std::span<Element>> ReadTable(ISettingsStore& store, SettingsKeyType type) {
    const auto array = ReadTypeArray(store, type);
    if (!array)
        return std::nullopt;
    if (array->count == 0)
        return std::span<Element>();
    const auto& table = *static_cast<const SettingsArray<Element>*>(array->data);
    if (!table.elements || static_cast<DWORD>(table.count) != array->count)
        return std::nullopt;
    return std::span(table.elements, array->count);
}

template <typename Element>
SettingsArray<Element> TableOf(std::vector<Element>& elements) {
    const auto count = static_cast<LONG>(elements.size());
    return {elements.data(), count, count};
}

SettingsBinaryRecord RecordOf(Bytes& value) {
    return {value.empty() ? nullptr : value.data(), static_cast<WORD>(value.size())};
}

}  // namespace

DWORD ValueArraySize(SettingsKeyType type, DWORD count) {
    constexpr DWORD kWidths[] = {
        0, sizeof(BYTE), sizeof(WORD), sizeof(DWORD), sizeof(float), sizeof(double), sizeof(DWORD)};
    return type == EKeyTypeBool ? MaskSize(count) : count * kWidths[type];
}

// Both initialisations set the key set last: without one the store refuses every key.
BYTE CSettingsStore::Init() {
    FreeArrays();
    return Guarded([&] {
        held_.layoutVersion = kSettingsLayoutVersion;
        held_.counts = kKeyCounts;
        for (const SettingsKeyType type : kFixedWidthTypes)
            held_.arrays[type].resize(ValueArraySize(type, kKeyCounts[type]));
        held_.strings.resize(kKeyCounts[EKeyTypeString]);
        held_.binaries.resize(kKeyCounts[EKeyTypeBinary]);
        PublishTables();
        held_.keys = MakeKeySet();
    });
}

BYTE CSettingsStore::InitFrom(ISettingsStore* source) {
    if (source == this)
        return held_.keys != nullptr;
    FreeArrays();
    const bool copied =
        source && Guarded(false, [&] {
            auto keys = MakeKeySet();
            if (!keys->InitFrom(source->GetKeySet()) || !source->GetLayoutVersion(&held_.layoutVersion) ||
                !std::ranges::all_of(kFixedWidthTypes, [&](auto type) { return CopyArray(*source, type); }) ||
                !CopyStrings(*source) || !CopyBinaries(*source))
                return false;
            PublishTables();
            held_.keys = std::move(keys);
            return true;
        });
    if (!copied)
        FreeArrays();
    return copied;
}

bool CSettingsStore::CopyArray(ISettingsStore& source, SettingsKeyType type) {
    const auto array = ReadTypeArray(source, type);
    if (!array || array->bytes != ValueArraySize(type, array->count))
        return false;
    AppendBytes(held_.arrays[type], ViewBytes(array->data, array->bytes));
    held_.counts[type] = array->count;
    return true;
}

bool CSettingsStore::CopyStrings(ISettingsStore& source) {
    const auto table = ReadTable<CWideString*>(source, EKeyTypeString);
    if (!table)
        return false;
    for (const CWideString* text : *table) {
        if (!text)
            return false;
        held_.strings.push_back(*text);
    }
    held_.counts[EKeyTypeString] = static_cast<DWORD>(table->size());
    return true;
}

bool CSettingsStore::CopyBinaries(ISettingsStore& source) {
    const auto table = ReadTable<SettingsBinaryRecord>(source, EKeyTypeBinary);
    if (!table)
        return false;
    for (const auto& [data, length] : *table) {
        if (length > 0 && !data)
            return false;
        held_.binaries.emplace_back(data, data + length);
    }
    held_.counts[EKeyTypeBinary] = static_cast<DWORD>(table->size());
    return true;
}

void CSettingsStore::PublishTables() {
    for (CWideString& text : held_.strings)
        stringPointers_.push_back(&text);
    for (Bytes& value : held_.binaries)
        binaryRecords_.push_back(RecordOf(value));
    stringTable_ = TableOf(stringPointers_);
    binaryTable_ = TableOf(binaryRecords_);
}

void CSettingsStore::FreeArrays() {
    stringTable_ = {};
    binaryTable_ = {};
    stringPointers_.clear();
    binaryRecords_.clear();
    held_ = {};
}

BYTE CSettingsStore::GetLayoutVersion(DWORD* version) {
    if (version)
        *version = held_.layoutVersion;
    return version != nullptr;
}

BYTE CSettingsStore::GetBool(LONG index, BYTE* value) {
    if (!value || !HasBool(index))
        return false;
    *value = TestBit(held_.arrays[EKeyTypeBool].data(), index);
    return true;
}

BYTE CSettingsStore::GetString(LONG index, CWideString** copy) {
    return copy && HasString(index) &&
           Guarded([&] { *copy = &held_.handedOutStrings.emplace_back(held_.strings[index]); });
}

BYTE CSettingsStore::GetBinary(LONG index, BYTE** copy, DWORD* length) {
    return copy && length && HasBinary(index) && Guarded([&] {
               const Bytes& value = held_.binaries[index];
               *copy = value.empty() ? nullptr : held_.handedOutBinaries.emplace_back(value).data();
               *length = static_cast<DWORD>(value.size());
           });
}

BYTE CSettingsStore::SetBool(LONG index, BYTE value) {
    if (!HasSlot({EKeyTypeBool, index}))
        return false;
    AssignBit(held_.arrays[EKeyTypeBool].data(), index, value == 1);
    held_.keys->MarkBool(index);
    return true;
}

BYTE CSettingsStore::SetString(LONG index, const CWideString* value) {
    return value && HasSlot({EKeyTypeString, index}) && Guarded([&] {
               held_.strings[index] = *value;
               held_.keys->MarkString(index);
           });
}

BYTE CSettingsStore::SetBinary(LONG index, const BYTE* data, DWORD length) {
    const DWORD size = data ? length : 0;
    return size <= kLargestBinaryValue && HasSlot({EKeyTypeBinary, index}) && Guarded([&] {
               held_.binaries[index] = Bytes(data, data + size);
               binaryRecords_[index] = RecordOf(held_.binaries[index]);
               held_.keys->MarkBinary(index);
           });
}

void CSettingsStore::ReleaseString(CWideString* copy) {
    held_.handedOutStrings.remove_if([&](const CWideString& text) { return &text == copy; });
}

void CSettingsStore::ReleaseBinary(BYTE* copy) {
    held_.handedOutBinaries.remove_if([&](const Bytes& value) { return value.data() == copy; });
}

BYTE CSettingsStore::GetTypeArray(SettingsKeyType type, void** data, DWORD* bytes, DWORD* count) {
    if (!data || !bytes || !count || !IsValidKeyType(type))
        return false;
    *bytes = 0;
    *count = held_.counts[type];
    if (type == EKeyTypeString) {
        *data = &stringTable_;
    } else if (type == EKeyTypeBinary) {
        *data = &binaryTable_;
    } else {
        Bytes& array = held_.arrays[type];
        *data = array.empty() ? nullptr : array.data();
        *bytes = static_cast<DWORD>(array.size());
    }
    return true;
}
