#pragma once

// The least that shows the printing preferences as the driver first paints them.

#include <memory>
#include <string>
#include <vector>

#include "standin/sample/sample_printer.h"
#include "standin/system/picture.h"
#include "standin/user/user.h"

// A control of the first page as the driver's sheet shows it.
struct ShownControl {
    int id = 0;
    bool isVisible = false;
    bool isEnabled = false;
    // Of a list box every item, of a combo box the one that it shows.
    std::vector<std::wstring> items;
    std::vector<int> itemHeights;
    std::vector<DWORD> itemPictures;
    int chosen = -1;
    int comboFieldHeight = 0;
    int comboItemHeight = 0;
    // What a drawn button shows of the settings.
    std::shared_ptr<standin::Picture> pixels;
};

struct FirstPaint {
    std::wstring caption;
    std::vector<ShownControl> controls;
};

// Reads off an open preferences sheet what its first page shows beyond its template. Not timed: the
// floor's own time goes to showing it.
FirstPaint ReadFirstPaint(standin::Window sheet);

// Shows the preferences' tabs, and on the first page the controls, texts, items and pictures of `shown`.
void ShowFirstPaintFloor(const FirstPaint& shown);
