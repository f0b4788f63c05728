#pragma once

#include "common/registry_watch.h"
#include "uiplugin/features/paper/paper_size_handler.h"

// Adds the user's own forms to the product's papers, gives them their margins, and keeps track of the
// papers that were chosen lately.
class CPaperSizeMarginsHandler final : public CPaperSizeHandler {
public:
    EngineStatus Detach() override;
    EngineStatus Initialize() override;
    EngineStatus OnFeaturesLoaded() override;
    EngineStatus OptionToDevmodeValue(FeatureId feature, OptionId option, LONG& value) override;
    EngineStatus DevmodeValueToOption(FeatureId feature, LONG value, OptionId& option) override;
    HRESULT WritePrintTicket(CPrintTicket& ticket) override;
    HRESULT WritePrintCapabilities(IXMLDOMDocument2* ticket, IXMLDOMDocument2* capabilities) override;
    EngineStatus OnNotify(FeatureId sender, Notification code, void* data, void* reply) override;
    EngineStatus OnControlCommand(FeatureId feature) override;
    EngineStatus OnStoreChange(FeatureId feature, ChangeKind kind) override;
    // The rules call it when a setting changes that a form's margins depend on.
    EngineStatus Commit(FeatureId, const char*, const char*, const char*) override;

private:
    std::optional<std::vector<ListedPaper>> ListPapers() override;
    std::optional<MediaSizeRecord> AddedMedia(OptionId option) override;
    std::optional<PaperDimensions> SizeOf(PaperId id) override;
    std::vector<SizedPaper> SizedPapers() override;
    void SelectByKeyword(const std::wstring& name) override;

    std::optional<UserFormMap> LoadStoredForms() const;
    void SyncCustomForms();
    EngineStatus AddUserFormOption(const UserForm& form);
    EngineStatus AddForm(UserForm form);
    EngineStatus RemoveForm(PaperId id);
    EngineStatus AllocatePaperId(FormKind kind, PaperId& id);
    PaperId& LastIdOf(FormKind kind) { return kind == FormKind::Bordered ? lastBorderedId_ : lastBorderlessId_; }

    EngineStatus QueryPaperMargins();
    void ApplyFormKind(PaperId id);
    void FollowCurrentForm();

    EngineStatus AnswerLimits(CustomSizeLimits& limits);
    EngineStatus RestorePreviousPaper();
    void TakePaperFromTree();
    bool Offers(OptionId option) const;

    UserFormMap forms_;
    // The forms as stored, which another program may change at any time.
    CPrinterUserReading<std::optional<UserFormMap>> storedForms_;
    PaperId lastBorderedId_ = kBorderedFormBase;
    PaperId lastBorderlessId_ = kBorderlessFormBase;
    // The latest first.
    std::list<OptionId> recentPapers_;
};
