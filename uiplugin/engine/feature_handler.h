#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/owners.h"
#include "uiplugin/engine/engine_services.h"
#include "uiplugin/engine/product_db_query.h"

struct IXMLDOMDocument2;
class CPrintCapabilities;
class CPrintTicket;

// The answers of QueryOptionText.
inline constexpr LONG kShowPopup = 1;
inline constexpr LONG kSkipPopup = 2;

// The behaviour of all features that have one ClassId. An exception that leaves an operation is its failure.
class IFeatureHandler {
public:
    virtual ~IFeatureHandler() = default;

    // Once. Both objects outlive the handler. A failure leaves the class's features out of the load.
    virtual EngineStatus Attach(IEngineServices* services, HandlerKey classId, IProductDbQuery* query) = 0;
    virtual EngineStatus Detach() = 0;
    virtual EngineStatus AddDependant(FeatureId feature) = 0;
    virtual EngineStatus OnAttached() = 0;
    // These two run at every load, which starts its features afresh and may hold only a few of them:
    // Initialize after the DEVMODE and the saved values are in, OnFeaturesLoaded before.
    virtual EngineStatus Initialize() = 0;
    virtual EngineStatus OnFeaturesLoaded() = 0;
    virtual EngineStatus Reserved7() = 0;
    virtual EngineStatus Reserved8() = 0;
    virtual EngineStatus OptionToDevmodeValue(FeatureId feature, OptionId option, LONG& value) = 0;
    virtual EngineStatus DevmodeValueToOption(FeatureId feature, LONG value, OptionId& option) = 0;
    virtual EngineStatus Reserved11(UINT_PTR, UINT_PTR, UINT_PTR, UINT_PTR) = 0;
    virtual EngineStatus Reserved12(UINT_PTR, UINT_PTR, UINT_PTR, UINT_PTR) = 0;
    virtual EngineStatus OnDocumentEvent(HANDLE printer, HDC dc, INT escape, ULONG inputSize, void* input,
                                         ULONG outputSize, void* output, INT* result, DEVMODEW* devmode) = 0;
    virtual EngineStatus ReadPublicDevmode(DEVMODEW* devmode) = 0;
    virtual EngineStatus WritePublicDevmode(DEVMODEW* devmode) = 0;
    virtual HRESULT DeviceCapabilities(HANDLE printer, wchar_t* deviceName, WORD capability, void* output,
                                       DEVMODEW* devmode, void* block, DWORD oldResult, DWORD* result,
                                       bool& handled) = 0;
    // The ticket does not change while the handlers read it.
    virtual HRESULT ReadPrintTicket(const CPrintTicket& ticket) = 0;
    // The handlers write one after another into the same ticket.
    virtual HRESULT WritePrintTicket(CPrintTicket& ticket) = 0;
    virtual HRESULT WritePrintCapabilities(IXMLDOMDocument2* ticket, IXMLDOMDocument2* capabilities) = 0;
    virtual EngineStatus OnNotify(FeatureId sender, Notification code, void* data, void* reply) = 0;
    // Once for each feature that is kept in the registry and not at its default, whoever serves it.
    virtual EngineStatus OnApply() = 0;
    // The user has changed the feature, or pressed its button.
    virtual EngineStatus OnControlCommand(FeatureId feature) = 0;
    // Also while the feature is being loaded.
    virtual EngineStatus OnStoreChange(FeatureId feature, ChangeKind kind) = 0;
    virtual EngineStatus OnControlFocus(FeatureId feature) = 0;
    virtual EngineStatus DrawControl(FeatureId control, HWND window, HMODULE presentationModule) = 0;
    virtual EngineStatus OnControlAction(FeatureId feature) = 0;
    // The texts of these two are the data of a constraint action. This one is asked whether to show a pop-up.
    virtual EngineStatus QueryOptionText(FeatureId feature, const char* data1, const char* data2, const char* data3,
                                         LONG& result) = 0;
    virtual EngineStatus Commit(FeatureId feature, const char* data1, const char* data2, const char* data3) = 0;
    // The buffer has kOptionTextSize characters.
    virtual EngineStatus LoadDisplayString(DWORD id, wchar_t* buffer) = 0;
    // Makes the options that the handler left to be made when the feature is first asked for.
    virtual EngineStatus FillDeferredOptions(FeatureId feature) = 0;
};

