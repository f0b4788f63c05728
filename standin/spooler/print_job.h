#pragma once

// A job as it goes into the spooler, and the sides that come out of it.

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "common/contracts/render_escapes.h"
#include "common/owners.h"
#include "standin/universal/devmode.h"

namespace standin {

// What an application drew. Without a metafile the page is placed, but shows nothing.
struct PageContent {
    std::shared_ptr<UniqueMetaFile> metafile = {};
    // The share of the printable area, from its top left corner, that the metafile's frame covers.
    double width = 1;
    double height = 1;
};

struct SpooledPage {
    // The print processor writes into it. Pages may share one, as they do between two resets on Windows.
    std::shared_ptr<Devmode> devmode;
    PageContent content = {};
};

// What the driver does by itself, leaving the rest to the print processor.
struct DriverAbilities {
    DWORD copies = 1;
    bool fillsCells = false;
    bool reverses = false;
};

struct PrintJob {
    void AddPage(PageContent content = {}) {
        pages.push_back({std::make_shared<Devmode>(devmode), std::move(content)});
    }

    // With a dmSize of 0 the job has none.
    Devmode devmode;
    std::vector<SpooledPage> pages = {};
    // For RAW and TEXT.
    Bytes data = {};
    std::wstring datatype = L"NT EMF 1.008";
    std::wstring parameters = {};
    std::wstring documentName = L"Document";
    DWORD id = 7;
    DriverAbilities driver = {};
};

struct PlayedPage {
    // The destination on the device, after the transform.
    RECT Bounds() const;

    DWORD page;
    PageContent content;
    RECT destination;
    XFORM transform;
    // These two are in device pixels, and -1 throughout for none.
    RECT border;
    RECT clip;
    bool isBorderDashed;
};

struct DrawnText {
    POINT at;
    std::wstring text;
    // Of the font it was drawn in, in tenths of a degree, and the world transform that it was drawn through.
    LONG escapement = 0;
    XFORM transform = {1, 0, 0, 1, 0, 0};
};

// One GDI page.
struct PrintedSide {
    // The page numbers in reading order, with "_" for a blank cell: "4 1".
    std::string Describe() const;

    // What the DC was last reset with. Its dmCopies are made by the device.
    std::shared_ptr<const Devmode> devmode;
    DevicePage device;
    std::vector<PlayedPage> played = {};
    std::vector<DrawnText> texts = {};
    // The page in each cell, or 0, as one reads the side when it is held with its first page upright.
    std::vector<DWORD> cells = {};
    // As last sent before the side ended.
    CellTable cellTable = {};
};

// The size of a character of a TEXT job: ten to the inch, and six lines.
inline SIZE CharacterSize(const DevicePage& device) {
    return {static_cast<LONG>(device.ResolutionX / 10), static_cast<LONG>(device.ResolutionY / 6)};
}

// Works out PrintedSide::cells from where the pages were played.
std::vector<DWORD> ReadCells(const PrintedSide& side, DWORD cellCount);

}  // namespace standin
