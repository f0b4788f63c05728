#pragma once

#include <list>
#include <string>

#include "presentation/widgets/widget.h"

// The two tree kinds equal the ids of their containers.
enum EGroupKind : DWORD {
    GroupKind_Dialog = 2,
    GroupKind_Page = 7,
    GroupKind_CPSUITree = 11,
    GroupKind_CPSUIDeviceTree = 12,
};

// One window of the layout: attaches its widgets to the page or dialog, and hands them its messages.
class COrvoWidgetGroup : Pinned {
public:
    COrvoWidgetGroup(DWORD windowId, EGroupKind kind, DWORD windowStringId, const wchar_t* windowName);
    virtual ~COrvoWidgetGroup() = default;

    // Only a tree page describes itself this way. The record points into the group.
    virtual void BuildPropSheetUi(COMPROPSHEETUI&, HMODULE) {}

    void SetController(COrvoPresentationController* controller) { controller_ = controller; }
    // The widget stays the registry's.
    void AddWidget(COrvoWidget& widget);
    // The page's title points into the group.
    void FillPropSheetPage(PROPSHEETPAGEW& page, HMODULE resources);
    // Null detaches.
    void AttachWindow(HWND window);
    EngineStatus SetTitle(HWND window);
    // What RevertValues goes back to.
    void SaveValues();
    void RevertValues();
    EEndControl GetEndControl(WPARAM id) const;

    // These answer whether the message was handled.
    bool PageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
    bool GroupWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    bool DispatchCommand(DWORD id, int notification);
    bool DispatchTreeNotify(WPARAM wParam, const NMHDR* header);

    HWND GetWindow() const { return window_; }
    DWORD GetWindowId() const { return windowId_; }
    HWND GetDlgItem(DWORD id) const;
    bool IsPage() const { return kind_ == GroupKind_Page || kind_ == GroupKind_CPSUITree; }
    bool IsTreePage() const { return kind_ == GroupKind_CPSUITree || kind_ == GroupKind_CPSUIDeviceTree; }
    std::wstring& Title();
    // Newest first.
    const std::list<COrvoWidget*>& Widgets() const { return widgets_; }

protected:
    COrvoPresentationController* Controller() const { return controller_; }

private:
    COrvoWidget* FindWidget(WPARAM id) const;
    void Paint() const;
    void DispatchScroll(WPARAM wParam, HWND control) const;

    DWORD HelpTopicOf(DWORD id) const;
    void ShowButtonHelp(HWND button, DWORD id) const;
    bool ShowControlHelp(HWND control) const;
    bool ShowWhatsThis(HWND owner, POINT onScreen) const;

    EGroupKind kind_;
    std::list<COrvoWidget*> widgets_;
    DWORD windowId_;
    DWORD windowStringId_;
    std::wstring title_;
    HWND window_ = nullptr;
    mutable ControlLookup controls_;
    COrvoPresentationController* controller_ = nullptr;
};
