#pragma once

#include "tests/store/plain_features.h"
#include "uiplugin/engine/constraint_rule.h"
#include "uiplugin/engine/constraint_services.h"
#include "uiplugin/engine/driver_state.h"

struct When {
    FeatureId feature;
    OptionId option;
    ConditionOperator counts = ConditionOperator::Decisive;
    ConditionType type = ConditionType::Equal;
};

struct Then {
    ActionType type;
    FeatureId feature;
    OptionId option = 0;
    DWORD priority = 1;
    std::string data1 = "0", data2 = "0";
};

// The installed driver with databases of the test's own: features A to D, each with options 1 to 3.
class TinyProduct {
public:
    TinyProduct();

    void ChangeCapabilities(const std::string& sql) { capabilities_ += sql + ";"; }
    void ChangeConstraints(const std::string& sql) { constraints_ += sql + ";"; }
    // Actions are numbered from 1 in the order in which they are added.
    void AddRule(const std::vector<When>& conditions, const std::vector<Then>& actions, DWORD priority = 0);

    // Starts a new driver state.
    CFeatureStore& Load();
    // A change as the pages make it. Answers whether it was rolled back.
    bool Choose(FeatureId feature, OptionId option);
    // The current options of A to D.
    std::vector<OptionId> Options();

    standin::InstalledPrinter printer;
    std::unique_ptr<CDriverState> state;
    CFeatureStore* store = nullptr;

private:
    std::string capabilities_;
    std::string constraints_;
    int ruleCount_ = 0;
    int actionCount_ = 0;
};
