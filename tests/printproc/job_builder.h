#pragma once

// Jobs for the print processor that need no more of the plug-in than its settings service.

#include "standin/spooler/spooled_job.h"
#include "tests/settings/settings_service.h"

using Lines = std::vector<std::string>;
using Spooled = std::unique_ptr<standin::SpooledJob>;

inline Lines LinesOf(const std::vector<standin::PrintedSide>& sides) {
    Lines lines;
    for (const standin::PrintedSide& side : sides)
        lines.push_back(side.Describe());
    return lines;
}

// Portrait Letter at 600 dots per inch, with margins of 150 pixels.
inline standin::Devmode MakeDevmode(const std::function<void(TestSettings&)>& writeKeys = {}) {
    standin::Devmode devmode(standin::Devmode::kBlockOffset + sizeof(PrivateDevmode));
    devmode->dmSize = sizeof(DEVMODEW);
    // Counts all that follows the public DEVMODEW, so it has to be derived from the full size,
    // which includes the block's offset.
    devmode->dmDriverExtra = devmode.Size() - sizeof(DEVMODEW);
    devmode->dmFields = DM_ORIENTATION | DM_PAPERSIZE | DM_COPIES | DM_DUPLEX | DM_COLLATE | DM_DEFAULTSOURCE;
    devmode->dmOrientation = DMORIENT_PORTRAIT;
    devmode->dmPaperSize = DMPAPER_LETTER;
    devmode->dmCopies = 1;
    devmode->dmDuplex = DMDUP_SIMPLEX;
    devmode->dmDefaultSource = DMBIN_AUTO;
    devmode->dmPrintQuality = devmode->dmYResolution = 600;
    devmode.Core() = {};

    TestSettings settings;
    settings.SetLetterPage().Set(Keys::ReportedVertDpi, 600);
    settings.Set(Keys::PaperTopMarginInches, 0.25f).Set(Keys::PaperBottomMarginInches, 0.25f);
    settings.Set(Keys::PdlType, 1).Set(Keys::ScalePercent, 100).Set(Keys::ManualDuplexEvenPagesFirstEnabled, true);
    for (const FloatKey edge : {Keys::LeftOverspray, Keys::RightOverspray, Keys::TopOverspray, Keys::BottomOverspray})
        settings.Set(edge, 0);
    // Runs after the defaults, so a key the caller sets replaces the value given above.
    if (writeKeys)
        writeKeys(settings);
    StampPrivateDevmodeHeader(devmode.Block());
    standin::Require(settings.Save(devmode.Block()), "writing the settings");
    return devmode;
}

class Job {
public:
    using Block = JobSettingsBlock;

    // Only notes the number of pages; Spool creates them.
    explicit Job(DWORD pages, standin::Devmode devmode = PlainDevmode()) : pages_(pages), job_{std::move(devmode)} {}

    // The page count goes into the devmode now, while the order waits for the render side's block.
    Job& Nup(DWORD pages, LONG order = 0) {
        job_.devmode.Core().pagesPerSheet = pages;
        return Set(&Block::NupOrder, order);
    }
    Job& Reverse() {
        return Edit([](auto& job) { job.devmode.Core().isBackToFront = TRUE; });
    }
    Job& Duplex() {
        return Edit([](auto& job) { job.devmode->dmDuplex = DMDUP_VERTICAL; });
    }
    Job& Manual() { return Duplex().Set(&Block::ManualDuplex); }
    Job& Booklet(LONG binding = 1) { return Duplex().Set(&Block::Booklet, binding); }
    Job& Covers() { return Set(&Block::SpecialPages).Set(&Block::FrontCoverEnabled).Set(&Block::BackCoverEnabled); }
    Job& SmartDuplex() { return Set(&Block::OneSideSimplex).Set(&Block::NoTrailingBlankBack); }
    // Tiles are indices from 0 into PosterTiles: {0, 1, 3} marks the first, second and fourth. The
    // list is captured by copy because the edit runs long after this call.
    Job& Poster(LONG gridCode, std::vector<int> tiles) {
        return Set(&Block::PosterPrinting).Set(&Block::PosterGrid, gridCode).With([=](Block& block) {
            for (const int tile : tiles)
                block.PosterTiles[tile] = TRUE;
        });
    }
    // Leaves dmCollate alone, so Collated can set it first and pass the two copy counts through
    // here.
    Job& Uncollated(short copies, DWORD byDevice = 1) {
        job_.devmode->dmCopies = copies;
        job_.driver.copies = byDevice;
        return *this;
    }
    Job& Collated(short copies, DWORD byDevice = 1) {
        job_.devmode->dmCollate = DMCOLLATE_TRUE;
        return Uncollated(copies, byDevice);
    }
    Job& DriverNup(DWORD pages) {
        return Nup(pages).Edit([](auto& job) { job.driver.fillsCells = true; });
    }
    // Later pages become copies of the first and point to its devmode, so setting a field through
    // OnPage on one page shows on all of them.
    Job& SharingOneDevmode() {
        sharesDevmode_ = true;
        return *this;
    }

