#include "standin/host/job_windows.h"

#include "common/contracts/async_ui_request.h"
#include "common/text.h"

namespace host {

using standin::PreviewAnswer;

// Only the variable's presence counts, not its value.
Attendance::Attendance(CommandLine& arguments) : isUserPresent(_wgetenv(L"ORVO_ATTENDED") != nullptr) {
    const auto text = arguments.TakeValue(L"--answer");
    if (!text)
        return;
    if (*text != L"print" && *text != L"cancel")
        Fail(L"--answer takes print or cancel, not '" + *text + L"'");
    answer = *text == L"print" ? PreviewAnswer::Print : PreviewAnswer::Cancel;
}

JobWindows::JobWindows(const standin::InstalledPrinter& printer, standin::SpooledJob& spooled, Attendance attendance)
    : printer_(printer), spooled_(spooled), attendance_(attendance), pageBitmaps_(spooled) {
    // The callback holds this object's address, so the object must stay in place and alive while
    // the job prints.
    spooled.render.onSummary = [this](const JobSummary& summary) { OnSummary(summary); };
    if (attendance.isUserPresent)
        return;
    previewUser_.emplace([this](standin::PreviewWindow preview) {
        pictures_.emplace(L"preview.png", preview.Screenshot());
        // Without --answer the preview is cancelled so that the job can end; WasCancelledInPreview
        // then turns that into a failure.
        preview.Answer(attendance_.answer.value_or(PreviewAnswer::Cancel));
    });
    dialogUser_.emplace([this](standin::Window dialog) {
        pictures_.emplace(L"turn-over.png", dialog.Screenshot());
        dialog[IDOK].Click();
    });
}

void JobWindows::OnSummary(const JobSummary& summary) {
    if (!summary.SecondPassFlag || spooled_.render.IsPreviewPass())
        return;
    Print(Format(L"turning the sheets over after side %u\n", static_cast<unsigned>(spooled_.render.sides.size())));
    const ManualDuplexRequest instructions = standin::TurnOverInstructions(printer_);
    dialogs_.VDisplayDialog(&instructions, TRUE);
}

bool JobWindows::WasCancelledInPreview() {
    if (previewUser_ && previewUser_->Finish() > 0 && !attendance_.answer)
        Fail(kNoDisplayForPreview);
    return std::ranges::count(uiHost_.Served(), AsyncUIEntryPoint::PrintPreview + std::wstring(L": Cancel")) > 0;
}

void JobWindows::SavePictures(const std::wstring& given) const {
    // With no pictures the folder is not made, but pictures that an earlier run left there are
    // still deleted below.
    const standin::Path folder = pictures_.empty() ? WindowsPath(given) : MadeFolder(given);
    for (const wchar_t* name : {L"preview.png", L"turn-over.png"})
        DeleteFileW((folder / name).c_str());
    for (const auto& [name, picture] : pictures_)
        picture.SavePng(folder / name);
}

}  // namespace host
