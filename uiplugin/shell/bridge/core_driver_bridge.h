#pragma once

#include <functional>
#include <span>

#include "uiplugin/shell/bridge/core_driver_bridge_interface.h"

// The universal driver's items by feature keyword or DEVMODE identifier. Every change is reported to the
// core driver at once, with `mode` OEMCUIP_DOCPROP or OEMCUIP_PRNPROP, so that its settings and
// constraints follow. The parameters are borrowed while the sheets are open. Nothing is thrown.
class CCoreDriverBridge final : public ICoreDriverBridge {
public:
    explicit CCoreDriverBridge(OEMCUIPPARAM* parameters) : parameters_(parameters) {}

    EngineStatus GetCurrentOptionIndex(Text keyword, LONG& index) override;
    // Also for a feature that has no item.
    EngineStatus GetCurrentOptionKeyword(Text keyword, std::wstring& option) override;
    // An item without options is handed out with kBridgeIncomplete.
    EngineStatus FindItem(Text keyword, OPTITEM*& item) override;
    EngineStatus FindItemContaining(Text part, OPTITEM*& item) override;
    EngineStatus HideItem(Text keyword, DWORD mode) override;
    EngineStatus HideItemsContaining(Text part, DWORD mode) override;
    EngineStatus DisableItem(Text keyword, DWORD mode) override;
    EngineStatus EnableItem(Text keyword, DWORD mode) override;
    EngineStatus HideOption(Text keyword, LONG index, DWORD mode) override;
    EngineStatus GetOptionCount(Text keyword, LONG& count) override;
    EngineStatus GetOptionKeywords(Text keyword, Texts& options, DWORD mode) override;
    // Options without a text are left out.
    EngineStatus GetOptionTexts(Text keyword, Texts& texts) override;
    EngineStatus SelectOptionByKeyword(Text keyword, Text option, DWORD mode) override;
    EngineStatus SelectOptionByIndex(Text keyword, LONG index, DWORD mode) override;
    EngineStatus SelectOptionByText(OPTITEM* item, Text text, DWORD mode) override;
    EngineStatus GetOptionKeywordForText(Text keyword, Text text, std::wstring& option) override;
    EngineStatus GetOptionTextForKeyword(Text keyword, Text option, std::wstring& text) override;
    // `id` is a DMPUB_ value. The ordinal chooses among the items that have none.
    EngineStatus FindItemById(BYTE id, LONG ordinal, OPTITEM*& item) override;
    EngineStatus HideItemById(BYTE id, LONG ordinal) override;
    EngineStatus DisableItemById(BYTE id, LONG ordinal) override;
    EngineStatus HideOptionById(BYTE id, LONG ordinal, LONG index) override;
    EngineStatus GetOptionCountById(BYTE id, LONG ordinal, LONG& count) override;
    EngineStatus GetOptionTextsById(BYTE id, LONG ordinal, Texts& texts) override;
    // For the copies item the value is the number of copies.
    EngineStatus SelectOptionByIndexById(BYTE id, LONG ordinal, LONG value) override;
    EngineStatus GetCurrentOptionTextById(BYTE id, std::wstring& text) override;
    EngineStatus FindPluginItemById(BYTE id, OPTITEM*& item) override;
    EngineStatus ResetToFirstOptions(DWORD itemCount) override;
    EngineStatus SetSelectionById(BYTE id, LONG ordinal, LONG value) override;
    BOOL HasConflictMark() override;
    EngineStatus GetAllCurrentSettings(Texts& keywords, Texts& settings) override;
    EngineStatus GetJobOptionSettings(Texts& names, Texts& values) override;
    // The number of options when none matches. These three answer -1 when they cannot search.
    LONG FindOptionIndex(Text option, Text keyword, OPTITEM* item) override;
    LONG FindOptionIndexForComboEntry(LONG entry, HWND combo, OPTITEM* item) override;
    LONG FindComboEntry(Text text, HWND combo) override;
    void ApplyResourceData(DWORD mode) override;
    // Tells the core driver even of the option that is selected already.
    EngineStatus SelectOptionByIndexStrict(Text keyword, const DWORD& index, DWORD mode) override;

    // Null for an item without one.
    static const char* KeywordOf(const OPTITEM& item);

private:
    bool HasItems() const { return parameters_ && parameters_->pDrvOptItems; }
    bool CanCallDriver() const { return parameters_ && parameters_->poemuiobj && parameters_->poemuiobj->pOemUIProcs; }
    std::span<OPTITEM> Items() const { return {parameters_->pDrvOptItems, parameters_->cDrvOptItems}; }
    std::span<OPTITEM> PluginItems() const { return {parameters_->pOEMOptItems, parameters_->cOEMOptItems}; }

    template <typename Action>
    EngineStatus WithItem(Text keyword, Action action);
    template <typename Action>
    EngineStatus WithItemById(BYTE id, LONG ordinal, Action action);

    EngineStatus Report(OPTITEM& item, LONG previous, DWORD mode);
    EngineStatus SetFlag(OPTITEM& item, DWORD flag, EngineStatus whenSet, DWORD mode);
    EngineStatus HideOptionOf(OPTITEM& item, LONG index, DWORD mode);
    EngineStatus Select(OPTITEM& item, LONG selection, DWORD mode);
    EngineStatus ReportSelection(OPTITEM& item, LONG previous, DWORD mode);
    EngineStatus TryOptions(OPTITEM& item, Text keyword, DWORD mode, Texts& seen, Text wanted);
    void Restore(OPTITEM& item, LONG selection, DWORD mode);
    bool ReadBothLists(Text keyword, Texts& options, Texts& texts);

    OEMCUIPPARAM* parameters_;
};
