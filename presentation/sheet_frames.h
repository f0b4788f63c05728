#pragma once

// Frames that add pages to the caller's Common Property Sheet UI, which shows them later.

#include <list>
#include <optional>

#include "presentation/environment.h"
#include "presentation/frame.h"

class COrvoSheetFrame : public COrvoFrame {
public:
    using COrvoFrame::COrvoFrame;

    EngineStatus Run(const FrameContent& content) final;
    void PageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    virtual bool Shows(const COrvoWidgetGroup& group) const = 0;
    // Answers the page's handle, or 0 when the sheet refuses it.
    virtual LONG_PTR AddPage(COrvoWidgetGroup& group, COrvoPresentationController& controller) = 0;
    LONG_PTR CallSheet(UINT function, LPARAM first, LPARAM second) const;

private:
    void SetResult(LONG result) const;

    PSPINFO pageInfo_{};
};

class COrvoCPSUIFrame : public COrvoSheetFrame {
public:
    using COrvoSheetFrame::COrvoSheetFrame;

    void PageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    struct Page {
        DialogBinding binding;
        PROPSHEETPAGEW record;
    };

    bool Shows(const COrvoWidgetGroup& group) const override { return group.IsPage(); }
    LONG_PTR AddPage(COrvoWidgetGroup& group, COrvoPresentationController& controller) override;
    LONG_PTR AddPropSheetPageWithContext(Page& page);

    std::list<Page> pages_;
    // Made with the first page and shared by all: they are themed by one manifest.
    std::optional<UniqueActivationContext> themedControls_;
};

class COrvoCPSUITreeViewFrame : public COrvoSheetFrame {
public:
    using COrvoSheetFrame::COrvoSheetFrame;

private:
    bool Shows(const COrvoWidgetGroup& group) const override { return group.IsTreePage(); }
    LONG_PTR AddPage(COrvoWidgetGroup& group, COrvoPresentationController& controller) override;

    std::list<COMPROPSHEETUI> pages_;
};
