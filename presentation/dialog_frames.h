#pragma once

// Frames that show the one window which the caller's FeatureMessage names.

#include "common/owners.h"
#include "presentation/frame.h"

class COrvoDialogFrame : public COrvoFrame {
public:
    using COrvoFrame::COrvoFrame;

    EngineStatus Run(const FrameContent& content) final;

protected:
    static INT_PTR CALLBACK FrameDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

    virtual EngineStatus Open(FeatureMessage& message) = 0;
    virtual void End(HWND dialog, INT_PTR result) { EndDialog(dialog, result); }
    virtual void OnDestroyed() {}

    // The group is null for a window that the layout does not know.
    struct Binding : DialogBinding {
        COrvoDialogFrame* frame;
    } binding_{};

private:
    bool OnMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
    bool OnCommand(HWND dialog, WPARAM wParam, LPARAM lParam);
    void Cancel(HWND dialog, INT_PTR result);
};

class COrvoModalDialogFrame : public COrvoDialogFrame {
public:
    using COrvoDialogFrame::COrvoDialogFrame;

private:
    EngineStatus Open(FeatureMessage& message) override;
};

// Its dialog stays until the user ends it or the frame goes.
class COrvoModelessDialogFrame : public COrvoDialogFrame {
public:
    using COrvoDialogFrame::COrvoDialogFrame;
    ~COrvoModelessDialogFrame() override;

private:
    EngineStatus Open(FeatureMessage& message) override;
    void End(HWND dialog, INT_PTR) override { DestroyWindow(dialog); }
    // The window is gone already; there is nothing left to destroy.
    void OnDestroyed() override { dialog_.release(); }

    UniqueWindow dialog_;
};

class COrvoMessagePopupFrame : public COrvoModelessDialogFrame {
public:
    using COrvoModelessDialogFrame::COrvoModelessDialogFrame;
};

// Shows the window's title and the texts of its statics in a system message box.
class COrvoMessageBox : public COrvoDialogFrame {
public:
    using COrvoDialogFrame::COrvoDialogFrame;

private:
    EngineStatus Open(FeatureMessage& message) override;
};
