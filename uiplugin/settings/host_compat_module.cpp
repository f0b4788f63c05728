#include "uiplugin/settings/host_compat_module.h"

#include "common/system_info.h"
#include "common/text.h"
#include "platform/graphics_driver.h"
#include "uiplugin/settings/host_program.h"

namespace {

constexpr KeyRange kKeyTable[] = {Keys::JpegPngPassthroughEnabled};

constexpr wchar_t kNoMonoDitherProgram[] = L"CbldVB.exe";
constexpr wchar_t kNoJournalProgram[] = L"qpw.exe";
constexpr DWORD kPassthroughForbidden = 1;

}  // namespace

CHostCompatModule::CHostCompatModule() : CSettingsModule(kKeyTable) {}

BYTE CHostCompatModule::SetTarget(DEVINFO* target) {
    return target && IsInitialised() && Guarded(false, [&] {
               target_ = target;
               // One rule is about the program that made the job, the other about the one that is running.
               const auto jobProgram = ReadSetting(Settings(), Keys::HostName);
               if (!jobProgram)
                   return false;
               if (*jobProgram == kNoMonoDitherProgram)
                   target->flGraphicsCaps &= ~GCAPS_MONO_DITHER;
               if (ContainsNoCase(FileNameOf(HostProgramPath()), kNoJournalProgram))
                   target->flGraphicsCaps = GCAPS_DONTJOURNAL;
               return true;
           });
}

void CHostCompatModule::ClearMembers() {
    CSettingsModule::ClearMembers();
    target_ = nullptr;
}

bool CHostCompatModule::UpdateKey(SettingsKey) {
    if (!target_)
        return false;
    if (ReadSetting(Settings(), Keys::JpegPngPassthroughEnabled).value_or(false) && IsPassthroughAllowed())
        target_->flGraphicsCaps2 |= GCAPS2_JPEGSRC | GCAPS2_PNGSRC;
    return true;
}

bool CHostCompatModule::IsPassthroughAllowed() const {
    if (const auto restriction = ReadSetting(Settings(), Keys::PassthroughRestriction))
        return *restriction != kPassthroughForbidden;
    // Either number alone rules it out: 5.1, 6.0 and 10.0 do without.
    const WindowsVersion version = GetWindowsVersion();
    return version.major != kWindows2000.major && version.minor != kWindows2000.minor;
}
