/*
 * Fills a modal request with three steps, each pairing its number with a bitmap's resource id, and
 * with the modules that hold the texts and the bitmaps. It carries the printer's own handle, so
 * use it while the printer exists.
 */
#include "standin/render_dialogs/job_dialogs_module.h"

#include "common/driver_ini.h"
#include "common/text.h"

namespace standin {

ManualDuplexRequest TurnOverInstructions(const InstalledPrinter& printer) {
    // The bitmaps of step_pictures.py, and texts of the sample printer's job_dialogs.txt.
    constexpr ManualDuplexStep kSteps[] = {{1, 30501}, {2, 30502}, {3, 3140}};
    ManualDuplexRequest request = {};
    CopyText(request.StringModulePath, printer.DriverFile(kDefaultStringModule).native());
    CopyText(request.BitmapModulePath, printer.DriverFile(L"steppictures.dll").native());
    std::ranges::copy(kSteps, request.Steps);
    request.Modal = TRUE;
    request.PrinterHandle.Handle = printer.Handle();
    return request;
}

}  // namespace standin
