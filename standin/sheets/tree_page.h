#pragma once

#include <span>
#include <string>

#include "standin/sheets/sheet_page.h"

namespace standin {

// Shows the OPTITEMs of a COMPROPSHEETUI as a tree, and tells its callback what the user does.
// Items with a list of choices can be changed; all others are headings.
class TreePage : public SheetPage {
public:
    explicit TreePage(const COMPROPSHEETUI& description);

    PROPSHEETPAGEW Describe() override;

private:
    static INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    void CreateControls(HWND window);
    void PlaceControls() const;
    LRESULT OnNotify(const NMHDR& notice);
    void OnChoice();
    bool Apply();

    void FillTree();
    void FillChoices() const;
    OPTITEM* SelectedItem() const;
    LONG Tell(WORD reason, OPTITEM* item, LONG oldSelection = 0);
    void SetResult(ULONG_PTR result) const;

    struct alignas(DWORD) EmptyTemplate {
        DLGTEMPLATE header;
        WORD menu, windowClass, caption, points;
        wchar_t face[16];
    };

    COMPROPSHEETUI description_;
    std::span<OPTITEM> items_;
    EmptyTemplate template_;
    ULONG_PTR result_ = CPSUI_OK;
    HWND window_ = nullptr;
    HWND tree_ = nullptr;
    HWND label_ = nullptr;
    HWND choices_ = nullptr;
};

}  // namespace standin
