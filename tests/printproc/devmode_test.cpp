// The DEVMODE that each side is printed with.

#include "printproc/devmode.h"

#include "tests/printproc/printing.h"

namespace {

// One value for each side, in printing order. An absent key reads as 0, just like one stored as 0,
// so an expected 0 below does not tell the two apart.
template <SettingsKeyType Type>
Numbers MarkOfSides(const Spooled& spooled, TypedKey<Type> key) {
    Numbers values;
    for (const PrintedSide& side : spooled->render.sides) {
        // New for each side, so that nothing loaded from the last one carries over.
        TestSettings settings;
        REQUIRE(settings.Load(*FindPrivateDevmode(side.devmode->get())));
        values.push_back(settings.Get(key).value_or(0));
    }
    return values;
}

// Returns a copy of the bytes, which stays valid when the job that owns the side is gone. The last
// test needs this: it keeps blocks of jobs that were temporaries.
Bytes BlockOf(const PrintedSide& side) {
    const PrivateDevmode* block = FindPrivateDevmode(side.devmode->get());
    REQUIRE(block);
    return Bytes(BytesOf(*block).begin(), BytesOf(*block).end());
}

}  // namespace

TEST_CASE_FIXTURE(Printing, "the settings in the DEVMODE reach the layout through the render side") {
    const Devmode devmode = MakeDevmode([](TestSettings& keys) {
        keys.Set(Keys::ManualDuplexEnabled, 2).Set(Keys::FlipOnShortEdge, true).Set(Keys::BookletMode, 2);
    });
    const Spooled spooled = Job(4, devmode).Print(printer);
    CHECK(spooled->job.devmode->dmDuplex == DMDUP_HORIZONTAL);
    // Four pages make one sheet, with 2 and 3 inside and 4 and 1 outside. The inner side comes out
    // first, and its pages run from right to left.
    CHECK(LinesOf(spooled->render.sides) == Lines{"3 2", "1 4"});

    const Spooled unanswered = Job(3, devmode).Nup(2).Spool(printer);
    // Without answers the booklet asked for in the settings has no effect, while the block's two
    // pages to a side still does. Three pages fill one side and half of the next, whose empty cell
    // reads as _.
    unanswered->render.answersEscapes = false;
    REQUIRE(unanswered->Print());
    CHECK(LinesOf(unanswered->render.sides) == Lines{"1 2", "3 _"});
    // A loose bound: the page must still get a real extent.
    CHECK(unanswered->render.sides[0].played[0].destination.right > 2000);
}

