// The pictures as they reach the screen.

#include "standin/user/user.h"
#include "tests/engine/sample_engine.h"
#include "tests/pictures/extent.h"
#include "uiplugin/preview/layout_picture.h"

using namespace standin;

namespace {

using Numbers = std::vector<LONG>;
using Choices = std::vector<std::pair<FeatureId, OptionId>>;

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
// These are options of the PaperSize feature, not sizes.
constexpr OptionId kLetter = 25;
constexpr OptionId kLegal = 24;
constexpr OptionId kEnvelope = 16;

// Extent is empty when no pixel matches, and a single matching pixel already makes it 1 wide.
bool Shows(const Picture& picture, COLORREF color) {
    return WidthOf(Extent(picture, color)) > 0;
}

Numbers Edges(const RECT& rect) {
    return {rect.left, rect.top, rect.right, rect.bottom};
}

// A control of 200 x 150 pixels that a printer's picture handler paints.
class PictureControl {
public:
    // The engine is declared before the window, so it is built first and destroyed last. A popup
    // without a border has a client area as large as the window, which makes the picture exactly
    // 200 x 150.
    explicit PictureControl(PrinterSetup setup = {})
        : engine(std::move(setup)),
          window_(CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 0, 0, 200, 150, nullptr, nullptr, nullptr,
                                  nullptr)) {
        Settle();
    }

    // From the defaults on Letter paper.
    Picture Paint(const Choices& choices = {}) {
        // Loading again on each call keeps the choices of an earlier painting out of this one. The
        // choices come after Letter and in their given order, so a PaperSize among them replaces
        // it.
        engine.Load();
        engine.Set(Feature::PaperSize, kLetter);
        for (const auto& [feature, option] : choices)
            engine.Set(feature, option);
        REQUIRE(engine.state->DrawControl(Feature::LayoutPreview, window_.get(), nullptr) == kSuccess);
        Picture picture(200, 150);
        // The handler paints straight into the window, so the pixels are fetched from there. The
        // temporary DC lives until the end of this statement, long enough for the copy.
        BitBlt(picture.DC(), 0, 0, 200, 150, WindowDC(window_.get()).get(), 0, 0, SRCCOPY);
        // GDI may hold drawing back in a batch; the flush completes it before pixels are read.
        GdiFlush();
        return picture;
    }

    SampleEngine engine;

private:
    UniqueWindow window_;
};

}  // namespace

TEST_CASE("the layout picture follows paper, orientation, colour mode and mirroring") {
    PictureControl control;
    const Picture plain = control.Paint();
    // The black outline is the sheet that the geometry test computes for Letter. Legal is 14 / 17
    // of 131 = 107.9, so 108 high, from 21 to 129, and equally wide.
    CHECK(Edges(Extent(plain, kBlack)) == Numbers{52, 32, 148, 117});
    CHECK(Edges(Extent(control.Paint({{Feature::PaperSize, kLegal}}), kBlack)) == Numbers{52, 21, 148, 129});
    CHECK(Edges(Extent(control.Paint({{Feature::Orientation, 2}}), kBlack)) == Numbers{45, 42, 155, 107});

    const RECT bar = Extent(plain, kRed);
    // The pixel that is red in the plain picture must turn into a grey.
    CHECK(control.Paint({{Feature::PrintColorAsGray, 2}}).At(bar.left, bar.top) == RGB(117, 117, 117));
    // The sheet spans 52 to 148, centred on 100, so mirroring it is the same as mirroring the
    // control. The right edge of a RECT is exclusive, hence 200 - right becomes the new left
    // without a correction by one.
    CHECK(Edges(Extent(control.Paint({{Feature::MirrorPrint, 2}}), kRed)) ==
          Numbers{200 - bar.right, bar.top, 200 - bar.left, bar.bottom});

    // An envelope shows neither of the chart's colours.
    const Picture envelope = control.Paint({{Feature::PaperSize, kEnvelope}});
    CHECK((Shows(envelope, kGrey) && !Shows(envelope, kRed) && !Shows(envelope, kBlue)));

    // When the background cannot be read from the window, the system's button face colour has to
    // stand in. The overrides come last because the paintings above need the real calls; pixel (1,
    // 1) lies outside the sheet and so shows the ground.
    const auto unreadable = STANDIN_OVERRIDE(GetPixel, [](auto, HDC, int, int) { return CLR_INVALID; });
    const auto teal = STANDIN_OVERRIDE(GetSysColor, [](auto next, int index) -> DWORD {
        return index == COLOR_BTNFACE ? RGB(0, 128, 128) : next(index);
    });
    CHECK(control.Paint().At(1, 1) == RGB(0, 128, 128));
}