    // The render side's answer.
    Job& With(std::function<void(Block&)> edit) {
        edits_.push_back(std::move(edit));
        return *this;
    }
    // The value's type is deduced from the field alone, so a bool or an int literal converts to
    // the field's type instead of making the deduction ambiguous.
    template <typename Value>
    Job& Set(Value Block::*field, std::type_identity_t<Value> value = 1) {
        return With([=](Block& block) { block.*field = value; });
    }
    // Runs at once and is not kept, so it sees a job without pages.
    Job& Edit(const std::function<void(standin::PrintJob&)>& edit) {
        edit(job_);
        return *this;
    }
    // Pages count from 1, so page 2 is pages[1]; the number must lie between 1 and the job's page
    // count.
    Job& OnPage(DWORD page, short DEVMODEW::*field, short value) {
        pageEdits_.push_back([=](standin::PrintJob& job) { job.pages[page - 1].devmode->get()->*field = value; });
        return *this;
    }
    Job& Landscape(DWORD page) { return OnPage(page, &DEVMODEW::dmOrientation, DMORIENT_LANDSCAPE); }
    // The page gets a DEVMODE of its own.
    Job& OnPage(DWORD page, const standin::Devmode& devmode) {
        pageEdits_.push_back(
            [=](standin::PrintJob& job) { job.pages[page - 1].devmode = std::make_shared<standin::Devmode>(devmode); });
        return *this;
    }

    Spooled Spool(const standin::InstalledPrinter& printer) const {
        standin::PrintJob job = job_;
        for (DWORD page = 0; page < pages_; ++page) {
            if (sharesDevmode_ && page > 0)
                job.pages.push_back(job.pages.front());
            else
                job.AddPage();
        }
        // Needs all the pages in place; edits run in the order of the calls, so the last one to a
        // field wins.
        for (const auto& edit : pageEdits_)
            edit(job);
        auto spooled = std::make_unique<standin::SpooledJob>(printer, std::move(job));
        // Takes its own copy of the edits, since the spooled job may outlive a temporary Job.
        spooled->render.editSettings = [edits = edits_](Block& block) {
            for (const auto& edit : edits)
                edit(block);
        };
        return spooled;
    }

    // Throws unless the job succeeds and leaves nothing open.
    Spooled Print(const standin::InstalledPrinter& printer) const {
        Spooled spooled = Spool(printer);
        standin::Require(spooled->Print() && spooled->IsTidy(), "printing");
        return spooled;
    }

private:
    // Built once, on first use; each Job takes a copy that it can change freely.
    static const standin::Devmode& PlainDevmode() {
        static const standin::Devmode devmode = MakeDevmode();
        return devmode;
    }

    DWORD pages_;
    standin::PrintJob job_;
    bool sharesDevmode_ = false;
    std::vector<std::function<void(Block&)>> edits_;
    std::vector<std::function<void(standin::PrintJob&)>> pageEdits_;
};
