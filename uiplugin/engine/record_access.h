#pragma once

// What the files of CFeatureStore share. A record that was not found is null.

#include "common/contracts/feature_store.h"

// The value of FeatureInfo::UiDataStore.
inline constexpr DWORD kKeptInRegistry = 1;

template <typename Record, typename Field>
EngineStatus ReadField(const Record* record, Field Record::*field, Field& value) {
    if (record)
        value = record->*field;
    return StatusOf(record);
}

template <typename Record, typename Field, typename Value>
EngineStatus WriteField(Record* record, Field Record::*field, const Value& value) {
    if (record)
        record->*field = value;
    return StatusOf(record);
}

template <typename Record>
const Record* FindOptionOrDefault(const FeatureEntry* entry, CHashMap<Record> FeatureEntry::*map, OptionId option) {
    if (!entry)
        return nullptr;
    const Record* record = (entry->*map).Find(option);
    return record ? record : (entry->*map).Find(entry->info.Default);
}

constexpr bool OpensEditor(FeatureId feature, OptionId option) {
    if (feature == Feature::PaperSize)
        return option == Option::UserDefined || option == Option::CustomPaper;
    return feature == Feature::MediaType && option == Option::UserDefined;
}