TEST_CASE("the layout picture follows pages per sheet, order, binding, booklet and poster") {
    PictureControl control;
    // Only the title page has the chart.
    const auto titlePage = [&](const Choices& choices) { return Extent(control.Paint(choices), kRed); };
    const RECT first = titlePage({{Feature::NupChoice, 3}});
    // The sheet's centre is at x 100 and y 74.5, so these bounds put the title page in the upper
    // left quarter.
    CHECK((first.left > 52 && first.right < 100 && first.bottom < 75));
    const RECT leftwards = titlePage({{Feature::NupChoice, 3}, {Feature::NUpPageOrderChoice, 3}});
    // The other order moves the title page to the right half but keeps it in the same row.
    CHECK((leftwards.left > 100 && leftwards.bottom == first.bottom));
    CHECK(titlePage({{Feature::Duplex, 3}, {Feature::BookletPrintingChoice, 2}, {Feature::NupChoice, 2}}).left > 100);

    // The grey tips of the rings stand 7 pixels off the bound edge.
    CHECK(Extent(control.Paint({{Feature::Duplex, 3}}), kGrey).left == 52 - 7);
    // The other edge binds at the top, so the distance is measured from the sheet's top at 32.
    CHECK(Extent(control.Paint({{Feature::Duplex, 3}, {Feature::DuplexEdge, 2}}), kGrey).top == 32 - 7);

    CHECK(!Shows(control.Paint({{Feature::Poster, 2}}), kLightGrey));
    // Tiles are features numbered on from FirstPosterTile, so + 1 is the second one. Its light
    // grey lies in the upper right quarter of the sheet.
    const Picture poster = control.Paint({{Feature::Poster, 2}, {Feature::FirstPosterTile + 1, 1}});
    CHECK(Edges(Extent(poster, kLightGrey)) == Numbers{102, 33, 147, 72});
}

TEST_CASE("a booklet's layout picture shows the printed side: two pages across the sheet, folded between them") {
    PictureControl control;
    const Choices booklet = {{Feature::Duplex, 3}, {Feature::BookletPrintingChoice, 2}};
    const Picture side = control.Paint(booklet);
    const Picture twoUp =
        control.Paint({{Feature::Duplex, 3}, {Feature::BookletPrintingChoice, 2}, {Feature::NupChoice, 2}});
    // One flag for all 30,000 pixels leaves a single check to report.
    bool isSame = true;
    for (int y = 0; y < side.Height(); ++y) {
        for (int x = 0; x < side.Width(); ++x)
            isSame = isSame && side.At(x, y) == twoUp.At(x, y);
    }
    CHECK(isSame);
    const RECT sheet = Extent(side, kBlack);
    CHECK(WidthOf(sheet) > HeightOf(sheet));
    // The title page of a booklet bound on the left is the right half of its outer side.
    const int middle = (sheet.left + sheet.right) / 2;
    CHECK(Extent(side, kRed).left > middle);
    // The other booklet choice binds on the right, which puts the title page in the left half.
    CHECK(Extent(control.Paint({{Feature::Duplex, 3}, {Feature::BookletPrintingChoice, 3}}), kRed).right < middle);
}

