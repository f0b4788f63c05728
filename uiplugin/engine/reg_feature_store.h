#pragma once

#include <optional>

#include "common/bytes.h"
#include "common/contracts/feature_store.h"
#include "common/registry_watch.h"

class IEngineServices;

struct FeatureValueEntry {
    DWORD FeatureState;
    OptionId Option;
    ::OptionState OptionState;
};

// Visited newest feature first.
class CFeatureValueMap : public CHashMap<FeatureValueEntry> {
public:
    // A feature that is there keeps its place.
    bool Set(FeatureId feature, const FeatureValueEntry& values) { return Assign(feature, values); }
};

// What is stored for one printer, read again only once the registry has changed below the printer's key or
// the user's key of the maker.
using CStoredFeatureValues = CPrinterUserReading<std::optional<Bytes>>;

// Keeps features for each user and printer in the registry, outside the DEVMODE.
class CRegFeatureStore {
public:
    explicit CRegFeatureStore(IFeatureStore* store) : store_(store) {}

    // Without a store both succeed and write nothing.
    EngineStatus SaveFeatureValues(const CNodeList<FeatureId>& features, IEngineServices* services);
    EngineStatus SaveFeatureValuesFor(const CNodeList<FeatureId>& features, HANDLE printer);
    // Sets each of `features` from its first stored entry; entries of other features, and repeats, are left
    // alone. Fails when nothing is stored. What is stored is read through `stored` when one is given.
    EngineStatus LoadFeatureValues(const CNodeList<FeatureId>& features, IEngineServices* services,
                                   CStoredFeatureValues* stored = nullptr);

    static Bytes SerializeFeatureValues(const CFeatureValueMap& values);

private:
    IFeatureStore* store_;
};

void WriteFeatureValueWord(Bytes& bytes, DWORD value);
// 0 for a negative word, and beyond the end.
DWORD ReadFeatureValueWord(ByteReader& reader);
