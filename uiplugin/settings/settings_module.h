#pragma once

#include <span>

#include "common/contracts/settings_values.h"
#include "common/settings_module_slots.h"
#include "uiplugin/settings/components.h"

// The base of the plug-in's settings modules. A module passes its key table, implements UpdateKey, and
// extends ClearMembers, which every Init runs first, to drop its own fields.
template <typename Interface>
class CSettingsModule : public CSettingsModuleSlots<Interface> {
public:
    BYTE Init(ISettingsAccess* access) final {
        return Guarded(false, [&] {
            FreeMembers();
            if (!access)
                return false;
            // The module's keys never change, so they are marked once and copied at every Init.
            if (!ownKeys_) {
                auto marked = MakeKeySet();
                for (const auto table : {keyTable_, claimedKeys_})
                    ForEachKey(table, [&](SettingsKey key) { MarkKey(*marked, key); });
                ownKeys_ = std::move(marked);
            }
            keys_ = MakeKeySet();
            if (!keys_->InitFromMasks(ownKeys_->GetMasks()))
                return false;
            access_ = access;
            return true;
        });
    }

    // A key that fails keeps its value, and the others are still updated.
    BYTE UpdateAll() override {
        if (!access_)
            return false;
        ForEachKey(keyTable_, [&](SettingsKey key) { this->UpdateOwnedKey(key); });
        return true;
    }

    IKeySet* GetKeySet() final { return keys_.get(); }

    // Called from outside, this leaves the key set to whoever took it with GetKeySet.
    void ClearMembers() override {
        access_ = nullptr;
        static_cast<void>(keys_.release());
    }

    void FreeMembers() final {
        access_ = nullptr;
        keys_.reset();
        this->ClearMembers();
    }

protected:
    // The module owns the keys of both tables; UpdateAll visits those of the first, in its order.
    explicit CSettingsModule(std::span<const KeyRange> keyTable, std::span<const KeyRange> claimedKeys = {})
        : keyTable_(keyTable), claimedKeys_(claimedKeys) {}

    bool IsInitialised() const { return access_ != nullptr; }
    // Needs Init, which has always run when UpdateKey is called.
    ISettingsAccess& Settings() const { return *access_; }

    bool OwnsKey(SettingsKey key) const noexcept final { return keys_ && ContainsKey(*keys_, key); }

private:
    ISettingsAccess* access_ = nullptr;
    SettingsPtr<IKeySet> keys_;
    // What Init copies into keys_; never handed out.
    SettingsPtr<IKeySet> ownKeys_;
    std::span<const KeyRange> keyTable_;
    std::span<const KeyRange> claimedKeys_;
};