TEST_CASE_FIXTURE(Printing, "trays and media follow a sheet's position") {
    // Five sides: front cover, pages 1 to 3, back cover. LastPageSource does nothing until
    // LastPageEnabled is set, so page 3 stays at DMBIN_AUTO in the first check.
    const Job job = Job(3)
                        .Covers()
                        .Set(&Block::FirstPageSource, 11)
                        .Set(&Block::LastPageSource, 13)
                        .Set(&Block::FrontCoverSource, 21)
                        .Set(&Block::BackCoverSource, 22)
                        .Set(&Block::BackCoverMedia, 5);
    CHECK(FieldOfSides(job, &DEVMODEW::dmDefaultSource) == Numbers{21, 11, DMBIN_AUTO, DMBIN_AUTO, 22});
    CHECK(FieldOfSides(job, &DEVMODEW::dmMediaType) == Numbers{0, 0, 0, 0, 5});
    // In reverse a tray goes with its page, not with the moment of printing: page 3 comes second
    // with 13, page 1 fourth with 11.
    CHECK(FieldOfSides(Job(job).Set(&Block::LastPageEnabled).Reverse(), &DEVMODEW::dmDefaultSource) ==
          Numbers{22, 13, DMBIN_AUTO, 11, 21});
    // Three copies, at most two at a time, are made as 2 + 1 for each of the three sides: cover,
    // page, cover.
    CHECK(FieldOfSides(Job(1).Covers().Uncollated(3, 2).Set(&Block::DeviceCollates, 2), &DEVMODEW::dmCopies) ==
          Numbers{2, 1, 2, 1, 2, 1});

    // The source 1003 set on page 2 comes out as media type 3, on that side alone.
    CHECK(FieldOfSides(Job(2).OnPage(2, &DEVMODEW::dmDefaultSource, 1003), &DEVMODEW::dmMediaType) == Numbers{0, 3});
    CHECK(FieldOfSides(Job(1).Set(&Block::MediaTypeOverride, 9), &DEVMODEW::dmMediaType) == Numbers{9});
    // With the reinsert tray reserved, the first pass draws from the alternate source, 4, and just
    // the second pass uses ReinsertSource.
    const Job reserved = Job(2)
                             .Manual()
                             .Set(&Block::ReinsertSource, DMBIN_AUTO)
                             .Set(&Block::AlternateSource, 4)
                             .Set(&Block::ReinsertSourceReserved);
    CHECK(FieldOfSides(reserved, &DEVMODEW::dmDefaultSource) == Numbers{4, DMBIN_AUTO});
    // The duplex medium is type 0, the type these pages have, so each page gets a two-sided sheet
    // with an empty back: 2 pages, 4 sides.
    const Job onDuplexMedium =
        Job(2).SharingOneDevmode().Set(&Block::DuplexMediaEnabled).Set(&Block::DuplexMediaType1, 0);
    CHECK(Sides(onDuplexMedium) == Lines{"1", "_", "2", "_"});
    // Parentheses make four elements of one value; braces would make a list of two. The checks
    // below use both forms.
    CHECK(FieldOfSides(onDuplexMedium, &DEVMODEW::dmDuplex) == Numbers(4, DMDUP_HORIZONTAL));
}

