#pragma once

#include <windows.h>

#include <compstui.h>

#include <optional>
#include <string>

#include "common/contracts/feature_store.h"
#include "common/owners.h"
#include "common/status.h"
#include "presentation/environment.h"
#include "presentation/widgets/items.h"
#include "presentation/widgets/widget_row.h"

class COrvoPresentationController;
class COrvoWidgetGroup;

// What SetValue and SetText do besides storing.
namespace WidgetUpdate {
inline constexpr DWORD Notify = 1;
inline constexpr DWORD Refresh = 2;
// Goes on even when nothing changes.
inline constexpr DWORD Force = 4;
// Texts only: the control was left. The controller is told, and writes nothing.
inline constexpr DWORD Focus = 16;
}  // namespace WidgetUpdate

// The longest text that a widget keeps.
inline constexpr int kLongestWidgetText = MAX_PATH - 1;

class IOrvoWidget {
public:
    virtual ~IOrvoWidget() = default;

    virtual DWORD GetFeatureId() const = 0;
    virtual DWORD GetControlId() const = 0;
    virtual ECtrlType GetCtrlType() const = 0;
    virtual LONG GetValue() const = 0;
    virtual void SetText(const wchar_t* text, DWORD flags) = 0;
    virtual void SetValue(LONG value, DWORD flags) = 0;
    virtual void SetState(WidgetState state) = 0;
    virtual LONG Reserved8() = 0;
    virtual DWORD GetStringId() const = 0;
    virtual void SetStringId(DWORD id) = 0;
    virtual COrvoWidgetGroup* GetGroup() const = 0;
    // Without a text the control gets that of the widget's string id.
    virtual void SetControlText(HWND dialog, const wchar_t* text) = 0;
    virtual EngineStatus ChangeStringId(DWORD id) = 0;
    virtual void SetRange(LONG limit, float low, float high) = 0;
    virtual DWORD GetLevelId() const = 0;
    virtual EEndControl GetEndControl() const = 0;
    virtual void SetFocus() = 0;
};

// One control, bound to one feature. Values come in from the store with WidgetUpdate::Refresh and go
// back to it, through the controller, with WidgetUpdate::Notify.
class COrvoWidget : public IOrvoWidget, Pinned {
public:
    explicit COrvoWidget(const WidgetRow& row);

    DWORD GetFeatureId() const override { return featureId_; }
    DWORD GetControlId() const override { return controlId_; }
    ECtrlType GetCtrlType() const override { return ctrlType_; }
    LONG GetValue() const override { return value_; }
    void SetText(const wchar_t* text, DWORD flags) override;
    void SetValue(LONG value, DWORD flags) override;
    void SetState(WidgetState state) override;
    LONG Reserved8() override { return -1; }
    DWORD GetStringId() const override { return stringId_; }
    void SetStringId(DWORD id) override;
    COrvoWidgetGroup* GetGroup() const override { return group_; }
    void SetControlText(HWND dialog, const wchar_t* text) override;
    EngineStatus ChangeStringId(DWORD id) override;
    void SetRange(LONG limit, float low, float high) override { range_ = {limit, low, high}; }
    DWORD GetLevelId() const override { return 0; }
    EEndControl GetEndControl() const override { return EndControl_None; }
    void SetFocus() override;

    // From the model to the control.
    virtual void UpdateView() = 0;
    // Shows, hides, enables or disables the control and its companion.
    virtual void ApplyState();
    virtual void RestoreValue(DWORD flags) { SetValue(savedValue_, flags); }
    virtual void SaveValue() { savedValue_ = value_; }
    virtual DWORD GetHelpId(DWORD id) const { return id == controlId_ || id == groupId_ ? helpId_ : 0; }
    // Null detaches. A widget that is attached ignores another dialog.
    virtual void Attach(HWND dialog);
    virtual void OnDrawItem(const DRAWITEMSTRUCT&) {}
    virtual void SetBitmapId(DWORD) {}
    virtual void OnPaint(HDC, const RECT&) {}
    virtual LONG Reserved28(LPARAM, LPARAM, LPARAM, LPARAM, LPARAM, LPARAM, LPARAM) { return 1; }
    // From the control to the model. A scroll request arrives as its negated code, with a position.
    virtual bool OnCommand(DWORD id, HWND control, int code, int position) = 0;
    virtual LONG GetInitialValue() const { return initialValue_; }
    virtual LONG GetSavedValue() const { return savedValue_; }
    virtual void SetController(COrvoPresentationController* controller);
    virtual void SetGroup(COrvoWidgetGroup* group);
    virtual void SetTextValue(const wchar_t*) {}
    virtual LONG OnCPSUICallback(OPTITEM*, WORD) { return CPSUICB_ACTION_NONE; }
    virtual void AfterCommand() {}

    void Notify(DWORD flags);
    HWND GetDlgItem(DWORD id) const;
    void SetInitialValue(LONG value) { initialValue_ = value; }
    // None before the first SetText.
    const std::optional<std::wstring>& GetText() const { return text_; }
    WidgetState GetState() const { return state_; }

protected:
    struct Range {
        LONG limit = 0;
        float low = 0;
        float high = 0;
    };

    HWND Dialog() const { return dialog_; }
    HWND Control() const { return GetDlgItem(controlId_); }
    // Whether the id is that of this widget's control, and the control exists.
    bool IsOwnControl(DWORD id) const { return id == controlId_ && Control(); }
    COrvoPresentationController* Controller() const { return controller_; }
    const Range& GetRange() const { return range_; }
    bool IsShown() const;
    bool IsEnabled() const;
    std::wstring LoadText(DWORD id) const;
    HMODULE ResourceModule() const;
    IFeatureStore* Store() const;

    // SetValue without its test for a change.
    void StoreValue(LONG value, DWORD flags);
    void ShowByState(HWND control) const;
    // A disabled control that kept the focus would swallow the keyboard.
    void PassFocusToDialog(HWND control) const;

private:
    void Publish(DWORD flags);

    DWORD controlId_;
    DWORD groupId_;
    DWORD stringId_;
    DWORD featureId_;
    DWORD helpId_;
    WidgetState state_;
    ECtrlType ctrlType_;
    HWND dialog_ = nullptr;
    LONG value_ = 0;
    LONG initialValue_ = 0;
    LONG savedValue_ = 0;
    std::optional<std::wstring> text_;
    Range range_;
    COrvoWidgetGroup* group_ = nullptr;
    COrvoPresentationController* controller_ = nullptr;
    mutable ControlLookup controls_;
};

inline std::wstring Shortened(std::wstring_view text, size_t longest = kLongestWidgetText) {
    return std::wstring(text.substr(0, longest));
}
