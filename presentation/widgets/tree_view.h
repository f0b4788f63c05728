#pragma once

#include <commctrl.h>

#include "presentation/widgets/widget.h"

// The tree of a pop-up that offers every paper size or paper type. It has no value: what the user selects
// is handed to the host after each command of the dialog. It keeps its dialog to itself, so that its
// feature's state never hides or disables it.
class COrvoTreeViewCtrl : public COrvoWidget {
public:
    using COrvoWidget::COrvoWidget;

    void SetControlText(HWND, const wchar_t*) override {}
    // Fills the tree from the store.
    void UpdateView() override;
    void Attach(HWND dialog) override;
    bool OnCommand(DWORD id, HWND control, int code, int position) override;
    void AfterCommand() override;

    void AddItem(const TreeItem& item);
    void ClearItems();
    // Opens the headings and brings the first one into view.
    void ExpandAndSelect() const;

private:
    // Items of the present fill.
    struct Landmarks {
        HTREEITEM lastTopLevel = nullptr;
        HTREEITEM lastSecondLevel = nullptr;
        HTREEITEM lastHeading = nullptr;
        HTREEITEM firstHeading = nullptr;
    };

    HWND Tree() const;

    HWND treeDialog_ = nullptr;
    Landmarks landmarks_;
    // The selection moves by itself while items come and go.
    bool filling_ = false;
    OptionId selected_ = 0;
};
