// Product databases that a vendor's mistake, a disk error or a tampered driver folder has damaged, and a
// temporary folder that other programs share.

#include "tests/shell/sample_options.h"

namespace {

using standin::ListedOption;

std::vector<OptionId> OptionIds(const TestDriver& driver, FeatureId feature) {
    std::vector<OptionId> ids;
    for (const ListedOption& option : SettingsSession(driver.Handle(), driver.DefaultDevmode()).Options(feature))
        ids.push_back(option.id);
    return ids;
}

// What a program sees of the printer.
struct Sight {
    explicit Sight(const TestDriver& driver)
        : papers(driver.CapabilityList<WORD>(DC_PAPERS)),
          ticketFeatures(driver.TicketOf(driver.DefaultDevmode()).Select(L"//psf:Feature/@name")),
          paperOptions(OptionIds(driver, Feature::PaperSize)),
          paper(SettingsSession(driver.Handle(), driver.DefaultDevmode()).Current(Feature::PaperSize)) {}

    bool operator==(const Sight&) const = default;

    std::vector<WORD> papers;
    std::vector<std::wstring> ticketFeatures;
    std::vector<OptionId> paperOptions;
    std::optional<OptionId> paper;
};

}  // namespace

TEST_CASE("a feature row whose id is below the features' range is passed over, and the rest loads") {
    const TestDriver driver;
    const Sight sound(driver);
    REQUIRE(sound.paperOptions.size() > 10);
    for (const char* id : {"-1", "-2147483648", "0", "4112"}) {
        INFO(id);
        driver.ChangeDatabase(L"capabilities.db",
                              "INSERT INTO CAP_FEATURES_INFO (Featureid, FeatureName, ClassId) VALUES (" +
                                  std::string(id) + ", 'Damaged', 4114)");
        CHECK(Sight(driver) == sound);
        driver.ChangeDatabase(L"capabilities.db", "DELETE FROM CAP_FEATURES_INFO WHERE Featureid = " + std::string(id));
    }
}

TEST_CASE("a default that the feature does not offer gives way to its first option") {
    const TestDriver driver;
    const auto firstPaper = OptionIds(driver, Feature::PaperSize).front();
    REQUIRE(firstPaper == Sample::Letter);
    // Past 32 bits these two would wrap round to A4, which is offered.
    for (const char* number : {"999", "4294967306", "-4294967286"}) {
        INFO(number);
        driver.ChangeDatabase(L"capabilities.db", "UPDATE CAP_FEATURES_INFO SET DefaultOption = " +
                                                      std::string(number) + " WHERE Featureid = 4114");
        CHECK(SettingsSession(driver.Handle(), driver.DefaultDevmode()).Current(Feature::PaperSize) == firstPaper);
        CHECK(driver.DefaultDevmode()->dmPaperSize == DMPAPER_LETTER);
    }
}

TEST_CASE("a feature linked to itself, or in a cycle of links, keeps its own options") {
    const TestDriver driver;
    const auto orientations = OptionIds(driver, Feature::Orientation);
    const auto edges = OptionIds(driver, Feature::DuplexEdge);
    REQUIRE(orientations.size() == 2);
    REQUIRE(edges.size() == 2);

    driver.ChangeDatabase(L"capabilities.db",
                          "UPDATE CAP_FEATURES_INFO SET SoftLink = 1, SoftLinkFeatureID = 4118 WHERE Featureid = 4118");
    CHECK(OptionIds(driver, Feature::Orientation) == orientations);

    driver.ChangeDatabase(L"capabilities.db",
                          "UPDATE CAP_FEATURES_INFO SET SoftLink = 1, SoftLinkFeatureID = 4126 WHERE Featureid = 4118;"
                          "UPDATE CAP_FEATURES_INFO SET SoftLink = 1, SoftLinkFeatureID = 4118 WHERE Featureid = 4126");
    CHECK(OptionIds(driver, Feature::Orientation) == orientations);
    CHECK(OptionIds(driver, Feature::DuplexEdge) == edges);
}