TEST_CASE_FIXTURE(Printing, "each side gets its paper and orientation in every copy") {
    const auto orientations = [&](const Job& job) { return FieldOfSides(job, &DEVMODEW::dmOrientation); };
    CHECK(orientations(Job(2).Collated(2).Set(&Block::FlipOrientation)) == Numbers(4, DMORIENT_LANDSCAPE));
    // Four pages at two to a side are 2 sides, and 4 with the second copy. The pages share one
    // DEVMODE, so turning it again for a later side would show here as portrait.
    CHECK(orientations(Job(4).Nup(2).Collated(2).SharingOneDevmode().Set(&Block::LayoutByDevmode)) ==
          Numbers(4, DMORIENT_LANDSCAPE));
    // 1 is portrait and 2 landscape. Pages 1 and 2 differ, and their side comes out like page 1;
    // pages 3 and 4 agree.
    CHECK(orientations(Job(4).Nup(2).Landscape(2).Landscape(3).Landscape(4)) == Numbers{1, 2});

    // In tenths of a millimetre Letter is 2159 by 2794, doubled 4318 by 5588. The width is cut to
    // its limit of 4000, while the length is not shortened in proportion.
    const Job enlarged =
        Job(1).Set(&Block::LayoutByDevmode).Set(&Block::ScalePercent, 200).Set(&Block::MaxPaperWidth, 4000);
    CHECK(FieldOfSides(enlarged, &DEVMODEW::dmPaperWidth) == Numbers{4000});
    CHECK(FieldOfSides(enlarged, &DEVMODEW::dmPaperLength) == Numbers{5588});

    // Letter lies within these limits and A3 does not; PaperSize names the paper that an oversize
    // page gets instead. The job is taken by value, so the caller's stays as it was.
    const auto limited = [](Job job) {
        return job.Set(&Block::PaperWidthLimit, 216000)
            .Set(&Block::PaperLengthLimit, 360000)
            .Set(&Block::PaperSize, DMPAPER_LEGAL);
    };
    // Three pages in two collated copies are six sides. From the A3 page on, every side is on 5,
    // DMPAPER_LEGAL, even page 1 of the second copy, which was on Letter the first time.
    const Job oversize = limited(Job(3).Collated(2).OnPage(2, &DEVMODEW::dmPaperSize, DMPAPER_A3));
    CHECK(FieldOfSides(oversize, &DEVMODEW::dmPaperSize) == Numbers{DMPAPER_LETTER, 5, 5, 5, 5, 5});
    CHECK(FieldOfSides(oversize, &DEVMODEW::dmCopies) == Numbers(6, 1));
    // Resolutions that differ across and down must not make a Letter page look oversize.
    const Devmode unequal = MakeDevmode([](TestSettings& keys) { keys.Set(Keys::ReportedVertDpi, 300); });
    CHECK(FieldOfSides(limited(Job(1, unequal)), &DEVMODEW::dmPaperSize) == Numbers{DMPAPER_LETTER});

    // A borderless page runs over the paper's edges by its overspray, which takes no paper: Letter stays Letter,
    // where the overspray lies in the page's size as it does in the offsets.
    constexpr float kOverspray = 0.08f;
    const auto overspread = [&](float margin) {
        return MakeDevmode([&](TestSettings& keys) {
            keys.Set(Keys::OversprayPage, true);
            for (const FloatKey key :
                 {Keys::LeftOverspray, Keys::RightOverspray, Keys::TopOverspray, Keys::BottomOverspray})
                keys.Set(key, kOverspray);
            for (const FloatKey key : {Keys::PaperLeftMarginInches, Keys::PaperTopMarginInches,
                                       Keys::PaperRightMarginInches, Keys::PaperBottomMarginInches})
                keys.Set(key, margin);
        });
    };
    // The plain lambda returns a copy, so chaining on the temporary job from `limited` leaves no
    // dangling reference behind.
    const auto borderless = [&](Job job) {
        return limited(std::move(job))
            .Set(&Block::PageMarks)
            .Set(&Block::ImageMarginLeft, kOverspray)
            .Set(&Block::ImageMarginRight, kOverspray)
            .Set(&Block::ImageMarginTop, kOverspray)
            .Set(&Block::ImageMarginBottom, kOverspray);
    };
    // Counted as paper, 0.08 inch on either side would make Letter 8.66 inches wide instead of
    // 8.5. The result must be the same with the margin keys at 0 and at the overspray.
    for (const float margin : {0.0f, kOverspray}) {
        CAPTURE(margin);
        CHECK(FieldOfSides(borderless(Job(2, overspread(margin))), &DEVMODEW::dmPaperSize) ==
              Numbers{DMPAPER_LETTER, DMPAPER_LETTER});
        CHECK(FieldOfSides(borderless(Job(2, overspread(margin)).Landscape(1).Landscape(2)), &DEVMODEW::dmPaperSize) ==
              Numbers{DMPAPER_LETTER, DMPAPER_LETTER});
        // The allowance for overspray must not hide a page that really is too large: A3 still goes
        // to Legal.
        CHECK(FieldOfSides(borderless(Job(2, overspread(margin)).OnPage(2, &DEVMODEW::dmPaperSize, DMPAPER_A3)),
                           &DEVMODEW::dmPaperSize) == Numbers{DMPAPER_LETTER, 5});
    }
}

TEST_CASE_FIXTURE(Printing, "the render side finds the processor's marks in each side's settings") {
    // A count of -1 ends up as 2, so the one page gives two sides, the first of them marked as
    // such.
    const Spooled repeated = Job(1).Set(&Block::RepeatMode).Set(&Block::RepeatCount, -1).Print(printer);
    CHECK(MarkOfSides(repeated, Keys::FirstRepetition) == Numbers{1, 0});
    CHECK(MarkOfSides(repeated, Keys::RepeatCount) == Numbers{2, 2});
    const Spooled alternating = Job(2).Set(&Block::AlternatePageMarks).Print(printer);
    CHECK(MarkOfSides(alternating, Keys::OversprayPage) == Numbers{0, 1});
    CHECK(MarkOfSides(alternating, Keys::PlainMediaPage) == Numbers{1, 0});
    // Without repetition the count is still written, as 1.
    CHECK(MarkOfSides(alternating, Keys::RepeatCount) == Numbers{1, 1});
    CHECK(MarkOfSides(Job(2).Nup(2, 1).Landscape(2).Print(printer), Keys::MixedOrientation) == Numbers{1});

    // Two pages in two copies are four sides. Just the fourth is marked, so the end of the first
    // copy is not taken for the end of the job.
    const Spooled reported =
        Job(2).Collated(2).Set(&Block::LastSheetReportOn).Set(&Block::LastSheetReportSupported).Print(printer);
    Numbers lastSheet;
    for (const PrintedSide& side : reported->render.sides)
        lastSheet.push_back(side.cellTable.LastSheet);
    CHECK(lastSheet == Numbers{0, 0, 0, 1});
}

