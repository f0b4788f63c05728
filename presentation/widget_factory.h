#pragma once

#include <memory>

#include "presentation/widget_group.h"
#include "presentation/widgets/buttons.h"

// Makes groups and widgets of the rows of the layout.
class COrvoWidgetFactory {
public:
    static std::unique_ptr<COrvoWidgetGroup> CreateGroup(const CLayoutWindowNode& row);
    // Null for a control type that has no widget.
    static std::unique_ptr<COrvoWidget> CreateWidget(const WidgetRow& row);
    static std::unique_ptr<COrvoButton> CreateRadioOption(const WidgetRow& row);
};
