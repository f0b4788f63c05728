/*
 * Puts typed getters, setters and presence tests over one settings store. A getter checks its
 * output pointer, lets Provide have the key computed where needed, and then reads the store; a
 * setter stores first and then passes the change to the listeners through Announce. Presence tests
 * ask the store alone and start no computation. Without a store, as before Init and after Reset or
 * ClearMembers, reads, writes and presence tests answer 0.
 */
#pragma once

#include <span>
#include <vector>

#include "common/contracts/settings_values.h"

// The store with its providers and listeners. Modules call back into it while it calls them.
class CSettingsBroker final : public ISettingsBroker, Pinned {
public:
    // Frees the store before the modules. The members' own destructors would free it after them,
    // since they run in reverse order of declaration.
    ~CSettingsBroker() { Reset(); }

    void* Destroy(DWORD flags) override { return DestroyObject(this, flags); }
    BYTE Init(ISettingsAccess* access, const SettingsModuleList* providers,
              const SettingsModuleList* listeners) override;
    // Stops at the first module that fails, so the modules after it are not updated.
    BYTE UpdateProviders() override { return UpdateModules(providers_); }
    BYTE UpdateListeners() override { return UpdateModules(listeners_); }

    // The output is checked before Provide, so a null pointer starts no provider. Provide fails
    // without a store, so store_ is not dereferenced then.
    BYTE GetBool(LONG index, BYTE* value, BYTE force, BYTE resolve) override {
        return value && Provide({EKeyTypeBool, index}, force, resolve) && store_->GetBool(index, value);
    }
    BYTE GetByte(LONG index, BYTE* value, BYTE force, BYTE resolve) override {
        return value && Provide({EKeyTypeByte, index}, force, resolve) && store_->GetByte(index, value);
    }
    BYTE GetWord(LONG index, WORD* value, BYTE force, BYTE resolve) override {
        return value && Provide({EKeyTypeWord, index}, force, resolve) && store_->GetWord(index, value);
    }
    BYTE GetDword(LONG index, DWORD* value, BYTE force, BYTE resolve) override {
        return value && Provide({EKeyTypeDword, index}, force, resolve) && store_->GetDword(index, value);
    }
    BYTE GetFloat(LONG index, float* value, BYTE force, BYTE resolve) override {
        return value && Provide({EKeyTypeFloat, index}, force, resolve) && store_->GetFloat(index, value);
    }
    BYTE GetDouble(LONG index, double* value, BYTE force, BYTE resolve) override {
        return value && Provide({EKeyTypeDouble, index}, force, resolve) && store_->GetDouble(index, value);
    }
    BYTE GetEnum(LONG index, DWORD* value, BYTE force, BYTE resolve) override {
        return value && Provide({EKeyTypeEnum, index}, force, resolve) && store_->GetEnum(index, value);
    }
    // The copy goes back through ReleaseString, and before the store is let go, because
    // ReleaseString does nothing without one.
    BYTE GetString(LONG index, CWideString** copy, BYTE force, BYTE resolve) override {
        return copy && Provide({EKeyTypeString, index}, force, resolve) && store_->GetString(index, copy);
    }
    // Needs both outputs. The copy goes back through ReleaseBinary, under the same rule as a
    // string.
    BYTE GetBinary(LONG index, BYTE** copy, DWORD* length, BYTE force, BYTE resolve) override {
        return copy && length && Provide({EKeyTypeBinary, index}, force, resolve) &&
               store_->GetBinary(index, copy, length);
    }

