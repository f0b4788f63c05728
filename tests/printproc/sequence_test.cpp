// Which pages come out on which side.

#include "printproc/emf/job_settings.h"
#include "tests/printproc/printing.h"

namespace {

// One expected print. Each string in sides is a printed side, in the order of printing; its cells
// are listed row by row, with "_" for an empty one.
struct Sequence {
    const char* name;
    Job job;
    Lines sides;
};

void CheckSequences(const Printing& printing, const std::vector<Sequence>& sequences) {
    for (const auto& sequence : sequences) {
        INFO(std::string(sequence.name));
        CHECK(printing.Sides(sequence.job) == sequence.sides);
    }
}

// Automatic leaves the backs to the duplexer. Manual prints in two passes, with the stack put back
// in between.
enum class Sidedness { One, Automatic, Manual };

// The order numbers the way cells are filled: 0 right then down, 1 down then right, 2 left then
// down, 3 down then left.
struct Layout {
    DWORD pagesPerSide;
    LONG order;
    bool isBooklet;
};

// byDevice is how many copies the device makes of a side in one go. Three copies with a byDevice
// of 2 come out as 2 and then 1.
struct Copies {
    short count;
    bool collated;
    DWORD byDevice;
};

// Gives 0 for a missing side and for one whose cells are all blank. The lowest page stands for the
// side because the n-up order may put it in any cell.
DWORD LowestPage(const PrintedSide* side) {
    DWORD lowest = 0;
    // The conditional yields a copy of the cells, which the loop keeps alive until it ends.
    for (const DWORD page : side ? side->cells : std::vector<DWORD>())
        lowest = page != 0 && (lowest == 0 || page < lowest) ? page : lowest;
    return lowest;
}

// Front and back of each sheet of paper.
std::vector<std::array<const PrintedSide*, 2>> SheetsOf(const RenderSide& render, Sidedness sidedness) {
    const auto& sides = render.sides;
    std::vector<std::array<const PrintedSide*, 2>> sheets;
    // With a duplexer the sides alternate front and back; otherwise each side found here starts a
    // sheet of its own.
    const size_t step = sidedness == Sidedness::Automatic ? 2 : 1;
    // The last summary's sidesBefore is the length of the first pass. The sides from there on are
    // taken as fronts, which fits manual jobs that print their even sides first.
    const size_t turnOver = sidedness == Sidedness::Manual ? render.summaries.back().sidesBefore : 0;
    for (size_t index = turnOver; index < sides.size(); index += step) {
        // The back of the last sheet may have been left out, and then it stays null.
        const PrintedSide* back = step == 2 && index + 1 < sides.size() ? &sides[index + 1] : nullptr;
        // One side printed with a dmCopies of 2 is two sheets of paper.
        sheets.insert(sheets.end(), (*sides[index].devmode)->dmCopies, {&sides[index], back});
    }
    // The sheet that came out of the first pass last goes in first.
    size_t sheet = 0;
    // Sides "_", "2", "_", "2", "1", "3", "1", "3" have a first pass of four. The fronts are 1, 3,
    // 1, 3 and the backs, taken from the end, are 2, blank, 2, blank: 1 lies on 2, and 3 on a
    // blank.
    for (size_t index = turnOver; index-- > 0;) {
        // at() throws if the first pass used more paper than the second, so a mismatch does not
        // write past the end.
        for (short copy = 0; copy < (*sides[index].devmode)->dmCopies; ++copy)
            sheets.at(sheet++)[1] = &sides[index];
    }
    return sheets;
}

// Checks the finished paper and not the order of printing, so one set of rules serves reversed,
// collated and manual jobs alike.
void CheckPaper(const RenderSide& render, DWORD pages, Layout layout, Sidedness sidedness, short copies) {
    // Indexed by page number; entry 0 belongs to no page and is skipped in the count at the end.
    std::vector<short> appearances(pages + 1);
    for (const auto& [front, back] : SheetsOf(render, sidedness)) {
        for (const PrintedSide* side : {front, back}) {
            for (const PlayedPage& played : side ? side->played : std::vector<PlayedPage>())
                ++appearances[played.page];
        }
        const DWORD onFront = LowestPage(front);
        const DWORD onBack = LowestPage(back);
        if (layout.isBooklet) {
            // A booklet sheet joins an odd page and the next one as the lowest of its two sides: 6
            // 3 backed by 4 5 gives 3 and 4. A blank side is counted as the other's successor, so
            // a lone page 1 passes as 1 and 2, while a sheet blank on both sides gives 1 and 1 and
            // fails.
            const auto [outer, inner] = std::minmax({onFront ? onFront : onBack + 1, onBack ? onBack : onFront + 1});
            CHECK((outer % 2 == 1 && inner == outer + 1));
        } else if (sidedness != Sidedness::One) {
            // At two pages to a side, fronts start with 1, 5, 9 and so on. A copy that began on a
            // back would break this.
            CHECK(onFront % (2 * layout.pagesPerSide) == 1);
            // The back carries on where the front ends, or is blank or missing past the last page:
            // of five pages 2-up, the sheet that starts with 5 has nothing on its back.
            CHECK(onBack == (onFront + layout.pagesPerSide <= pages ? onFront + layout.pagesPerSide : 0));
        }
    }
    // Each page must appear exactly once per copy; one lost and another doubled do not cancel out.
    CHECK(std::count(appearances.begin() + 1, appearances.end(), copies) == pages);
}

}  // namespace

