#include "presentation/controller.h"
#include "presentation/help.h"
#include "presentation/widget_group.h"
#include "presentation/widgets/buttons.h"

namespace {

// Controls that share this feature each have a help topic of their own.
constexpr FeatureId kSharedControlFeature = 6057;

bool HasRadioOption(const COrvoWidget& widget, DWORD id) {
    return widget.GetCtrlType() == CtrlType_RadioButton &&
           static_cast<const COrvoRadioButton&>(widget).GetOptions().Contains(id);
}

bool IsGroupBox(HWND control) {
    return (SendMessageW(control, WM_GETDLGCODE, 0, 0) & DLGC_STATIC) &&
           (GetWindowLongW(control, GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX;
}

// Screen rectangles are the same on a mirrored page. A group box yields to the controls inside it.
HWND ControlAt(HWND dialog, POINT onScreen) {
    HWND groupBox = nullptr;
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        RECT area{};
        if (!IsWindowVisible(child) || !GetWindowRect(child, &area) || !PtInRect(&area, onScreen))
            continue;
        if (!IsGroupBox(child))
            return child;
        groupBox = child;
    }
    return groupBox;
}

// Null when the product has no help file.
const COrvoHelp* FindHelp(COrvoPresentationController* controller) {
    const wchar_t* file = controller ? controller->GetHelpFilePath() : nullptr;
    return file ? &GetHelpObject(file) : nullptr;
}

}  // namespace

DWORD COrvoWidgetGroup::HelpTopicOf(DWORD id) const {
    for (const COrvoWidget* widget : widgets_) {
        if (HasRadioOption(*widget, id))
            return widget->GetHelpId(id);
    }
    const COrvoWidget* widget = FindWidget(id);
    if (!widget || !controller_)
        return 0;
    const FeatureId feature = widget->GetFeatureId();
    return feature == kSharedControlFeature ? widget->GetHelpId(id) : controller_->GetFeatureHelpId(feature);
}

void COrvoWidgetGroup::ShowButtonHelp(HWND button, DWORD id) const {
    if (const COrvoHelp* help = FindHelp(controller_))
        help->ShowTopic(button, controller_->GetFeatureHelpId(controller_->GetControlFeature(id)), id);
}

bool COrvoWidgetGroup::ShowControlHelp(HWND control) const {
    const DWORD id = GetDlgCtrlID(control);
    const DWORD topic = HelpTopicOf(id);
    const COrvoHelp* help = topic != 0 ? FindHelp(controller_) : nullptr;
    if (help)
        help->ShowTopic(control, topic, id);
    return help != nullptr;
}

bool COrvoWidgetGroup::ShowWhatsThis(HWND owner, POINT onScreen) const {
    const HWND control = ControlAt(window_, onScreen);
    const DWORD id = control ? GetDlgCtrlID(control) : 0;
    const DWORD topic = HelpTopicOf(id);
    const COrvoHelp* help = topic != 0 ? FindHelp(controller_) : nullptr;
    if (help)
        help->ShowContextHelp(owner, topic, id);
    return help != nullptr;
}