// The base of all handlers, and the handler of every class without one of its own. It maps its features to
// the DEVMODE by their options' values, and to the print schema by their keywords.
class CFeatureHandler : public IFeatureHandler, Pinned {
public:
    EngineStatus Attach(IEngineServices* services, HandlerKey classId, IProductDbQuery* query) override;
    EngineStatus Detach() override;
    EngineStatus AddDependant(FeatureId feature) override;
    EngineStatus OnAttached() override { return kSuccess; }
    EngineStatus Initialize() override { return kSuccess; }
    EngineStatus OnFeaturesLoaded() override { return kSuccess; }
    EngineStatus Reserved7() override { return kSuccess; }
    EngineStatus Reserved8() override { return kSuccess; }
    EngineStatus OptionToDevmodeValue(FeatureId feature, OptionId option, LONG& value) override;
    EngineStatus DevmodeValueToOption(FeatureId feature, LONG value, OptionId& option) override;
    EngineStatus Reserved11(UINT_PTR, UINT_PTR, UINT_PTR, UINT_PTR) override { return kSuccess; }
    EngineStatus Reserved12(UINT_PTR, UINT_PTR, UINT_PTR, UINT_PTR) override { return kSuccess; }
    EngineStatus OnDocumentEvent(HANDLE, HDC, INT, ULONG, void*, ULONG, void*, INT*, DEVMODEW*) override {
        return kSuccess;
    }
    EngineStatus ReadPublicDevmode(DEVMODEW*) override { return kSuccess; }
    EngineStatus WritePublicDevmode(DEVMODEW*) override { return kSuccess; }
    HRESULT DeviceCapabilities(HANDLE, wchar_t*, WORD, void*, DEVMODEW*, void*, DWORD, DWORD*, bool& handled) override;
    HRESULT ReadPrintTicket(const CPrintTicket& ticket) override;
    HRESULT WritePrintTicket(CPrintTicket& ticket) override;
    HRESULT WritePrintCapabilities(IXMLDOMDocument2* ticket, IXMLDOMDocument2* capabilities) override;
    EngineStatus OnNotify(FeatureId, Notification, void*, void*) override { return kSuccess; }
    EngineStatus OnApply() override { return kSuccess; }
    EngineStatus OnControlCommand(FeatureId) override { return kSuccess; }
    EngineStatus OnStoreChange(FeatureId, ChangeKind) override { return kSuccess; }
    EngineStatus OnControlFocus(FeatureId) override { return kSuccess; }
    EngineStatus DrawControl(FeatureId, HWND, HMODULE) override { return kSuccess; }
    EngineStatus OnControlAction(FeatureId) override { return kSuccess; }
    EngineStatus QueryOptionText(FeatureId feature, const char* data1, const char* data2, const char* data3,
                                 LONG& result) override;
    EngineStatus Commit(FeatureId, const char*, const char*, const char*) override { return kSuccess; }
    EngineStatus LoadDisplayString(DWORD id, wchar_t* buffer) override;
    EngineStatus FillDeferredOptions(FeatureId) override { return kSuccess; }

protected:
    struct SchemaOption {
        OptionId id;
        // Empty when the option has no keyword.
        std::wstring keyword;
        std::wstring keywordSpace;
        std::wstring text;
    };

    // Empty when the feature has none.
    std::wstring FeatureKeyword(FeatureId feature) const;
    // In the order in which they were added.
    std::vector<SchemaOption> CollectOptions(FeatureId feature) const;
    // The keyword that CollectOptions gives the option, without collecting the others; empty for an option
    // that the feature does not list.
    std::wstring OptionKeyword(FeatureId feature, OptionId option) const;
    // The first option of the keyword in the order of CollectOptions, passing over those that `skip` names.
    std::optional<OptionId> FindOptionByKeyword(FeatureId feature, std::wstring_view keyword,
                                                bool (*skip)(FeatureId, OptionId) = nullptr) const;

    // Null unless attached.
    IEngineServices* services_ = nullptr;
    // The features that this handler serves, the last one loaded first.
    CNodeList<FeatureId> dependants_;
    HandlerKey classId_ = 0;

private:
    template <typename Map>
    HRESULT MapKeywordFeatures(Map&& map);
    HRESULT ReadFeature(const CPrintTicket& ticket, FeatureId feature, const std::wstring& keyword);
    HRESULT WriteFeature(CPrintTicket& ticket, FeatureId feature, const std::wstring& keyword);
    HRESULT DescribeFeature(CPrintCapabilities& capabilities, FeatureId feature, const std::wstring& keyword);
};