TEST_CASE_FIXTURE(Printing, "a booklet pads to whole sheets and folds in reading order") {
    // Six pages are padded to eight, with 7 and 8 blank. The outer sheet has 8 beside 1 and 2
    // beside 7, the inner one 6 beside 3 and 4 beside 5. Binding on the right swaps the two halves
    // of each side.
    CheckSequences(*this, {
                              {"left", Job(6).Booklet(), {"_ 1", "2 _", "6 3", "4 5"}},
                              {"right", Job(6).Booklet(2), {"1 _", "_ 2", "3 6", "5 4"}},
                              {"reverse swaps sides", Job(8).Booklet().Reverse(), {"2 7", "8 1", "4 5", "6 3"}},
                              {"manual", Job(6).Booklet().Manual(), {"4 5", "2 _", "_ 1", "6 3"}},
                              {"manual, right", Job(8).Booklet(2).Manual(), {"5 4", "7 2", "1 8", "3 6"}},
                              {"one page", Job(1).Booklet().SmartDuplex(), {"_ 1"}},
                              {"one page in reverse", Job(1).Booklet().SmartDuplex().Reverse(), {"_ 1"}},
                              {"only a front cover", Job(4).Booklet().Covers(), {"_ _", "_ _", "4 1", "2 3"}},
                              {"one-sided is no booklet", Job(2).Set(&Block::Booklet), {"1", "2"}},
                          });
    // Four pages make two sides. The sheet is turned over its short edge, so that the back stands
    // upright beside the fold.
    CHECK(FieldOfSides(Job(4).Booklet(), &DEVMODEW::dmDuplex) == Numbers(2, DMDUP_HORIZONTAL));
    const Job onLegal = Job(3)
                            .Booklet()
                            .Set(&Block::PaperSizeOverride)
                            .Set(&Block::PaperSizeForced)
                            .Set(&Block::PaperSize, DMPAPER_LEGAL);
    // The forced paper size has to reach both sides, the one with the padded cell included.
    CHECK(FieldOfSides(onLegal, &DEVMODEW::dmPaperSize) == Numbers(2, DMPAPER_LEGAL));
}

TEST_CASE_FIXTURE(Printing, "pages in spool order fill their sides and pad the last back") {
    // In the first case five pages fill three sides, and a blank fourth makes the second copy
    // start on a new sheet. SmartDuplex drops such a back only at the very end. With the driver's
    // own n-up each page is sent as a side, and six are padded to eight to fill its cells.
    CheckSequences(*this,
                   {
                       {"collated 2-up",
                        Job(5).Nup(2).Duplex().Collated(2),
                        {"1 2", "3 4", "5 _", "_ _", "1 2", "3 4", "5 _", "_ _"}},
                       {"one side is not padded", Job(3).Nup(4).Duplex(), {"1 2 3 _"}},
                       {"only the last back is left out",
                        Job(3).Duplex().SmartDuplex().Collated(2),
                        {"1", "2", "3", "_", "1", "2", "3"}},
                       {"the driver's cells", Job(6).DriverNup(4), {"1", "2", "3", "4", "5", "6", "_", "_"}},
                       {"covers", Job(1).Duplex().Covers(), {"_", "_", "1", "_", "_"}},
                       {"covers need special pages", Job(1).Set(&Block::FrontCoverEnabled), {"1"}},
                       {"repeated", Job(2).Set(&Block::RepeatMode).Set(&Block::RepeatCount, -1), {"1", "1", "2", "2"}},
                       {"repeated no times", Job(2).Set(&Block::RepeatMode).Set(&Block::RepeatCount, 0), {"1", "2"}},
                       {"a device without copies", Job(2).Uncollated(2, 0), {"1", "1", "2", "2"}},
                   });
    // A plain job in spool order has to print without having its pages counted.
    CHECK_FALSE(Job(2).Print(printer)->werePagesCounted);
    // At most two copies at a time: uncollated, each page is finished as 2 and 1 before the next
    // one starts.
    CHECK(FieldOfSides(Job(3).Uncollated(3, 2), &DEVMODEW::dmCopies) == Numbers{2, 1, 2, 1, 2, 1});
    // Collated, the whole job runs through with two copies each and then once more with one.
    CHECK(FieldOfSides(Job(2).Collated(3, 2), &DEVMODEW::dmCopies) == Numbers{2, 2, 1, 1});
    CHECK(FieldOfSides(Job(4).Nup(2).Duplex(), &DEVMODEW::dmDuplex) == Numbers(2, DMDUP_HORIZONTAL));
}

