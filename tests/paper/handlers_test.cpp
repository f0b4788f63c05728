// What the paper handlers do to the features, and tell other handlers.

#include "tests/engine/sample_engine.h"
#include "tests/paper/stored_forms.h"
#include "uiplugin/features/paper/custom_forms_handler.h"

namespace {

constexpr OptionId kA4 = 10;

// Sends the question to the handlers of the paper size and is true only for kSuccess. An answer,
// if there is one, is written through the reply pointer.
bool Ask(SampleEngine& engine, Notification code, void* data, void* reply = nullptr) {
    return engine.Services().SendFeatureNotification(0, Feature::PaperSize, code, data, reply) == kSuccess;
}

bool IsOffered(SampleEngine& engine, FeatureId feature, OptionId option) {
    // Starts as unavailable, so an option whose state can't be read counts as not offered.
    OptionState state = OptionState::Unavailable;
    engine.Store().GetOptionState(feature, option, state);
    return !IsUnavailable(state);
}

}  // namespace

TEST_CASE("a paper is found by its size and its borders, and a new form gets an id above all of its kind") {
    SampleEngine engine;
    // The ids leave a gap at 1002, and the higher one is stored first. The next id must still be
    // 1004: one above the highest, neither the gap nor one above the last stored.
    StoreForm(engine.printer.Handle(), L"First", Form(100000, 150000, 0, 1003));
    StoreForm(engine.printer.Handle(), L"Second", Form(100000, 160000, 0, 1001));
    engine.Load();
    // Letter, A4, 4 x 6 and 5 x 7 each have a borderless twin; A5 and Legal have none.
    const struct {
        PaperDimensions size;
        OptionId bordered;
        // Sizes are in thousandths of a millimetre and needn't match exactly: 148090 x 209910 is
        // 90 off on each side and still finds paper 11, but 148200 is 200 off and finds none,
        // written as 0. Where there is no borderless twin, asking for one gives the bordered
        // paper, as with 11 and 24.
        OptionId borderless;
    } kSizes[] = {{{148000, 210000}, 11, 11}, {{148090, 209910}, 11, 11}, {{215900, 355600}, 24, 24},
                  {{215900, 279400}, 25, 41}, {{210000, 297000}, 10, 69}, {{101600, 152400}, 5, 30},
                  {{127000, 177800}, 8, 31},  {{148200, 210000}, 0, 0}};
    for (const auto& [size, bordered, borderless] : kSizes) {
        for (const bool wantsBorderless : {false, true}) {
            CAPTURE(size.width);
            CAPTURE(wantsBorderless);
            const OptionId expected = wantsBorderless ? borderless : bordered;
            PaperOfSize wanted = {size, wantsBorderless};
            // Must still be 0 after a failed search, so the handler may not write a reply when it
            // finds nothing.
            OptionId paper = 0;
            CHECK(Ask(engine, Notification::FindPaperOfSize, &wanted, &paper) == (expected != 0));
            CHECK(paper == expected);
        }
    }

    const auto nextId = [&](FormKind kind) {
        UserForm form{.kind = kind};
        // The result is ignored on purpose of the last check below: a kind that gets no id is
        // recognised by the 0 left in the form.
        Ask(engine, Notification::AllocatePaperId, &form, &form.id);
        return form.id;
    };
    CHECK(nextId(FormKind::Bordered) == 1004);
    // Stored after Load, so the id 10002 shows that the forms are read again for each request.
    StoreForm(engine.printer.Handle(), L"By another program", Form(100000, 160000, 1, 10001));
    CHECK(nextId(FormKind::Borderless) == 10002);
    CHECK(nextId(FormKind{2}) == 0);
}

TEST_CASE("a form's margins follow the settings, and the size text follows the paper") {
    SampleEngine engine;
    StoreForm(engine.printer.Handle(), L"Card", Form(210500, 254000, 0, 1001));
    StoreForm(engine.printer.Handle(), L"Edge", Form(127000, 203200, 1, 10001));
    engine.Load();
    const auto measure = [&](FeatureId feature) { return engine.Text(feature, 1); };
    CHECK(engine.Text(Feature::PaperSizeText, 1) == L"8.50 x 11.00 inches");

    // The form is 254000 high, which is 10 inches. Its bottom margin depends on the margin mode:
    // 0.5 inch in the first and 0.125 in the second, without choosing the paper again.
    REQUIRE(engine.Choose(Feature::PaperSize, 1001));
    CHECK((measure(Feature::PaperHeight) == L"10.000000" && measure(Feature::BottomMargin) == L"0.500000"));
    REQUIRE(engine.Choose(Feature::MarginMode, 2));
    CHECK(measure(Feature::BottomMargin) == L"0.125000");
    REQUIRE(engine.Choose(Feature::Orientation, 2));
    // Landscape swaps the sides, and whole millimetres are shown: 210.5 x 254 becomes "254 x 211".
    CHECK(engine.Text(Feature::PaperSizeText, 2) == L"254 x 211 mm");

    REQUIRE(engine.Choose(Feature::MarginMode, 1));
    engine.Set(Feature::PaperSize, 10001);
    // Selecting a borderless form also switches the borderless setting, takes the margin to zero
    // and gives the top an overspray.
    CHECK(engine.Current(Feature::BorderlessPaperSize) == 2);
    CHECK((measure(Feature::LeftMargin) == L"0.000000" && measure(Feature::TopOverspray) == L"0.080000"));
}

TEST_CASE("without the string module the size text keeps the units' own names") {
    SampleEngine engine;
    // Has to come before Load, so that the engine starts without the module.
    engine.printer.SetComponent(Component::StringModule, L"absent.dll");
    engine.Load();
    CHECK(engine.Text(Feature::PaperSizeText, 1) == L"8.50 x 11.00 inches");
    CHECK(engine.Text(Feature::PaperSizeText, 2) == L"216 x 279 mm");
}

TEST_CASE("the short list keeps the last three papers, and the editor converts only when its unit changes") {
    SampleEngine engine;
    engine.Load();
    // Paper 24 comes twice but takes one place. Besides the current 24, the last three are 20, 25
    // and A4, so A4 is still offered. Choosing 11 makes them 24, 20 and 25, and A4 drops out.
    for (const OptionId paper : std::initializer_list<OptionId>{kA4, 24, 25, 20, 24})
        REQUIRE(engine.Choose(Feature::PaperSize, paper));
    CHECK(IsOffered(engine, Feature::PaperSize, kA4));
    REQUIRE(engine.Choose(Feature::PaperSize, 11));
    CHECK((!IsOffered(engine, Feature::PaperSize, kA4) && IsOffered(engine, Feature::PaperSize, 24)));

    // A refresh without a change of unit must leave the number at 8.50. Only the change to option
    // 2 converts it, 8.5 * 25.4 = 215.90, and with it the height range of 5 to 30 inches.
    engine.Services().SendFeatureNotification(0, Feature::FormUnit, Notification::RefreshUnits);
    CHECK(engine.Text(Feature::FormWidth, 1) == L"8.50");
    engine.Choose(Feature::FormUnit, 2);
    CHECK(engine.Text(Feature::FormWidth, 1) == L"215.90");
    CHECK(engine.Text(Feature::FormHeightRange, 1) == L"(127.00 - 762.00)");
}
