#pragma once

#include <functional>

#include "printproc/emf/job_context.h"
#include "printproc/placement/page_placer.h"

// Where in the job a sheet is, for the choice of its tray and medium.
enum class SheetPosition { First, Other, Last };

// Of the plays of one side in a row.
struct Repetition {
    DWORD index;
    DWORD count;
};

// What the sequencers share: copies, covers, blank sides and the DEVMODE of each side. A sequencer lives
// for one playback of the spool file. Its operations answer false at the first failure or cancel.
class CSheetSequencer : Pinned {
protected:
    enum class Cover { Front, Back };

    // The sheets of one copy, or of one pass of a manual two-sided copy. They count from 0.
    struct Stack {
        Cover before;
        Cover after;
        std::function<bool(DWORD sheet)> hasSheet;
        std::function<bool(DWORD sheet)> printSheet;
    };

    explicit CSheetSequencer(CJobContext& job);

    template <typename Sheet, typename Print>
    bool PrintSheets(const std::vector<Sheet>& sheets, bool ascending, Print print) {
        return PrintCopies({ascending ? Cover::Front : Cover::Back, ascending ? Cover::Back : Cover::Front,
                            [&](DWORD sheet) { return sheet < sheets.size(); },
                            [&](DWORD sheet) { return print(sheets[sheet]); }});
    }

    // list(order) gives the sides of a pass; print(side, position) prints one.
    template <typename List, typename Position, typename Print>
    bool PrintBothPasses(List list, Position positionOf, Print print) {
        const auto first = list(job_.FirstPassOrder);
        const auto second = list(job_.SecondPassOrder);
        const auto printSide = [&](const auto& side) { return print(side, positionOf(side)); };
        // Each pass prints one side of every sheet, the covers too.
        duplex_ = false;
        firstPass_ = true;
        if (second.empty() || !PrintSheets(first, IsAscending(job_.FirstPassOrder), printSide))
            return false;
        PrepareSecondPass(positionOf(second.front()));
        return PrintSheets(second, IsAscending(job_.SecondPassOrder), printSide);
    }

    bool PrintCopies(const Stack& stack);
    // Calls play(Repetition) as often as a side is to be played.
    bool ForEachRepetition(const std::function<bool(Repetition)>& play) const;
    // Whether an empty back must be printed even against the settings, lest the next copy start on it.
    bool NextCopyNeedsOwnSheet() const;
    bool EmitBlankSide();
    void FinishPendingBlankBack(DEVMODEW& devmode);
    void ResetDC(DEVMODEW& devmode);

    RotationKind BaseRotationKind() const;
    RotationKind ManualDuplexRotationKind() const;
    static RotationKind GetRotationKind(const DEVMODEW& reference, const DEVMODEW& page, RotationKind base);
    SheetPosition GetSheetPosition(DWORD firstPageOfSide, bool duplex) const;

    // Brings the DC and the DEVMODE of a side's first page in line with the settings.
    bool PreparePageDevmode(DWORD page, bool notFirstCell, DEVMODEW& devmode, SheetPosition position,
                            Repetition repetition);
    // For the blank sides that follow a page: marks its DEVMODE, and resets the DC when that changed it.
    bool MarkBlankRepetition(DEVMODEW& devmode, Repetition repetition);
    bool PrintBlankSide(DWORD page);

    CJobContext& job_;
    JobSettingsBlock& settings_;
    DEVMODEW& sheetDevmode_;
    CPagePlacer placer_;
    bool duplex_;

private:
    struct Feed {
        short source;
        DWORD medium;
    };

    bool PrintCollated(const Stack& stack);
    bool PrintUncollated(const Stack& stack);
    void ApplyCopyChunk(DWORD& remaining);
    bool ResetDCWithCopies(DWORD copies);
    DWORD GetSheetRepetitions() const;
    bool IsBackRotated() const;
    bool IsTurnedForCells() const;
    DWORD FirstPageOfLastSheet() const;

    // These answer whether they changed the DEVMODE, or add that to `changed`.
    bool ApplySideRules(DWORD page, DEVMODEW& devmode, const DEVMODEW* previous, SheetPosition position);
    bool IsOtherPaperLoaded(const DEVMODEW& devmode) const;
    bool ApplyPaperSize(DEVMODEW& devmode, const DEVMODEW& previous);
    bool WantsScaledPaper(const DEVMODEW& devmode) const;
    bool ScalePaper(DEVMODEW& devmode);
    void SetCustomPaper(DEVMODEW& devmode, short width, short length);
    bool ApplyMediaTypeOverride(DEVMODEW& devmode) const;
    bool ApplyFormSourceOverride(DEVMODEW& devmode) const;
    bool IsOnDuplexMedium(const DEVMODEW& devmode) const;
    void FlipOrientation(DEVMODEW& devmode);
    void TakeSheetValues(DEVMODEW& devmode);
    bool HandleOversize(DEVMODEW& devmode);

    bool MarkPageSide(DEVMODEW& devmode, DWORD page);
    bool MarkPreviewPage(DEVMODEW& devmode);
    bool MarkRepetition(DEVMODEW& devmode, bool first);
    bool MarkRepetitionEdges(DEVMODEW& devmode, Repetition repetition, bool& changed);
    bool EnsureSingleRepetition(DEVMODEW& devmode, bool& changed);

    Feed FeedOf(SheetPosition position) const;
    static bool SetFeed(DEVMODEW& devmode, Feed feed);
    bool TakeMediumFromSource(DEVMODEW& devmode) const;
    bool ApplyMediumInSource(DEVMODEW& devmode, const DEVMODEW& previous);
    bool AvoidReinsertSource(DEVMODEW& devmode) const;
    std::optional<short> ForcedSource(bool alternateAllowed) const;
    // Answers whether it reset the DC.
    bool ApplyForcedSource(DEVMODEW& devmode, bool alternateAllowed);
    bool ApplyPositionSource(DEVMODEW& devmode, SheetPosition position);
    bool ApplyManualDuplexSource(DEVMODEW& devmode, const DEVMODEW& previous, bool changed);
    bool ApplyManualDuplexPositionSource(DEVMODEW& devmode, SheetPosition position);
    bool IsOtherFeedLoaded(Feed feed) const;
    void PrepareSecondPass(SheetPosition position);
    void PrintCover(Cover cover, DWORD copies);
    void PrintCoverSheet(bool onDuplexMedium);
    void PrepareBlankSide(DWORD page);

    DWORD lastMarkedPage_ = 0;
    bool firstPass_ = false;
    bool turningOver_ = false;
    bool paperLimitHandled_ = false;
    bool copiesFollow_ = false;
    // The DC was last set up for a cover or a blank side, and not for a page.
    bool coverIsLoaded_ = false;
    short savedDuplex_ = 0;
};