TEST_CASE_FIXTURE(Printing, "reverse order and the n-up orders rearrange sheets and cells") {
    // The document's name can decide the order. Four pages reversed on two sides would give 3, 4,
    // 1, 2, but the .WPD document keeps 1, 2, 3, 4.
    const auto named = [](const wchar_t* name) { return [=](PrintJob& job) { job.documentName = name; }; };
    // Reversing moves whole sheets, not sides: three pages give 3 and its blank back, then 1 and
    // 2. That blank stays even with SmartDuplex, since another sheet follows. Cells read row by
    // row, so "1 3 2 4" is 4-up filled downwards.
    CheckSequences(
        *this,
        {
            {"4-up", Job(10).Nup(4).Reverse(), {"9 10 _ _", "5 6 7 8", "1 2 3 4"}},
            {"4-up two-sided", Job(10).Nup(4).Reverse().Duplex(), {"9 10 _ _", "_ _ _ _", "1 2 3 4", "5 6 7 8"}},
            {"two-sided", Job(3).Reverse().Duplex().SmartDuplex(), {"3", "_", "1", "2"}},
            {"one page two-sided", Job(1).Reverse().Duplex().SmartDuplex(), {"1"}},
            {"other paper on the back",
             Job(4).Reverse().Duplex().OnPage(4, &DEVMODEW::dmPaperSize, DMPAPER_A4),
             {"4", "3", "1", "2"}},
            {"the driver's cells", Job(3).DriverNup(2).Reverse(), {"3", "_", "1", "2"}},
            {"the driver reverses", Job(2).Reverse().Edit([](auto& job) { job.driver.reverses = true; }), {"1", "2"}},
            {"a slide show", Job(2).Reverse().Duplex().Nup(1).Edit(named(L"slideshow1")), {"1", "2"}},
            {"reversed by its program",
             Job(4).Reverse().Duplex().Edit(named(L"C:\\a.b\\letter.WPD")),
             {"1", "2", "3", "4"}},
            {"down then right", Job(6).Nup(4, 1), {"1 3 2 4", "5 _ 6 _"}},
            {"leftwards", Job(3).Nup(2, 2).Duplex(), {"2 1", "_ 3"}},
            {"6-up down then left", Job(6).Nup(6, 3), {"5 3 1 6 4 2"}},
            {"6-up landscape",
             Job(6).Nup(6, 1).Edit([](auto& job) { job.devmode->dmOrientation = DMORIENT_LANDSCAPE; }),
             {"1 4 2 5 3 6"}},
            {"9-up padded", Job(9).Nup(9, 2).Duplex(), {"3 2 1 6 5 4 9 8 7", "_ _ _ _ _ _ _ _ _"}},
        });
}

