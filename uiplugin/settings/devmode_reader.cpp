#include "uiplugin/settings/devmode_reader.h"

#include "common/system_info.h"
#include "common/text.h"
#include "uiplugin/settings/devmode_keys.h"
#include "uiplugin/settings/host_program.h"

namespace {

// A text that fills its field without a terminator counts as not recorded.
template <typename Char>
std::basic_string<Char> RecordedText(const void* field) {
    return ByteReader(ViewBytes(field, MAX_PATH * sizeof(Char))).ReadText<Char>().value_or(std::basic_string<Char>());
}

}  // namespace

CDevmodeSettingsReader::CDevmodeSettingsReader() : CSettingsModule(DevmodeKeyTable, kDevmodeValueRanges) {}

BYTE CDevmodeSettingsReader::Load(const PrivateDevmode* block) {
    payload_.reset();
    if (!block || !IsInitialised())
        return false;
    block_ = block;
    Guarded([&] { payload_ = Unpack(*block); });
    if (!payload_)
        recent_.clear();
    return payload_ != nullptr;
}

std::shared_ptr<const SettingsPayload> CDevmodeSettingsReader::Unpack(const PrivateDevmode& block) {
    const auto seen = std::ranges::find_if(
        recent_, [&](const Unpacked& kept) { return std::memcmp(&kept.block, &block, sizeof block) == 0; });
    if (seen != recent_.end()) {
        std::rotate(recent_.begin(), seen, seen + 1);
        return recent_.front().payload;
    }
    auto bytes = UnpackSettingsBlob(block);
    auto parsed = bytes ? SettingsPayload::Parse(std::move(*bytes)) : std::nullopt;
    if (!parsed)
        return nullptr;
    auto payload = std::make_shared<const SettingsPayload>(std::move(*parsed));
    if (recent_.size() == kKeptBlocks)
        recent_.pop_back();
    recent_.insert(recent_.begin(), {block, payload});
    return payload;
}

BYTE CDevmodeSettingsReader::UpdateAll() {
    return CSettingsModule::UpdateAll() && Guarded([&] {
               if (!payload_)
                   return;
               ForEachKey(kDevmodeValueRanges, [&](SettingsKey key) { UpdateKey(key); });
               // Last, so that the block's header wins over what the blob says.
               RecordProgram();
               RecordUser();
           });
}

void CDevmodeSettingsReader::ClearMembers() {
    CSettingsModule::ClearMembers();
    block_ = nullptr;
    payload_.reset();
}

bool CDevmodeSettingsReader::UpdateKey(SettingsKey key) {
    return payload_ && payload_->Apply(key, Settings());
}

void CDevmodeSettingsReader::RecordProgram() {
    const std::string recorded = RecordedText<char>(block_->HostPath);
    const std::wstring path = recorded.empty() ? HostProgramPath() : Widen(recorded);
    if (path.empty() && !recorded.empty())
        return;
    WriteSetting(Settings(), Keys::HostName, FileNameOf(path));
    WriteSetting(Settings(), Keys::HostPath, path);
}

void CDevmodeSettingsReader::RecordUser() {
    std::wstring user = RecordedText<wchar_t>(block_->UserName);
    if (wchar_t current[MAX_PATH]; user.empty() && GetUserNameText(current, MAX_PATH) == kSuccess)
        user = current;
    WriteSetting(Settings(), Keys::UserName, user);
}
