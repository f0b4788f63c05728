/*
 * Turns a class id into a new handler object. The table pairs each id with a function that builds
 * the matching type, and the lookup calls that function or falls back to the generic handler. Ids
 * come from two sets, features and handler classes, and share one table, so a value must not occur
 * twice: the first row would hide the second. Two ids may share a type, as RollCut and RollSave
 * do, and then each call still builds a separate object.
 */
#include "uiplugin/engine/handler_factory.h"

#include <algorithm>

#include "uiplugin/engine/plain_handlers.h"
#include "uiplugin/features/color/calibration_handler.h"
#include "uiplugin/features/color/color_adjust_handler.h"
#include "uiplugin/features/color/color_profile_handlers.h"
#include "uiplugin/features/environment/app_compat_handler.h"
#include "uiplugin/features/environment/driver_info_handler.h"
#include "uiplugin/features/environment/popup_handlers.h"
#include "uiplugin/features/environment/toolbox_handler.h"
#include "uiplugin/features/layout/booklet_handler.h"
#include "uiplugin/features/layout/fit_to_size_handler.h"
#include "uiplugin/features/layout/nup_handler.h"
#include "uiplugin/features/layout/poster_handler.h"
#include "uiplugin/features/layout/poster_tiles_handler.h"
#include "uiplugin/features/layout/roll_cut_handler.h"
#include "uiplugin/features/media/added_media_handler.h"
#include "uiplugin/features/media/orientation_handler.h"
#include "uiplugin/features/media/resolution_handler.h"
#include "uiplugin/features/paper/custom_forms_handler.h"
#include "uiplugin/features/paper/input_bin_handler.h"
#include "uiplugin/features/paper/paper_size_margins_handler.h"
#include "uiplugin/features/paper/paper_size_text_handler.h"
#include "uiplugin/features/simple/linked_options_handler.h"
#include "uiplugin/features/simple/simple_handlers.h"
#include "uiplugin/preview/sheet_preview_handler.h"
#include "uiplugin/shortcuts/shortcuts_handler.h"

namespace {

// Gives the constructors of unrelated types one common signature, so that their addresses fit in
// the table. A handler listed there must derive from IFeatureHandler and be constructible without
// arguments.
template <typename Handler>
std::unique_ptr<IFeatureHandler> Make() {
    return std::make_unique<Handler>();
}

// A row holds a function rather than an object, so the table can be constant and no handler is
// built until its id is asked for.
struct HandlerRow {
    HandlerKey classId;
    std::unique_ptr<IFeatureHandler> (*make)();
};

// In the order of the class ids.
constexpr HandlerRow kHandlers[] = {
    {Feature::PaperSize, Make<CPaperSizeHandler>},
    {Feature::PrintQuality, Make<CPrintQualityHandler>},
    {Feature::MediaType, Make<CMediaTypeHandler>},
    {Feature::InputBin, Make<CInputBinHandler>},
    {Feature::Orientation, Make<COrientationHandler>},
    {Feature::BorderlessPaperSize, Make<CBorderlessHandler>},
    {Feature::FitToOtherSizeChoice, Make<CFitToSizeHandler>},
    {Feature::Resolution, Make<CResolutionHandler>},
    {Feature::Duplex, Make<CDuplexHandler>},
    {Feature::NupChoice, Make<CNupHandler>},
    {Feature::BookletPrintingChoice, Make<CBookletHandler>},
    {HandlerClass::LayoutPreview, Make<CLayoutPreviewHandler>},
    {HandlerClass::NotifyRelay, Make<CNotifyRelayHandler>},
    {HandlerClass::Toolbox, Make<CToolboxHandler>},
    {Feature::InputColorSpace, Make<CInputColorSpaceHandler>},
    {HandlerClass::Shortcuts, Make<CShortcutsHandler>},
    {HandlerClass::SheetPreview, Make<CSheetPreviewHandler>},
    {HandlerClass::ColorAdjust, Make<CColorAdjustHandler>},
    {Feature::MarginMode, Make<CMarginModeHandler>},
    {Feature::Poster, Make<CPosterHandler>},
    {Feature::DuplexUnit, Make<CDuplexUnitHandler>},
    {Feature::ColorProfile, Make<CColorProfileHandler>},
    {HandlerClass::DriverInfo, Make<CDriverInfoHandler>},
    {HandlerClass::PaperSizeMargins, Make<CPaperSizeMarginsHandler>},
    {HandlerClass::CustomForms, Make<CCustomFormsHandler>},
    {Feature::Copies, Make<CCopiesHandler>},
    {Feature::Collate, Make<CCollateHandler>},
    {Feature::AppCompat, Make<CAppCompatHandler>},
    {HandlerClass::PosterTiles, Make<CPosterTilesHandler>},
    {Feature::GatedState, Make<CGatedStateHandler>},
    {HandlerClass::RollCut, Make<CRollCutHandler>},
    {HandlerClass::RollSave, Make<CRollCutHandler>},
    {HandlerClass::PaperSizeText, Make<CPaperSizeTextHandler>},
    {HandlerClass::PopupSettings, Make<CPopupSettingsHandler>},
    {HandlerClass::RegionalPen, Make<CRegionalPenHandler>},
    {HandlerClass::AddedMedia, Make<CAddedMediaHandler>},
    {HandlerClass::Calibration, Make<CCalibrationHandler>},
    {HandlerClass::LinkedOptions, Make<CLinkedOptionsHandler>},
};

}  // namespace

// The caller owns the result and gets a fresh object with each call. An unknown id is no error: it
// yields a CFeatureHandler, and generic tells the two cases apart.
std::unique_ptr<IFeatureHandler> CFeatureHandlerFactory::CreateFeatureHandler(HandlerKey classId, bool& generic) {
    // A linear search by id, so the result does not depend on the rows being sorted. A new handler
    // needs just a row of its own.
    const auto* row = std::ranges::find(kHandlers, classId, &HandlerRow::classId);
    generic = row == std::end(kHandlers);
    // The row may be read only when the search did not run to the end of the table, which is what
    // generic records.
    return generic ? Make<CFeatureHandler>() : row->make();
}