TEST_CASE_FIXTURE(Printing, "manual two-sided printing turns the stack over once between its passes") {
    // Every source has a number of its own, so the list of trays below tells which rule picked
    // each side's paper.
    const auto withTrays = [](Job job) {
        return job.Manual()
            .Covers()
            .Set(&Block::FrontCoverSource, 21)
            .Set(&Block::BackCoverSource, 22)
            .Set(&Block::ReinsertSource, 30)
            .Set(&Block::FirstPageSource, 11)
            .Set(&Block::LastPageSource, 13);
    };
    // A single collated copy must come out just as the uncollated job does.
    for (const Job& job : {withTrays(Job(5)), withTrays(Job(5).Collated(1))}) {
        const Spooled spooled = job.Print(printer);
        // Five sheets: front cover, 1 with 2, 3 with 4, 5 with a blank, back cover. The first pass
        // prints their backs from the last sheet to the first, the second their fronts from first
        // to last.
        CHECK(LinesOf(spooled->render.sides) == Lines{"_", "_", "4", "2", "_", "_", "1", "3", "5", "_"});
        const auto& summaries = spooled->render.summaries;
        REQUIRE(summaries.size() == 2);
        CHECK(!summaries[0].block.SecondPassFlag);
        CHECK(summaries[0].block.SheetCount == 5);
        CHECK(summaries[1].block.SecondPassFlag);
        // SheetsOf relies on this number to find where the second pass begins.
        CHECK(summaries[1].sidesBefore == 5);
    }
    // The first pass draws new paper, so each sheet's tray shows there, from back cover to front
    // cover. In the second pass every sheet comes from the reinsert tray, 30, whatever it holds.
    CHECK(FieldOfSides(withTrays(Job(5)), &DEVMODEW::dmDefaultSource) ==
          Numbers{22, 13, DMBIN_AUTO, 11, 21, 30, 30, 30, 30, 30});
    // The last sheet's blank back comes from the turned-over stack when it is printed in the second pass, and
    // the side after it from its own tray when it is printed in the first.
    const Job trays = Job(5)
                          .Manual()
                          .Set(&Block::SpecialPages)
                          .Set(&Block::ReinsertSource, 30)
                          .Set(&Block::FirstPageSource, 11)
                          .Set(&Block::LastPageSource, 13);
    // Job(trays) is a copy, because the setters change the job they are called on and each check
    // starts from the same settings.
    CHECK(Sides(Job(trays).Set(&Block::EvenSidesFirst, 0)) == Lines{"5", "3", "1", "2", "4", "_"});
    CHECK(FieldOfSides(Job(trays).Set(&Block::EvenSidesFirst, 0), &DEVMODEW::dmDefaultSource) ==
          Numbers{DMBIN_AUTO, DMBIN_AUTO, 11, 30, 30, 30});
    // A pass goes through every other page: the side after the last sheet's is fed from its own tray.
    CHECK(FieldOfSides(Job(trays).Set(&Block::EvenSidesFirst, 0).Set(&Block::LastPageEnabled),
                       &DEVMODEW::dmDefaultSource) == Numbers{13, DMBIN_AUTO, 11, 30, 30, 30});
    // With even sides first, the blank back of 5 is printed first. It draws the last page's paper
    // from tray 13, and 5 itself then comes from 30 with the turned stack.
    CHECK(Sides(Job(trays).Set(&Block::LastPageEnabled)) == Lines{"_", "4", "2", "1", "3", "5"});
    CHECK(FieldOfSides(Job(trays).Set(&Block::LastPageEnabled), &DEVMODEW::dmDefaultSource) ==
          Numbers{13, DMBIN_AUTO, 11, 30, 30, 30});
    // When both bins are face up, the first pass runs forwards (2, 4) and the second backwards (3,
    // 1). Two pages 2-up fit on one side, so the option drops the second pass.
    CheckSequences(
        *this,
        {
            {"collated", Job(3).Manual().Collated(2), {"_", "2", "_", "2", "1", "3", "1", "3"}},
            {"2-up", Job(5).Nup(2).Manual(), {"_ _", "3 4", "1 2", "5 _"}},
            {"odd sides first", Job(4).Manual().Set(&Block::EvenSidesFirst, 0), {"3", "1", "2", "4"}},
            {"face up", Job(4).Manual().Set(&Block::InputBinFaceUp).Set(&Block::OutputBinFaceUp), {"2", "4", "3", "1"}},
            {"dropped for one side", Job(2).Nup(2).Manual().Set(&Block::DropManualDuplexForOneSide), {"1 2"}},
        });
}

// Which DC setup each side was printed with, counted from 0: a reset makes the next.
Numbers SetupsOf(const Job& job, const InstalledPrinter& printer) {
    // Compares which DEVMODE object each side holds, not its contents, so a reset to equal
    // settings still counts as a new setup.
    Numbers setups;
    const Devmode* loaded = nullptr;
    // The spooled job is kept for the whole loop, as the pointers compared belong to its sides.
    for (const Spooled spooled = job.Print(printer); const PrintedSide& side : spooled->render.sides) {
        const bool isReset = loaded && side.devmode.get() != loaded;
        setups.push_back(setups.empty() ? 0 : setups.back() + (isReset ? 1 : 0));
        loaded = side.devmode.get();
    }
    return setups;
}

