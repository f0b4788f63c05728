#pragma once

#include "common/hash_map.h"

// The presentation module's map: visited newest entry first, and a key keeps its place when it is set again.
template <typename Value = std::uintptr_t>
class CIntHashMap : public CHashMap<Value> {
public:
    bool Set(DWORD key, Value value) { return this->Assign(key, std::move(value)); }
    Value* ItemAt(int index) { return this->ValueAddressAt(index); }
};
