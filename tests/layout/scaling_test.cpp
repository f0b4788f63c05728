// Scaling by a percentage, from the features to the played pages.

#include "standin/spooler/spooled_job.h"
#include "tests/driver/test_driver.h"

using namespace Feature;
using namespace standin;

namespace {

constexpr OptionId kActualSize = 1;
constexpr OptionId kByPercent = 3;
constexpr OptionId kTwoPages = 2;

struct Scaling : TestDriver {
    // Width and height of the first page as it was played onto the first side.
    std::vector<LONG> PlayedSize(const Choices& choices) const {
        PrintJob job = {InContext(With(choices))};
        job.AddPage();
        job.AddPage();
        SpooledJob spooled(*this, job);
        REQUIRE(spooled.Print());
        const RECT page = spooled.render.sides.at(0).played.at(0).Bounds();
        return {page.right - page.left, page.bottom - page.top};
    }
};

}  // namespace

TEST_CASE_FIXTURE(Scaling, "a page scaled by a percentage prints at that size, alone on its side") {
    const std::vector<LONG> actual = PlayedSize({});
    REQUIRE(actual[0] > 0);
    const auto scaled = [&](int percent) {
        return std::vector<LONG>{actual[0] * percent / 100, actual[1] * percent / 100};
    };
    const struct {
        Choices choices;
        std::vector<LONG> size;
    } kCases[] = {
        {{{FitToOtherSizeChoice, kByPercent}, {ScalePercent, 50}}, scaled(50)},
        {{{FitToOtherSizeChoice, kByPercent}, {ScalePercent, 150}}, scaled(150)},
        {{{FitToOtherSizeChoice, kByPercent}, {ScalePercent, 100}}, actual},
        // The percentage counts only while it is chosen.
        {{{FitToOtherSizeChoice, kActualSize}, {ScalePercent, 50}}, actual},
    };
    for (const auto& [choices, size] : kCases) {
        CAPTURE(choices.back().option);
        const std::vector<LONG> played = PlayedSize(choices);
        CHECK(std::abs(played[0] - size[0]) <= 1);
        CHECK(std::abs(played[1] - size[1]) <= 1);
    }

    // Pages that share a side are fitted to their cells instead.
    const Choices twoUp = {{NupChoice, kTwoPages}};
    Choices scaledTwoUp = twoUp;
    scaledTwoUp.insert(scaledTwoUp.end(), {{FitToOtherSizeChoice, kByPercent}, {ScalePercent, 50}});
    CHECK(PlayedSize(scaledTwoUp) == PlayedSize(twoUp));
}
