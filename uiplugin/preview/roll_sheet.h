#pragma once

// The sheet of the roll printer's picture: its size, and how it leaves the device.

#include "uiplugin/preview/picture_settings.h"
#include "uiplugin/preview/surface.h"

enum class MockUpColorMode : OptionId { Color = 1, Grey, Black };

// What only this picture shows.
struct RollSettings {
    // In 0.1 mm.
    SIZE paper = {};
    int scalePercent = 100;
    bool rotated = false;
    bool rollSave = false;
    bool cutSheet = false;
    bool pageBorders = false;
    MockUpColorMode colorMode = MockUpColorMode::Color;
};

// The sheet is drawn upright from the control's top left corner, and turned when it is put in the device.
class RollSheet {
public:
    RollSheet(const PictureSettings& settings, const RollSettings& roll, POINT origin);

    const PictureSettings& Settings() const { return settings_; }
    const RollSettings& Roll() const { return roll_; }
    PageOrientation SheetOrientation() const { return sheetOrientation_; }
    const RECT& SheetRect() const { return sheetRect_; }
    int CellGap() const { return cellGap_; }

    // Saving roll paper shortens these three, each by its own amount.
    RECT DrawnRect() const;
    RECT Outline() const;
    // Along the feed.
    int LengthToCut() const;

    Turn FeedTurn() const;

private:
    bool IsPortrait() const { return sheetOrientation_ == PageOrientation::Portrait; }
    // Pixels for a number of cell gaps, which depends on whether the sheet has two, six or other pages.
    int Gaps(int two, int six, int other) const;

    PictureSettings settings_;
    RollSettings roll_;
    PageOrientation sheetOrientation_;
    RECT sheetRect_;
    int cellGap_;
};

// Draws the sheet and its pages, upright.
void DrawRollSheet(HDC dc, const RollSheet& sheet);