TEST_CASE_FIXTURE(Printing, "a manual two-sided pass resets the DC for another tray or medium, not for each side") {
    // The reinsert tray differs from the automatic one, so turning the stack over always calls for
    // one reset.
    const auto manual = [](DWORD pages) { return Job(pages).Manual().Set(&Block::ReinsertSource, 30); };
    // One tray for each pass: the DC is set up again when the stack is turned over, and only then.
    CHECK(SetupsOf(manual(8), printer) == Numbers{0, 0, 0, 0, 1, 1, 1, 1});
    CHECK(FieldOfSides(manual(8), &DEVMODEW::dmDefaultSource) ==
          Numbers{DMBIN_AUTO, DMBIN_AUTO, DMBIN_AUTO, DMBIN_AUTO, 30, 30, 30, 30});
    // However long the passes, the sides that share a tray and a medium share a setup.
    const std::function<Job(DWORD)> variants[] = {
        [&](DWORD pages) { return manual(pages).Reverse(); },
        [&](DWORD pages) { return manual(pages).OnPage(4, &DEVMODEW::dmDefaultSource, 1003); },
        [&](DWORD pages) {
            return manual(pages)
                .Set(&Block::SpecialPages)
                .Set(&Block::LastPageEnabled)
                .Set(&Block::FirstPageSource, 11)
                .Set(&Block::LastPageSource, 13);
        },
    };
    // The last number is the count of resets after the first side. If each side caused one, 32
    // pages would give more than 8 do.
    for (const auto& variant : variants)
        CHECK(SetupsOf(variant(8), printer).back() == SetupsOf(variant(32), printer).back());
}

// The DC resets that come before the first side, where the pages of a booklet are measured.
int ResetsBeforeFirstSide(const Job& job, const InstalledPrinter& printer) {
    int resets = 0;
    bool isSideStarted = false;
    // Over the spooled job's own.
    const Spooled spooled = job.Spool(printer);
    // Put in place after Spool and passed on through next, so the print runs as usual while it is
    // counted.
    const Overrides counting = {
        STANDIN_OVERRIDE(GdiResetDCEMF,
                         [&](auto next, HANDLE spool, DEVMODEW* devmode) {
                             // Resets after the first side has started belong to the printing and
                             // are left out.
                             resets += isSideStarted ? 0 : 1;
                             return next(spool, devmode);
                         }),
        STANDIN_OVERRIDE(GdiStartPageEMF,
                         [&](auto next, HANDLE spool) {
                             isSideStarted = true;
                             return next(spool);
                         }),
    };
    // A print that failed early would give a low count that proves nothing.
    REQUIRE(spooled->Print());
    return resets;
}

TEST_CASE_FIXTURE(Printing, "a booklet's pages are measured once for each DEVMODE that differs from the one before") {
    // The twelve-page job is the yardstick, so the test does not depend on how many resets a
    // booklet needs at the least.
    const int few = ResetsBeforeFirstSide(Job(12).Booklet(), printer);
    // Over three times the pages and no more resets: pages whose DEVMODE equals the one before are
    // measured without another.
    CHECK(ResetsBeforeFirstSide(Job(40).Booklet(), printer) == few);
    // Pages that share one DEVMODE object must cost the same as pages that do not.
    CHECK(ResetsBeforeFirstSide(Job(40).Booklet(2).SharingOneDevmode(), printer) == few);
    // The turned page and the one after it, in both orientations each.
    CHECK(ResetsBeforeFirstSide(Job(40).Booklet().Landscape(5), printer) == few + 4);
}