TEST_CASE("the page-turn icon lies in the sheet's corner on a transparent ground, and sepia tints the chart") {
    // Declared before the module, so that the module is unloaded before the printer goes.
    const InstalledPrinter printer;
    const UniqueModule resources = InstalledPrinter::LoadModule(L"orvores.dll");
    PictureSettings settings;
    settings.orientation = PageOrientation::Portrait;
    settings.hasPaper = settings.twoSided = settings.sepia = true;
    // Draws off screen with the same settings each time; only the module that holds the icon
    // differs. Without a module no icon is drawn, so a difference between two results is the icon
    // itself.
    const auto paint = [&](HMODULE module) {
        Surface surface({200, 150});
        DrawLayoutPicture(surface, settings, ComputeSheetLayout(settings, surface.Bounds(), {2159, 2794}, {}), module);
        Picture picture(200, 150);
        surface.CopyTo(picture.DC(), {});
        GdiFlush();
        return picture;
    };
    const Picture bare = paint(nullptr);
    const Picture marked = paint(resources.get());
    // The sheet ends at (148, 117), as for Letter in the layout test, and the icon gets the last
    // 24 pixels each way.
    constexpr RECT kCorner = {148 - 24, 117 - 24, 148, 117};
    int inside = 0;
    int outside = 0;
    for (int y = 0; y < 150; ++y) {
        // The conditional picks which counter to raise, and a differing pixel adds 1 to it.
        for (int x = 0; x < 200; ++x)
            (PtInRect(&kCorner, {x, y}) ? inside : outside) += bare.At(x, y) != marked.At(x, y);
    }
    CHECK((inside > 50 && outside == 0));
    // A filled ground would change the icon's corner pixel too.
    CHECK(marked.At(kCorner.left, kCorner.top) == bare.At(kCorner.left, kCorner.top));
    CHECK((Shows(bare, RGB(127, 91, 52)) && !Shows(bare, kRed)));
}

TEST_CASE("the roll printer's sheet hangs in the device, head first, or sideways when landscape or turned") {
    PictureControl control({.ownFiles = {BuiltDriverFolder() / L"models" / L"roll" / L"capabilities.db"}});
    const Picture portrait = control.Paint();
    const RECT sheet = Extent(portrait, kBlack);
    // The sheet is 49 by 52, as the geometry test has it for a roll, and its right edge is the
    // device's, at 195.
    CHECK(Edges(sheet) == Numbers{195 - 49, 149 - 52, 195, 149});
    // Upright, the chart is at the bottom left of the page.
    const RECT bar = Extent(portrait, kRed);
    // 25 and 26 are about half of the sheet's 49 by 52. The half turn brings the chart from the
    // bottom left to the top right.
    CHECK((bar.left > sheet.left + 25 && bar.bottom < sheet.top + 26));

    const Picture landscape = control.Paint({{Feature::Orientation, 2}});
    const RECT turned = Extent(landscape, kRed);
    // Only the page's content turns; the outline stays the same.
    CHECK(Edges(Extent(landscape, kBlack)) == Edges(sheet));
    CHECK((turned.right < sheet.left + 25 && turned.bottom < sheet.top + 26));

    CHECK(HeightOf(Extent(control.Paint({{Feature::RollSave, 2}}), kBlack)) < HeightOf(sheet));

    // A page turned a quarter leaves the device as a landscape one does, and a turned landscape page upright.
    const RECT quarter = Extent(control.Paint({{Feature::Rotation, 2}}), kRed);
    CHECK((quarter.right < sheet.left + 25 && quarter.bottom < sheet.top + 26));
    const RECT upright = Extent(control.Paint({{Feature::Orientation, 2}, {Feature::Rotation, 2}}), kRed);
    // The two quarter turns cancel the half turn, so the chart is back at the bottom left.
    CHECK((upright.right < sheet.left + 25 && upright.top > sheet.top + 26));
}
