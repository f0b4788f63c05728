#pragma once

#include <memory>
#include <vector>

#include "presentation/widget_registry.h"

// How a page or dialog finds its widgets. The window keeps a pointer to it in DWLP_USER.
struct DialogBinding {
    COrvoPresentationController* controller;
    COrvoWidgetGroup* group;

    static DialogBinding* Of(HWND window) {
        return reinterpret_cast<DialogBinding*>(GetWindowLongPtrW(window, DWLP_USER));
    }
};

// What a frame is to show.
struct FrameContent {
    const GroupMap& groups;
    DWORD& result;
    bool rightToLeft;
    int startPage;
    COrvoPresentationController& controller;
};

// Puts the groups of one Show on the screen. It must end before they do.
class COrvoFrame : Pinned {
public:
    COrvoFrame(void* callerData, HMODULE resources) : callerData_(callerData), resources_(resources) {}
    virtual ~COrvoFrame() = default;

    virtual int Reserved1() { return 0; }
    virtual EngineStatus Run(const FrameContent& content) = 0;
    // Hears what the sheet tells a page.
    virtual void PageProc(HWND, UINT, WPARAM, LPARAM) {}

protected:
    void* const callerData_;
    const HMODULE resources_;
};

// Null for a type that has no frame.
std::unique_ptr<COrvoFrame> CreateFrame(DWORD frameType, void* callerData, HMODULE resources);