    // The value is in the store before the listeners run. When a listener fails, the answer is 0
    // although the new value stays stored.
    BYTE SetBool(LONG index, BYTE value, BYTE notify) override {
        return store_ && store_->SetBool(index, value) && Announce({EKeyTypeBool, index}, notify);
    }
    BYTE SetByte(LONG index, BYTE value, BYTE notify) override {
        return store_ && store_->SetByte(index, value) && Announce({EKeyTypeByte, index}, notify);
    }
    BYTE SetWord(LONG index, WORD value, BYTE notify) override {
        return store_ && store_->SetWord(index, value) && Announce({EKeyTypeWord, index}, notify);
    }
    BYTE SetDword(LONG index, DWORD value, BYTE notify) override {
        return store_ && store_->SetDword(index, value) && Announce({EKeyTypeDword, index}, notify);
    }
    BYTE SetFloat(LONG index, float value, BYTE notify) override {
        return store_ && store_->SetFloat(index, value) && Announce({EKeyTypeFloat, index}, notify);
    }
    BYTE SetDouble(LONG index, double value, BYTE notify) override {
        return store_ && store_->SetDouble(index, value) && Announce({EKeyTypeDouble, index}, notify);
    }
    BYTE SetEnum(LONG index, const DWORD* value, BYTE notify) override {
        return store_ && store_->SetEnum(index, value) && Announce({EKeyTypeEnum, index}, notify);
    }
    BYTE SetString(LONG index, const CWideString* value, BYTE notify) override {
        return store_ && store_->SetString(index, value) && Announce({EKeyTypeString, index}, notify);
    }
    BYTE SetBinary(LONG index, const BYTE* data, DWORD length, BYTE notify) override {
        return store_ && store_->SetBinary(index, data, length) && Announce({EKeyTypeBinary, index}, notify);
    }

    void ReleaseString(CWideString* copy) override;
    void ReleaseBinary(BYTE* copy) override;

    // A key that a provider could compute but the store lacks gives 0 here, while GetBool would
    // have it computed.
    BYTE HasBool(LONG index) override { return store_ && store_->HasBool(index); }
    BYTE HasByte(LONG index) override { return store_ && store_->HasByte(index); }
    BYTE HasWord(LONG index) override { return store_ && store_->HasWord(index); }
    BYTE HasDword(LONG index) override { return store_ && store_->HasDword(index); }
    BYTE HasFloat(LONG index) override { return store_ && store_->HasFloat(index); }
    BYTE HasDouble(LONG index) override { return store_ && store_->HasDouble(index); }
    BYTE HasEnum(LONG index) override { return store_ && store_->HasEnum(index); }
    BYTE HasString(LONG index) override { return store_ && store_->HasString(index); }
    BYTE HasBinary(LONG index) override { return store_ && store_->HasBinary(index); }

    // Null before Init. The store stays the broker's until ClearMembers is called.
    ISettingsStore* GetStore() override { return store_.get(); }
    // Looks at which providers own the key, not at whether the store has a value for it.
    BYTE IsKeyProvided(SettingsKeyType type, LONG index) override;

    void ClearMembers() override;
    void Reset() override;
    // Has to be run again after Init or Reset, since both empty the table.
    BYTE BuildDependencyTable() override;
    BYTE ResolveDependencies(const SettingsKey* key) override;

private:
    using Modules = std::vector<SettingsPtr<ISettingsModule>>;

    struct KeyDependencyEntry {
        // The inputs to recompute before the key, in that order; empty for a key without any. The
        // span owns nothing and points at static tables.
        std::span<const SettingsKey> keys;
        // Set while the inputs are being recomputed; meeting it set means that the key has been
        // reached from itself.
        bool inProgress = false;
    };

    static bool UpdateModules(const Modules& modules);
    static bool UpdateOwners(const Modules& modules, SettingsKey key);
    // Hands access_ to the modules' Init. A null list, or a count of 0 or less, adds nothing and
    // is no error.
    bool Adopt(const SettingsModuleList* list, Modules& modules);
    // Has the key computed when the read asks for that or the store lacks it.
    bool Provide(SettingsKey key, BYTE force, BYTE resolve);
    // A notify other than 1 leaves the listeners out and counts as success.
    bool Announce(SettingsKey key, BYTE notify) { return notify != 1 || UpdateOwners(listeners_, key); }

    // Borrowed: Reset forgets it without freeing it.
    ISettingsAccess* access_ = nullptr;
    SettingsPtr<ISettingsStore> store_;
    Modules providers_;
    Modules listeners_;
    // Indexed by type and then by key index. The inner vectors are empty until
    // BuildDependencyTable has run.
    std::array<std::vector<KeyDependencyEntry>, kKeyTypeCount> dependencies_;
};
