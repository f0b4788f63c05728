#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "common/status.h"
#include "platform/oem_plugin.h"

inline constexpr EngineStatus kBridgeNoItem = 0x20000015;
inline constexpr EngineStatus kBridgeIncomplete = 0x20000017;
inline constexpr EngineStatus kBridgeAlreadyHidden = 0x20000018;
inline constexpr EngineStatus kBridgeAlreadyDisabled = 0x20000019;
inline constexpr EngineStatus kBridgeNotDisabled = 0x2000001A;
inline constexpr EngineStatus kBridgeNoOption = 0x2000001B;
inline constexpr EngineStatus kBridgeNoMemory = 0x2000001C;
inline constexpr EngineStatus kBridgeOptionUnreadable = 0x2000001D;

// The universal driver's own items in the property sheets; see CCoreDriverBridge. By itself it does nothing.
class ICoreDriverBridge {
public:
    using Text = const wchar_t*;
    using Texts = std::vector<std::wstring>;

    static constexpr LONG kIgnored = 1;

    virtual EngineStatus GetCurrentOptionIndex(Text, LONG&) { return kIgnored; }
    virtual EngineStatus GetCurrentOptionKeyword(Text, std::wstring&) { return kIgnored; }
    virtual EngineStatus FindItem(Text, OPTITEM*&) { return kIgnored; }
    virtual EngineStatus FindItemContaining(Text, OPTITEM*&) { return kIgnored; }
    virtual EngineStatus HideItem(Text, DWORD) { return kIgnored; }
    virtual EngineStatus HideItemsContaining(Text, DWORD) { return kIgnored; }
    virtual EngineStatus DisableItem(Text, DWORD) { return kIgnored; }
    virtual EngineStatus EnableItem(Text, DWORD) { return kIgnored; }
    virtual EngineStatus HideOption(Text, LONG, DWORD) { return kIgnored; }
    virtual EngineStatus GetOptionCount(Text, LONG&) { return kIgnored; }
    virtual EngineStatus GetOptionKeywords(Text, Texts&, DWORD) { return kIgnored; }
    virtual EngineStatus GetOptionTexts(Text, Texts&) { return kIgnored; }
    virtual EngineStatus SelectOptionByKeyword(Text, Text, DWORD) { return kIgnored; }
    virtual EngineStatus SelectOptionByIndex(Text, LONG, DWORD) { return kIgnored; }
    virtual EngineStatus SelectOptionByText(OPTITEM*, Text, DWORD) { return kIgnored; }
    virtual EngineStatus GetOptionKeywordForText(Text, Text, std::wstring&) { return kIgnored; }
    virtual EngineStatus GetOptionTextForKeyword(Text, Text, std::wstring&) { return kIgnored; }
    virtual EngineStatus FindItemById(BYTE, LONG, OPTITEM*&) { return kIgnored; }
    virtual EngineStatus HideItemById(BYTE, LONG) { return kIgnored; }
    virtual EngineStatus DisableItemById(BYTE, LONG) { return kIgnored; }
    virtual EngineStatus HideOptionById(BYTE, LONG, LONG) { return kIgnored; }
    virtual EngineStatus GetOptionCountById(BYTE, LONG, LONG&) { return kIgnored; }
    virtual EngineStatus GetOptionTextsById(BYTE, LONG, Texts&) { return kIgnored; }
    virtual EngineStatus SelectOptionByIndexById(BYTE, LONG, LONG) { return kIgnored; }
    virtual EngineStatus GetCurrentOptionTextById(BYTE, std::wstring&) { return kIgnored; }
    virtual EngineStatus FindPluginItemById(BYTE, OPTITEM*&) { return kIgnored; }
    virtual EngineStatus ResetToFirstOptions(DWORD) { return kIgnored; }
    virtual EngineStatus SetSelectionById(BYTE, LONG, LONG) { return kIgnored; }
    virtual BOOL HasConflictMark() { return kIgnored; }
    virtual EngineStatus GetAllCurrentSettings(Texts&, Texts&) { return kIgnored; }
    virtual EngineStatus GetJobOptionSettings(Texts&, Texts&) { return kIgnored; }
    virtual LONG FindOptionIndex(Text, Text, OPTITEM*) { return kIgnored; }
    virtual LONG FindOptionIndexForComboEntry(LONG, HWND, OPTITEM*) { return kIgnored; }
    virtual LONG FindComboEntry(Text, HWND) { return kIgnored; }
    virtual void ApplyResourceData(DWORD) {}
    virtual EngineStatus SelectOptionByIndexStrict(Text, const DWORD&, DWORD) { return kIgnored; }

    virtual ~ICoreDriverBridge() = default;
};
