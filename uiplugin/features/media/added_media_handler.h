#pragma once

#include <deque>
#include <map>
#include <string>

#include "uiplugin/features/media/media_type_handler.h"

// Adds the papers that the media-addition utility has registered, and an option that starts that utility.
// It also keeps the list of media short: only the last few that the user fetched from the tree stay in it.
class CAddedMediaHandler final : public CMediaTypeHandler {
public:
    EngineStatus Attach(IEngineServices* services, HandlerKey classId, IProductDbQuery* query) override;
    EngineStatus Initialize() override;
    EngineStatus OnFeaturesLoaded() override;
    EngineStatus OnControlCommand(FeatureId feature) override;
    EngineStatus OnStoreChange(FeatureId feature, ChangeKind kind) override;

private:
    struct AddedPaper {
        std::wstring name;
        // The name of the media that it prints as.
        std::wstring category;
    };

    void ReadAddedPapers();
    void AddPaperOptions();
    void AddMediaOption(OptionId option, DWORD stringId, std::wstring_view text, OptionState state);
    void AddTreeRow(OptionId option, std::wstring_view text, TreeViewOption row);
    void OfferUtility();
    void StartUtility();
    void FindBaseMediaOption(OptionId option);
    bool IsSupported(OptionId option) const;
    std::wstring LoadText(DWORD id);

    std::wstring utilityCommandLine_;
    std::map<OptionId, AddedPaper> addedPapers_;
    // Newest first.
    std::deque<OptionId> recentMedia_;
    std::wstring printerName_;
    bool papersLoaded_ = false;
    IProductDbQuery* query_ = nullptr;
};
