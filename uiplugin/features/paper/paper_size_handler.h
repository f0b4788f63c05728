#pragma once

#include <list>
#include <optional>

#include "uiplugin/engine/feature_handler.h"
#include "uiplugin/features/paper/media_size.h"
#include "uiplugin/features/paper/paper_table.h"

// The product's papers: in DeviceCapabilities, in the DEVMODE and in the print schema.
class CPaperSizeHandler : public CFeatureHandler {
public:
    EngineStatus Attach(IEngineServices* services, HandlerKey classId, IProductDbQuery* query) override;
    EngineStatus Initialize() override;
    EngineStatus OptionToDevmodeValue(FeatureId feature, OptionId option, LONG& value) override;
    EngineStatus DevmodeValueToOption(FeatureId feature, LONG value, OptionId& option) override;
    HRESULT DeviceCapabilities(HANDLE, wchar_t*, WORD capability, void* output, DEVMODEW*, void*, DWORD, DWORD* result,
                               bool& handled) override;
    HRESULT ReadPrintTicket(const CPrintTicket& ticket) override;
    HRESULT WritePrintTicket(CPrintTicket& ticket) override;
    HRESULT WritePrintCapabilities(IXMLDOMDocument2* ticket, IXMLDOMDocument2* capabilities) override;
    EngineStatus OnNotify(FeatureId sender, Notification code, void* data, void* reply) override;

protected:
    // A paper as programs are told of it.
    struct ListedPaper {
        OptionId option;
        LONG reported;
        std::wstring name;
        // Without a name when the paper has no keyword.
        MediaSizeRecord media;
        std::wstring displayName;
    };

    // A paper that a size may name.
    struct SizedPaper {
        PaperId id;
        OptionId option;
        // In micrometres.
        PaperDimensions size;
        bool borderless;
    };

    // Nothing when the database cannot be read.
    virtual std::optional<std::vector<ListedPaper>> ListPapers();
    // The record of the current paper as ListPapers lists it, without listing the others: nothing where
    // ListPapers has nothing or lacks the paper.
    std::optional<MediaSizeRecord> CurrentMedia();
    // What ListPapers adds to the database's papers; nothing here.
    virtual std::optional<MediaSizeRecord> AddedMedia(OptionId) { return std::nullopt; }
    // The product's papers; the user's forms follow them.
    virtual std::vector<SizedPaper> SizedPapers();
    // In micrometres.
    virtual std::optional<PaperDimensions> SizeOf(PaperId id);
    // Takes the name of a ticket's option.
    virtual void SelectByKeyword(const std::wstring& name);

    // 0 when it cannot be read.
    OptionId CurrentPaper() const { return services_->CurrentOptionOr(Feature::PaperSize, 0); }
    OptionId DefaultPaper() const;
    OptionId PreviousOrDefaultPaper() const;
    void RememberPreviousPaper();
    // Offers the paper too, if it was hidden.
    EngineStatus SelectPaper(OptionId option, OptionState state = OptionState::Available);
    EngineStatus AnswerSize(PaperId id, LONG micrometresPerUnit, void* size);

    IProductDbQuery* query_ = nullptr;
    // The papers to return to from the editor, the latest first.
    std::list<OptionId> previousPapers_;

private:
    // Read once. Empty when the database cannot be read.
    std::span<const Paper> Papers();
    const Paper* FindPaper(PaperId id);
    EngineStatus FindPaperOfSize(const PaperOfSize& wanted, OptionId& option);
    EngineStatus AnswerBorderless(PaperId id, bool& borderless);

    std::optional<std::vector<Paper>> papers_;
};
