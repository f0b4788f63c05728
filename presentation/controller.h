#pragma once

#include <memory>
#include <string>

#include "common/contracts/feature_store.h"
#include "common/contracts/layout_source.h"
#include "common/contracts/presentation.h"

class COrvoFrame;
class COrvoWidget;
class COrvoWidgetRegistry;
struct WidgetRow;

inline constexpr size_t kLongestLoadedText = 255;

// Builds the widgets of one container, runs its frame, and carries the user's changes to the store and the
// host. Groups, widgets and frames exist only after Show has been given all that these operations need.
class COrvoPresentationController : public IOrvoPresentationIntf {
public:
    COrvoPresentationController();
    ~COrvoPresentationController() override;

    EngineStatus Show(IPresentationHost* host, IFeatureStore* store, IDataSource* layout, PresentationRequest* request,
                      CStringDll* strings, PresentationMode mode) override;

    IFeatureStore* GetStore() const { return store_; }
    CStringDll* GetStringLoader() const { return strings_; }
    COrvoFrame* GetFrame() const { return frame_.get(); }
    HMODULE GetResourceModule() const { return host_->GetResourceModule(); }
    // These answer 0, null or the empty text for what is not there.
    std::wstring LoadText(DWORD id) const;
    FeatureId GetControlFeature(DWORD controlId) const;
    DWORD GetFeatureHelpId(FeatureId feature) const;
    const wchar_t* GetHelpFilePath() const;
    bool IsFeatureUserInput(FeatureId feature) const;

    EngineStatus DrawControl(FeatureId feature, HWND control, HMODULE module) const;
    void OnControlCommand(FeatureId feature) const;
    // Has the host set the feature once the present change is through.
    EngineStatus QueueFeatureMessage(FeatureId feature, OptionId value, DWORD source) const;
    // Hands on what was selected in a tree. Always answers kFailure.
    EngineStatus QueueTreeMessage(FeatureId feature, OptionId option) const;
    // The change cycle: stores the widget's value, lets the host react, and shows what came of it.
    EngineStatus OnWidgetChanged(COrvoWidget* widget, DWORD flags);
    EngineStatus Refresh();
    // Fills a widget again, whether or not a change is pending for it.
    void Reload(COrvoWidget& widget);
    EngineStatus SetActivePage(DWORD windowId) const;
    void ApplyAll() const;
    EngineStatus LoadLayoutForRtl(DWORD windowId, DWORD& rtlWindowId) const;

private:
    template <EngineStatus (COrvoPresentationController::*OnNode)(const ILayoutNode&)>
    static EngineStatus ForwardNode(ILayoutNode* node, void* controller);

    EngineStatus OnContainerNode(const ILayoutNode& node);
    EngineStatus OnWindowNode(const ILayoutNode& node);
    EngineStatus OnWidgetNode(const ILayoutNode& node);
    void CreateGroupForWindow(const CLayoutWindowNode& row);
    void CreateWidgetForNode(const WidgetRow& row);
    EngineStatus ShowContainer(PresentationRequest& request);
    int StartPage() const;
    EngineStatus RunFrame(PresentationRequest& request, int startPage);
    void CommitChange(COrvoWidget& widget);

    IPresentationHost* host_ = nullptr;
    IDataSource* layout_ = nullptr;
    // The database that the container was read from.
    std::wstring layoutPath_;
    IFeatureStore* store_ = nullptr;
    CStringDll* strings_ = nullptr;
    std::unique_ptr<COrvoWidgetRegistry> registry_;
    // Declared after the registry, for its windows must go before their widgets.
    std::unique_ptr<COrvoFrame> frame_;
    // The container and window whose rows are being read.
    DWORD containerId_ = 0;
    DWORD windowId_ = 0;
    bool rightToLeft_ = false;
};
