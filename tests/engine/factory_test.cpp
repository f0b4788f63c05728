// Which handler a ClassId of the capabilities database brings.

#include <typeindex>

#include "tests/engine/sample_engine.h"
#include "uiplugin/engine/handler_factory.h"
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

// Asks the factory directly, without a database or a driver state. Two ids may share a class, as
// 4254 and 4255 do with CRollCutHandler. A handler that gets a class of its own needs its row in
// this table, since the case cannot notice an id that is not listed.
TEST_CASE("each handler class id brings its own class, and every other id the generic handler") {
    // A derived class is not enough: the id must bring that very class.
    const std::pair<HandlerKey, std::type_index> kClasses[] = {
        {4114, typeid(CPaperSizeHandler)},       {4115, typeid(CPrintQualityHandler)},
        {4116, typeid(CMediaTypeHandler)},       {4117, typeid(CInputBinHandler)},
        {4118, typeid(COrientationHandler)},     {4119, typeid(CBorderlessHandler)},
        {4120, typeid(CFitToSizeHandler)},       {4123, typeid(CResolutionHandler)},
        {4125, typeid(CDuplexHandler)},          {4128, typeid(CNupHandler)},
        {4130, typeid(CBookletHandler)},         {4132, typeid(CLayoutPreviewHandler)},
        {4133, typeid(CNotifyRelayHandler)},     {4135, typeid(CToolboxHandler)},
        {4138, typeid(CInputColorSpaceHandler)}, {4143, typeid(CShortcutsHandler)},
        {4145, typeid(CSheetPreviewHandler)},    {4166, typeid(CColorAdjustHandler)},
        {4215, typeid(CMarginModeHandler)},      {4219, typeid(CPosterHandler)},
        {4221, typeid(CDuplexUnitHandler)},      {4227, typeid(CColorProfileHandler)},
        {4231, typeid(CDriverInfoHandler)},      {4233, typeid(CPaperSizeMarginsHandler)},
        {4234, typeid(CCustomFormsHandler)},     {4235, typeid(CCopiesHandler)},
        {4236, typeid(CCollateHandler)},         {4237, typeid(CAppCompatHandler)},
        {4243, typeid(CPosterTilesHandler)},     {4250, typeid(CGatedStateHandler)},
        {4254, typeid(CRollCutHandler)},         {4255, typeid(CRollCutHandler)},
        {4258, typeid(CPaperSizeTextHandler)},   {4259, typeid(CPopupSettingsHandler)},
        {4260, typeid(CRegionalPenHandler)},     {4261, typeid(CAddedMediaHandler)},
        {4262, typeid(CCalibrationHandler)},     {4263, typeid(CLinkedOptionsHandler)},
    };
    for (const auto& [classId, type] : kClasses) {
        // The checks in the loop are the same for all rows, so a failure must name its id.
        CAPTURE(classId);
        // Starts with the opposite of the expected answer, so that a factory that leaves the flag
        // untouched fails the check.
        bool generic = true;
        const auto handler = CFeatureHandlerFactory::CreateFeatureHandler(classId, generic);
        // Ends the case on a null handler, which must not be dereferenced below.
        REQUIRE(handler);
        CHECK_FALSE(generic);
        // typeid of the dereferenced pointer gives the class of the object itself, not that of the
        // pointer. For 4118 it must be COrientationHandler, and a class derived from it would
        // fail.
        CHECK(std::type_index(typeid(*handler)) == type);
    }
    // Ids outside the table: zero, the one just below its lowest (4114), one in the gap between
    // 4120 and 4123, and one above its highest (4263).
    for (const HandlerKey classId : {HandlerKey{0}, HandlerKey{4113}, HandlerKey{4121}, HandlerKey{4312}}) {
        bool generic = false;
        const auto handler = CFeatureHandlerFactory::CreateFeatureHandler(classId, generic);
        CHECK(generic);
        // The flag alone would not show that the object is the plain CFeatureHandler, so its class
        // is compared as well.
        CHECK(std::type_index(typeid(*handler)) == std::type_index(typeid(CFeatureHandler)));
    }
}

// Goes the whole way that the case above leaves out: HandlerOf finds the feature's record, takes
// the class id from it and asks the state for that handler. A wrong class id in the database row
// fails here, though the factory is right.
TEST_CASE("the sample's row reaches the gated handler, which greys nothing on an unrestricted host") {
    SampleEngine engine;
    engine.Load();
    CHECK(std::type_index(typeid(engine.HandlerOf(4250))) == std::type_index(typeid(CGatedStateHandler)));
    // Read after Load, which has loaded the rules and the features, so this is the state that a
    // page would start with.
    CHECK(engine.Store().GetFeatureState(4250) == WidgetState::Enabled);
}