TEST_CASE_FIXTURE(Printing, "in every mode each page appears once per copy and no copy starts on a back") {
    int variant = 0;
    for (const DWORD pages : {1, 2, 5, 8}) {
        // The 4-up order 3 starts at the top right, so page 1 is not in the first cell.
        for (const Layout layout : {Layout{1, 0, false}, {2, 0, false}, {4, 3, false}, {2, 0, true}}) {
            for (const Sidedness sidedness : {Sidedness::One, Sidedness::Automatic, Sidedness::Manual}) {
                // The first kind is repeated by running the job again, the second partly by the
                // device, as 2 and 1.
                for (const Copies copies : {Copies{2, true, 1}, {3, false, 2}}) {
                    for (const bool reverse : {false, true}) {
                        // A booklet printed on one side is laid out as an ordinary job, so the
                        // booklet rules of CheckPaper would not fit it.
                        if (layout.isBooklet && sidedness == Sidedness::One)
                            continue;
                        Job job =
                            Job(pages).Nup(layout.pagesPerSide, layout.order).Set(&Block::Booklet, layout.isBooklet);
                        copies.collated ? job.Collated(copies.count, copies.byDevice)
                                        : job.Uncollated(copies.count, copies.byDevice);
                        if (sidedness != Sidedness::One)
                            sidedness == Sidedness::Manual ? job.Manual() : job.Duplex();
                        if (reverse)
                            job.Reverse();
                        // Every fifth variant goes without SmartDuplex and every third without a
                        // shared DEVMODE. As 5 and 3 have no common factor, all four combinations
                        // occur, the one without either at variant 15.
                        if (++variant % 5 != 0)
                            job.SmartDuplex();
                        if (variant % 3 != 0)
                            job.SharingOneDevmode();
                        const Spooled spooled = job.Print(printer);
                        // Shown when a check fails: the number leads back to the combination, and
                        // the sides show what was printed.
                        INFO("variant ", variant, ": ", LinesOf(spooled->render.sides));
                        CheckPaper(spooled->render, pages, layout, sidedness, copies.count);
                    }
                }
            }
        }
    }
}

TEST_CASE_FIXTURE(Printing, "a job that fits on one side prints no side that nothing needs") {
    // As the sample printer has it: no one turns over a stack of one side.
    const auto byHand = [](DWORD pages) { return Job(pages).Manual().Set(&Block::DropManualDuplexForOneSide); };
    // Whatever its count of pages to a side, order, copies and page order, it is a one-sided job.
    for (const DWORD perSide : {1, 2, 4, 6, 9, 16}) {
        // One page to a side leaves nothing to arrange, so order 0 is enough there.
        for (LONG order = 0; order <= (perSide == 1 ? 0 : kLastNupOrder); ++order) {
            for (const bool reverse : {false, true}) {
                for (const Copies copies : {Copies{1, false, 1}, {2, true, 1}, {2, false, 1}}) {
                    // One page fewer than the side holds, except at one to a side. The empty cell
                    // must not be padded out into a further side.
                    Job job = byHand(perSide == 1 ? 1 : perSide - 1).Nup(perSide, order);
                    copies.collated ? job.Collated(copies.count) : job.Uncollated(copies.count);
                    if (reverse)
                        job.Reverse();
                    const Spooled spooled = job.Print(printer);
                    INFO(perSide, " to a side, order ", order, reverse ? ", reversed, "s : ", "s, copies.count,
                         copies.collated ? " collated: "s : ": "s, LinesOf(spooled->render.sides));
                    // One side for each copy, so a blank back or a second pass would raise the
                    // count.
                    CHECK(spooled->render.sides.size() == static_cast<size_t>(copies.count));
                    // Two copies have to be two sheets. In duplex the second copy would land on
                    // the back of the first.
                    for (const PrintedSide& side : spooled->render.sides)
                        CHECK(side.devmode->get()->dmDuplex == DMDUP_SIMPLEX);
                }
            }
        }
    }
    // Six pages 9-up, down then left, fill the right column with 1 2 3 and the middle one with 4 5
    // 6; the left stays empty. Read row by row that is "_ 4 1 _ 5 2 _ 6 3".
    CheckSequences(*this,
                   {
                       {"by hand, copies", byHand(1).Collated(2), {"1", "1"}},
                       {"by hand, back to front", byHand(1).Reverse(), {"1"}},
                       {"by hand, 9-up down then left", byHand(6).Nup(9, 3), {"_ 4 1 _ 5 2 _ 6 3"}},
                       // On two sides by the duplexer, only the next copy needs a sheet of its own.
                       {"back to front", Job(1).Duplex().Reverse(), {"1"}},
                       {"back to front, copies", Job(1).Duplex().Reverse().Uncollated(2), {"1", "_", "1"}},
                       {"collated copies", Job(3).Nup(4).Duplex().Collated(2), {"1 2 3 _", "_ _ _ _", "1 2 3 _"}},
                       // Where the printer does not print such a job on one side, the n-up orders give it its back.
                       {"an n-up order", Job(6).Nup(9, 2).Duplex(), {"3 2 1 6 5 4 _ _ _", "_ _ _ _ _ _ _ _ _"}},
                       {"an n-up order on one side", Job(6).Nup(9, 2).Duplex().SmartDuplex(), {"3 2 1 6 5 4 _ _ _"}},
                   });
}
