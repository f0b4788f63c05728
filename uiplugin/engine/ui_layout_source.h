#pragma once

#include "uiplugin/engine/data_source.h"

// The containers, windows and widgets of the layout database, which the presentation module walks.
class CUiLayoutSource final : public CDatabaseSource {
public:
    // A database that is open stays so. Fails when none is.
    EngineStatus Open(const wchar_t* path) override;
    EngineStatus EnumerateContainerWindows(const wchar_t* container, LayoutCallback callback, void* user) override;
    EngineStatus EnumerateWindows(DWORD containerId, BOOL rightToLeft, LayoutCallback callback, void* user) override;
    EngineStatus EnumerateWidgets(DWORD containerId, DWORD windowId, LayoutCallback callback, void* user) override;
    EngineStatus GetFrameType(const wchar_t* container, DWORD* frameType) override;
    EngineStatus GetRtlWindowId(DWORD windowId, DWORD* rtlWindowId) override;

private:
    std::string WindowColumn() const { return rightToLeft_ ? "RTLWindowID" : "WindowID"; }
    // Of the last row; without one `value` stays as it is.
    EngineStatus QueryNumber(const std::string& sql, DWORD& value);
    EngineStatus QueryContainer(const std::string& column, const wchar_t* container, DWORD& value);
    // Null for an unknown control type.
    static std::unique_ptr<CLayoutWidgetRow> ReadWidget(Row row);

    bool rightToLeft_ = false;
};
