#pragma once

#include <vector>

#include "presentation/widget_group.h"

// A window that the Common Property Sheet UI shows as a tree with one item for each widget.
class COrvoCPSUITreeViewGroup : public COrvoWidgetGroup {
public:
    using COrvoWidgetGroup::COrvoWidgetGroup;

    void BuildPropSheetUi(COMPROPSHEETUI& sheet, HMODULE resources) override;

private:
    static LONG APIENTRY CPSUICallback(PCPSUICBPARAM call);

    void BuildOptItems();
    LONG OnSelectionChanged(OPTITEM* item) const;
    LONG OnActivated(std::span<OPTITEM> items) const;

    DLGPAGE page_{};
    std::wstring rootName_;
    std::vector<std::wstring> itemNames_;
    std::vector<OPTITEM> items_;
};