TEST_CASE_FIXTURE(Printing, "a short DEVMODE keeps what lies behind its public part") {
    // The offset of dmTTOption, so the short public part ends right before that field.
    constexpr WORD kShortSize = 98;
    Job job = Job(2).Uncollated(2).Set(&Block::MediaTypeOverride, 9).Covers().Edit([](PrintJob& job) {
        // dmDriverExtra takes over exactly what dmSize gives up, which keeps the total length. It
        // must come first: once dmSize is reduced, the difference would be 0.
        job.devmode->dmDriverExtra += job.devmode->dmSize - kShortSize;
        job.devmode->dmSize = kShortSize;
        // Fills the bytes where a full DEVMODE has its later fields, dmMediaType among them.
        std::memset(&job.devmode->dmTTOption, 'x', sizeof(DEVMODEW) - kShortSize);
    });
    const Spooled spooled = job.Print(printer);
    CHECK(spooled->render.sides.size() == 8);
    // Each x must have survived: the media type 9 set above may not be written into a field that
    // the short DEVMODE does not have.
    for (const SpooledPage& page : spooled->job.pages)
        CHECK(std::ranges::count(std::span(page.devmode->AllBytes()).first(sizeof(DEVMODEW)), 'x') ==
              sizeof(DEVMODEW) - kShortSize);
    // One byte less cuts into dmYResolution, and the job is refused.
    CHECK_FALSE(job.Edit([](PrintJob& job) { job.devmode->dmSize = kShortSize - 1; }).Spool(printer)->Print());

    Devmode other = MakeDevmode();
    const Devmode original = other;
    // This difference stays for the second comparison too, so there it is the media type that tips
    // the answer.
    other->dmTTOption = DMTT_BITMAP;
    CHECK_FALSE(DevmodeChanged(original.get(), other.get()));
    other->dmMediaType = DMMEDIA_GLOSSY;
    CHECK(DevmodeChanged(original.get(), other.get()));
}

TEST_CASE_FIXTURE(Printing, "layout kind 4 has its own trays and margins and takes the preview options last") {
    const auto kind4 = [](Job job) { return job.Set(&Block::LayoutKind, 4); };
    const Job manual = kind4(Job(2)).Manual().Set(&Block::ReinsertSource, 30).Set(&Block::AlternateSource, 4);
    // When forced, the reinsert tray serves the first pass as well, and the alternate source 4
    // goes unused.
    CHECK(FieldOfSides(Job(manual).Set(&Block::ForceReinsertSource), &DEVMODEW::dmDefaultSource) == Numbers{30, 30});
    CHECK(FieldOfSides(kind4(Job(1)).Duplex().SmartDuplex().Uncollated(2), &DEVMODEW::dmDuplex) ==
          Numbers(2, DMDUP_SIMPLEX));
    // Two pages in two copies come out as four sides of one copy each, although the device could
    // make two at once.
    CHECK(FieldOfSides(kind4(Job(2)).Uncollated(2, 2).Set(&Block::SingleDeviceCopy), &DEVMODEW::dmCopies) ==
          Numbers(4, 1));

    const Devmode unequal = MakeDevmode([](TestSettings& keys) { keys.Set(Keys::ReportedVertDpi, 300); });
    const Spooled inset = kind4(Job(1, unequal))
                              .Set(&Block::LayoutByDevmode)
                              .Set(&Block::MillimetreMarginLeft, 10)
                              .Set(&Block::MillimetreMarginBottom, 10)
                              .Spool(printer);
    // The margins are switched on only here, in the options that the render side hands over during
    // Print; the block just holds their widths.
    inset->render.editPreviewOptions = [](PreviewOptionsBlock& options) { options.MillimetreMarginsOn = TRUE; };
    REQUIRE(inset->Print());
    // 10 mm is 236 pixels at 600 dots per inch across, but 118 at 300 down, so each margin must
    // use the resolution of its own axis.
    CHECK(EdgesOf(inset->render.sides.at(0).played.at(0).clip) == Numbers{236, 0, 4800, 3150 - 118});

    // Flipped, the page lies across the whole of the landscape DC.
    const Spooled flipped = kind4(Job(1)).Set(&Block::FlipOrientation).Print(printer);
    CHECK(EdgesOf(flipped->render.sides.at(0).played.at(0).Bounds()) == Numbers{0, 0, 6300, 4800});
}

