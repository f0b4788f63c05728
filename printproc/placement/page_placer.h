#pragma once

#include <optional>

#include "printproc/emf/job_context.h"

// Plays one spooled page into its place on the side that the sequencer has started.
class CPagePlacer : Pinned {
public:
    explicit CPagePlacer(CJobContext& job) : job_(job), settings_(job.JobSettings), dc_(job.PrinterDc) {}

    // Cells count from 1. A poster's tiles are sides of their own: all but the last are ended here.
    bool PlacePage(HANDLE spooledPage, DEVMODEW& devmode, DWORD pagesPerSide, DWORD page, DWORD cell,
                   RotationKind kind);

private:
    // The page that is being placed.
    struct Placement {
        // The clip is the cell itself, unless it has been given a rectangle of its own.
        RECT* Clip() { return OwnClip ? &*OwnClip : ClipsToCell ? &Cell : nullptr; }
        bool IsLandscape() const { return Devmode.dmOrientation == DMORIENT_LANDSCAPE; }
        bool IsPortrait() const { return Devmode.dmOrientation == DMORIENT_PORTRAIT; }

        HANDLE SpooledPage;
        DEVMODEW& Devmode;
        DWORD PagesPerSide;
        DWORD Page;
        DWORD CellNumber;
        RotationKind Kind;

        DuplexerFacts Duplexer = {};
        SheetMetrics Sheet = {};
        RECT Cell = kNoRectangle;
        RECT Border = kNoRectangle;
        // The destination, before the turn, of a page that lies across the sheet.
        std::optional<RECT> TurnedCell = {};
        bool Rotated = false;
        bool ClipsToCell = false;
        std::optional<RECT> OwnClip = {};
        RECT ScaledClip = kNoRectangle;
        XFORM Rotation = {0, -1, 1, 0, 0, 0};
        // What follows the rotation: scale and translation.
        XFORM Transform = {1, 0, 0, 1, 0, 0};
    };

    bool Place(Placement& page);
    DuplexerFacts ReadPlacementSettings(const Placement& page);
    bool ComputeCell(Placement& page);
    bool IsScaledForPreview() const;
    bool Turn(Placement& page);
    bool TurnHalf(Placement& page);
    bool SetRotation(Placement& page, RotationKind kind, float x, float y);
    bool ApplyScaling(Placement& page, const RECT& laidOut);
    void ClipToCell(Placement& page);
    void ApplyDeviceCorrections(Placement& page);
    void KeepInPrintableArea(Placement& page, const RECT& laidOut) const;
    void FitToImageArea(Placement& page);
    void CenterOnImageArea(Placement& page);
    void ReportCell(const Placement& page);
    void ReportLastSheet(const Placement& page);
    bool FlipPage(Placement& page);
    void InsetByMargins(RECT& area) const;
    bool HasMillimetreMargins() const;
    bool Play(Placement& page);
    bool DrawFramesAndPlay(Placement& page);
    bool PlayTile(Placement& page, const XFORM& transform);

    CJobContext& job_;
    const JobSettingsBlock& settings_;
    const HDC dc_;
    // The spooler draws a border when the side is ended, so these stay selected after a poster page.
    UniquePen framePen_;
    std::optional<ScopedSelect> penSelection_;
    std::optional<ScopedSelect> brushSelection_;
};
