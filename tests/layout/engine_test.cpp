// What the layout handlers do for other handlers and for the rules.

#include "standin/universal/xml_document.h"
#include "tests/engine/sample_engine.h"
#include "uiplugin/features/paper/paper_notifications.h"
#include "uiplugin/features/schema/print_ticket.h"

using namespace Feature;

namespace {

// Calls layout handlers directly, by notifications, commits and ticket writing, on an engine
// loaded from sample data. Each case puts options into the store, triggers one handler or rule and
// reads back what became of the other options. Where a rule and a handler lead to the same result,
// the data is changed and loaded again to tell them apart.
constexpr OptionId kA4 = 10;
constexpr OptionId kLetter = 25;

struct Loaded : SampleEngine {
    Loaded() { Load(); }

    // The data pointer is untyped, and what it must point to depends on the code: a form map for
    // FormsLoaded, a form for FormAdded, a paper id for FormRemoved and a duplex option for the
    // shortcut codes. The compiler cannot catch a mismatch.
    EngineStatus Notify(FeatureId target, Notification code, void* data = nullptr) {
        return Services().SendFeatureNotification(Shortcuts, target, code, data);
    }

    OptionState StateOf(FeatureId feature, OptionId option) {
        OptionState state{};
        Services().GetOptionState(feature, option, state);
        return state;
    }
};

}  // namespace

TEST_CASE_FIXTURE(Loaded, "the papers to fit onto follow the user's bordered forms") {
    UserFormMap forms;
    forms.Assign({.name = L"Label", .id = 1001});
    forms.Assign({.name = L"Photo", .kind = FormKind::Borderless, .id = 10001});
    CHECK(Notify(TargetSizeChoice, Notification::FormsLoaded, &forms) == kSuccess);
    CHECK(Text(TargetSizeChoice, 1001) == L"Label");
    CHECK(!Services().HasOption(TargetSizeChoice, 10001));

    // Puts the paper straight into the store, lets the scaling handler commit, and returns the
    // target paper that results. The feature and option texts stand for the change being
    // committed; null means none is named.
    const auto commit = [&](OptionId paper, const char* feature = nullptr, const char* option = nullptr) {
        Store().SetCurrentOptionDirect(PaperSize, paper);
        HandlerOf(FitToOtherSizeChoice).Commit(FitToOtherSizeChoice, feature, option, nullptr);
        return Current(TargetSizeChoice);
    };
    // Both forms have to be options of the paper size before the commits below can make them
    // current.
    for (const auto& [id, form] : forms)
        Store().AddOption(PaperSize, id, OptionInfo{});
    CHECK(commit(1001) == 1001);
    // The borderless form was not taken over as a target, so the target becomes Letter instead.
    CHECK(commit(10001) == kLetter);
    // With "3" the target is still Letter although the paper is now A4; with "1" it follows the
    // paper.
    CHECK(commit(kA4, "4125", "3") == kLetter);
    CHECK(commit(kA4, "4125", "1") == kA4);

    PaperId label = 1001;
    CHECK(Notify(TargetSizeChoice, Notification::FormRemoved, &label) == kSuccess);
    CHECK(!Services().HasOption(TargetSizeChoice, 1001));
}

TEST_CASE_FIXTURE(Loaded, "a paper that cannot be measured fails the ticket and leaves it alone") {
    UserForm unknown = {.name = L"Gone", .id = 1002};
    CHECK(Notify(TargetSizeChoice, Notification::FormAdded, &unknown) == kSuccess);
    Set(FitToOtherSizeChoice, 2);
    Set(TargetSizeChoice, unknown.id);
    const auto ticket = standin::XmlDocument::WithRoot(L"PrintTicket", L"urn:test");
    CPrintTicket document(ticket.get());
    CHECK(HandlerOf(FitToOtherSizeChoice).WritePrintTicket(document) == E_FAIL);
    // A failed write must leave no element under the root, not even a partly filled one.
    CHECK(ticket.Select(L"/*/*").empty());
}

TEST_CASE_FIXTURE(Loaded, "a poster switches scaling off, by the rule or through the tiles handler") {
    Set(FitToOtherSizeChoice, 3);
    CHECK(Choose(Poster, 2));
    CHECK(Current(FitToOtherSizeChoice) == 1);
    CHECK(!Choose(FitToOtherSizeChoice, 2));

    // With the constraint triggers deleted and the engine loaded again, the switch back to no
    // scaling has to come from a handler. It happens for poster option 4 but not for option 1, and
    // the target returns to the current paper.
    ChangeCapabilities("UPDATE CAP_FEATURES_INFO SET ClassId = 4243 WHERE Featureid = 4219");
    ChangeConstraints("DELETE FROM CONSTRAINT_PRECOND_TRIGGERS");
    Load();
    Set(PaperSize, kA4);
    Set(FitToOtherSizeChoice, 2);
    Set(Poster, 1);
    CHECK(Current(FitToOtherSizeChoice) == 2);
    CHECK(Choose(Poster, 4));
    CHECK(Current(FitToOtherSizeChoice) == 1);
    CHECK(Current(TargetSizeChoice) == kA4);
}

TEST_CASE_FIXTURE(Loaded, "a shortcut selects all tiles, and offers the posters again unless it goes against them") {
    // Bit 0 stands for the first tile, so 0b101 selects the first and third. Initialize spreads
    // the bits over the tiles' own features, where 2 is selected and 1 is not.
    Set(PosterTiles, 0b101);
    HandlerOf(PosterTiles).Initialize();
    CHECK((Current(FirstPosterTile + 1) == 1 && Current(FirstPosterTile + 2) == 2));
    Notify(PosterTiles, Notification::SelectAllTiles);
    CHECK((Current(PosterTiles) == 0x1FFFFFF && Current(LastPosterTile) == 2));

    // The option is constrained first, so finding it available afterwards shows that the
    // notification released it. The two codes answer in opposite ways for the same pair of duplex
    // and page order.
    const auto offers = [&](Notification code, OptionId duplex, OptionId order) {
        Set(PageOrder, order);
        Services().SetOptionState(Poster, Poster, 5, OptionState::Constrained);
        Notify(Poster, code, &duplex);
        return StateOf(Poster, 5) == OptionState::Available;
    };
    CHECK(offers(Notification::ShortcutReset, 3, 1));
    CHECK(!offers(Notification::ShortcutReset, 1, 2));
    CHECK(offers(Notification::ShortcutChosen, 1, 2));
    CHECK(!offers(Notification::ShortcutChosen, 3, 1));
}
