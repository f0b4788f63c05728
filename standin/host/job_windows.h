#pragma once

#include "standin/async_ui_host/async_ui_host.h"
#include "standin/host/command_line.h"
#include "standin/preview_user/preview_user.h"
#include "standin/render_dialogs/job_dialogs_module.h"
#include "standin/render_dialogs/page_bitmaps.h"
#include "standin/user/dialog_user.h"

namespace host {

inline constexpr wchar_t kNoDisplayForPreview[] =
    L"there is no display to show the preview on: give --answer print or --answer cancel";

// Who answers the windows that a job opens.
struct Attendance {
    explicit Attendance(CommandLine& arguments);

    // The windows are on the user's own display: ./run sets ORVO_ATTENDED.
    bool isUserPresent;
    std::optional<standin::PreviewAnswer> answer;
};

// The preview and the turn-over instructions of one job. Without a user it answers them itself, and keeps
// their pictures.
class JobWindows : Pinned {
public:
    JobWindows(const standin::InstalledPrinter& printer, standin::SpooledJob& spooled, Attendance attendance);

    // After the job. Fails when there was a preview and nobody to answer it.
    bool WasCancelledInPreview();
    // Into the folder as the user gave it.
    void SavePictures(const std::wstring& folder) const;

private:
    void OnSummary(const JobSummary& summary);

    const standin::InstalledPrinter& printer_;
    standin::SpooledJob& spooled_;
    const Attendance attendance_;
    std::map<std::wstring, standin::Picture> pictures_;
    std::optional<standin::PreviewUser> previewUser_;
    std::optional<standin::DialogUser> dialogUser_;
    const standin::JobDialogsModule dialogs_;
    const standin::PageBitmaps pageBitmaps_;
    standin::AsyncUIHost uiHost_;
};

}  // namespace host
