#include "uiplugin/settings/devmode_writer.h"

#include "uiplugin/settings/devmode_keys.h"
#include "uiplugin/settings/page_layout.h"
#include "uiplugin/settings/settings_payload.h"

CDevmodeSettingsWriter::CDevmodeSettingsWriter() : CSettingsModule(DevmodeKeyTable, kDevmodeValueRanges) {}

BYTE CDevmodeSettingsWriter::Attach(PrivateDevmode* block) {
    return block && IsInitialised() && Guarded([&] {
               block_ = nullptr;
               providedKeys_ = MakeKeySet();
               ForEachKey(DevmodeKeyTable, [&](SettingsKey key) {
                   if (Settings().IsKeyProvided(key.type, key.index) == 1)
                       MarkKey(*providedKeys_, key);
               });
               block_ = block;
           });
}

BYTE CDevmodeSettingsWriter::UpdateAll() {
    return block_ && Guarded(false, [&] {
               if (!TakeSnapshot())
                   return false;
               const auto layout = ReadPageLayout(Settings());
               if (!layout || !CompressToDevmode())
                   return false;
               const auto page = OrientPage(*layout);
               block_->Page = page ? page->pixels : DevicePage{};
               return true;
           });
}

void CDevmodeSettingsWriter::ClearMembers() {
    CSettingsModule::ClearMembers();
    block_ = nullptr;
    snapshot_.reset();
    providedKeys_.reset();
}

bool CDevmodeSettingsWriter::UpdateKey(SettingsKey key) {
    if (!snapshot_)
        snapshot_ = MakeSettingsStore();
    return CopyKeyToSnapshot(key) && CompressToDevmode();
}

SettingsPtr<IKeySet> CDevmodeSettingsWriter::BuildPresentKeySet() {
    ISettingsStore* const store = Settings().GetStore();
    IKeySet* const stored = store ? store->GetKeySet() : nullptr;
    auto present = MakeKeySet();
    if (!stored || !present->Union(stored->GetMasks(), providedKeys_->GetMasks()) ||
        !present->Intersect(GetKeySet()->GetMasks(), present->GetMasks()))
        return nullptr;
    return present;
}

bool CDevmodeSettingsWriter::TakeSnapshot() {
    const auto present = BuildPresentKeySet();
    if (!present)
        return false;
    snapshot_ = MakeSettingsStore();
    bool copied = true;
    const auto copy = [&](SettingsKey key) {
        copied = copied && (!ContainsKey(*present, key) || CopyKeyToSnapshot(key));
    };
    ForEachKey(DevmodeKeyTable, copy);
    ForEachKey(kDevmodeValueRanges, copy);

    // A page that the print processor marked for the preview is rendered for it, whatever the user chose.
    if (copied && ContainsKey(*present, Keys::PrintPreviewEnabled) &&
        ReadSetting(*snapshot_, Keys::PreviewPage).value_or(false))
        return WriteSetting(*snapshot_, Keys::PrintPreviewEnabled, true);
    return copied;
}

bool CDevmodeSettingsWriter::CopyKeyToSnapshot(SettingsKey key) {
    return VisitKey(key, [&](auto typedKey) {
        const auto value = ReadSetting(Settings(), typedKey);
        return value && WriteSetting(*snapshot_, typedKey, *value);
    });
}

bool CDevmodeSettingsWriter::CompressToDevmode() {
    return block_ && PackSettingsBlob(SerializeSettings(*snapshot_), *block_);
}
