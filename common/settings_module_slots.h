#pragma once

#include "common/contracts/settings.h"
#include "common/guarded.h"

// Leads the eighteen typed operations of a settings module to two. `Interface` is ISettingsModule or
// an extension of it.
template <typename Interface>
class CSettingsModuleSlots : public Interface {
public:
    void* Destroy(DWORD flags) final { return this->DestroyObject(this, flags); }

    BYTE UpdateBool(LONG index) final { return UpdateOwnedKey({EKeyTypeBool, index}); }
    BYTE UpdateByte(LONG index) final { return UpdateOwnedKey({EKeyTypeByte, index}); }
    BYTE UpdateWord(LONG index) final { return UpdateOwnedKey({EKeyTypeWord, index}); }
    BYTE UpdateDword(LONG index) final { return UpdateOwnedKey({EKeyTypeDword, index}); }
    BYTE UpdateFloat(LONG index) final { return UpdateOwnedKey({EKeyTypeFloat, index}); }
    BYTE UpdateDouble(LONG index) final { return UpdateOwnedKey({EKeyTypeDouble, index}); }
    BYTE UpdateEnum(LONG index) final { return UpdateOwnedKey({EKeyTypeEnum, index}); }
    BYTE UpdateString(LONG index) final { return UpdateOwnedKey({EKeyTypeString, index}); }
    BYTE UpdateBinary(LONG index) final { return UpdateOwnedKey({EKeyTypeBinary, index}); }

    BYTE OwnsBool(LONG index) final { return OwnsKey({EKeyTypeBool, index}); }
    BYTE OwnsByte(LONG index) final { return OwnsKey({EKeyTypeByte, index}); }
    BYTE OwnsWord(LONG index) final { return OwnsKey({EKeyTypeWord, index}); }
    BYTE OwnsDword(LONG index) final { return OwnsKey({EKeyTypeDword, index}); }
    BYTE OwnsFloat(LONG index) final { return OwnsKey({EKeyTypeFloat, index}); }
    BYTE OwnsDouble(LONG index) final { return OwnsKey({EKeyTypeDouble, index}); }
    BYTE OwnsEnum(LONG index) final { return OwnsKey({EKeyTypeEnum, index}); }
    BYTE OwnsString(LONG index) final { return OwnsKey({EKeyTypeString, index}); }
    BYTE OwnsBinary(LONG index) final { return OwnsKey({EKeyTypeBinary, index}); }

    // These two take the slots that follow the interface's, so they are declared first.
    // Forgets what the module was given.
    virtual void ClearMembers() = 0;
    // Returns the module to its state before Init.
    virtual void FreeMembers() { ClearMembers(); }

    virtual ~CSettingsModuleSlots() = default;

protected:
    virtual bool OwnsKey(SettingsKey key) const noexcept = 0;
    // Called for owned keys only. An exception counts as false.
    virtual bool UpdateKey(SettingsKey key) = 0;

    bool UpdateOwnedKey(SettingsKey key) {
        return OwnsKey(key) && Guarded(false, [&] { return UpdateKey(key); });
    }
};
