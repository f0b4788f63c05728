#pragma once

#include "uiplugin/settings/settings_module.h"
#include "uiplugin/settings/settings_payload.h"

// Loads the keys of a private DEVMODE block into the settings. Keys that the block lacks keep their values.
// It keeps what it unpacked of the last few distinct blocks, across Init, so that a block seen again, byte
// for byte, is not unpacked again; a load that fails forgets them all. Whoever owns a reader keeps it for
// one printer.
class CDevmodeSettingsReader final : public CSettingsModule<IDevmodeSettingsReader> {
public:
    CDevmodeSettingsReader();

    // The block must outlive the updates, which read its program and user.
    BYTE Load(const PrivateDevmode* block) override;
    BYTE UpdateAll() override;
    void ClearMembers() override;

private:
    struct Unpacked {
        PrivateDevmode block;
        std::shared_ptr<const SettingsPayload> payload;
    };
    static constexpr size_t kKeptBlocks = 4;

    bool UpdateKey(SettingsKey key) override;
    void RecordProgram();
    void RecordUser();
    // Null when the block does not pass.
    std::shared_ptr<const SettingsPayload> Unpack(const PrivateDevmode& block);

    const PrivateDevmode* block_ = nullptr;
    std::shared_ptr<const SettingsPayload> payload_;
    // Newest first.
    std::vector<Unpacked> recent_;
};