TEST_CASE_FIXTURE(Printing, "a page whose block equals one marked before gets what marking it again would give") {
    constexpr DwordKey kFeature{Keys::FirstFeatureValue.index};
    const Devmode first = MakeDevmode([&](TestSettings& keys) { keys.Set(kFeature, 1); });
    const Devmode second = MakeDevmode([&](TestSettings& keys) { keys.Set(kFeature, 2); });
    // Page 2 repeats the block just before it, page 3 brings a new one, and page 5 returns to one
    // that is not its neighbour's.
    const Job job = Job(5).OnPage(1, first).OnPage(2, first).OnPage(3, second).OnPage(4, second).OnPage(5, first);
    const Spooled spooled = job.Print(printer);
    REQUIRE(LinesOf(spooled->render.sides) == Lines{"1", "2", "3", "4", "5"});
    CHECK(MarkOfSides(spooled, kFeature) == Numbers{1, 1, 2, 2, 1});
    CHECK(MarkOfSides(spooled, Keys::RepeatCount) == Numbers(5, 1));
    // Page 4 has the same block as page 3 but another orientation, so reusing a marked block must
    // not carry over the public part.
    CHECK(FieldOfSides(Job(job).Landscape(4), &DEVMODEW::dmOrientation) == Numbers{1, 1, 1, 2, 1});
    // The reference: each block marked in a job of its own, where no earlier page could lend its
    // result.
    const Bytes markedAlone[] = {BlockOf(Job(1, first).Print(printer)->render.sides.at(0)),
                                 BlockOf(Job(1, second).Print(printer)->render.sides.at(0))};
    for (const size_t side : {0, 1, 4})
        CHECK(BlockOf(spooled->render.sides[side]) == markedAlone[0]);
    for (const size_t side : {2, 3})
        CHECK(BlockOf(spooled->render.sides[side]) == markedAlone[1]);

    // Equal blocks that get different marks.
    const Spooled alternating = Job(4).Set(&Block::AlternatePageMarks).Print(printer);
    CHECK(MarkOfSides(alternating, Keys::OversprayPage) == Numbers{0, 1, 0, 1});
    CHECK(MarkOfSides(alternating, Keys::PlainMediaPage) == Numbers{1, 0, 1, 0});
    CHECK(BlockOf(alternating->render.sides[2]) == BlockOf(alternating->render.sides[0]));
    CHECK(BlockOf(alternating->render.sides[1]) != BlockOf(alternating->render.sides[0]));
    // The first repetition is marked anew for each page, so the marks alternate although both
    // pages start from equal blocks.
    const Spooled repeated = Job(2).Set(&Block::RepeatMode).Set(&Block::RepeatCount, 2).Print(printer);
    CHECK(MarkOfSides(repeated, Keys::FirstRepetition) == Numbers{1, 0, 1, 0});
    CHECK(MarkOfSides(repeated, Keys::RepeatCount) == Numbers(4, 2));
}
