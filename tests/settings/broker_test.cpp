#include "common/settings_module_slots.h"
#include "standin/settings_helper/settings_helper.h"
#include "tests/settings/settings_service.h"
#include "tests/support/test.h"

namespace {

using Log = std::vector<std::string>;

// Owns every key. It notes each update, as "b201" or "d5" after its name, and writes its number.
class Recorder final : public CSettingsModuleSlots<ISettingsModule> {
public:
    Recorder(Log& log, std::string name = "", DWORD number = 1) : log_(log), name_(std::move(name)), number_(number) {}
    ~Recorder() override { log_.push_back(name_ + "released"); }

    BYTE Init(ISettingsAccess* access) override { return (access_ = access) != nullptr; }
    BYTE UpdateAll() override {
        log_.push_back(name_ + "all");
        return number_ != 0;
    }
    IKeySet* GetKeySet() override { return nullptr; }
    void ClearMembers() override {}

private:
    bool OwnsKey(SettingsKey key) const noexcept override { return IsValidKey(key); }
    bool UpdateKey(SettingsKey key) override {
        log_.push_back(name_ + "b??df?esx"[key.type] + std::to_string(key.index));
        return number_ != 0 && VisitKey(key, [&]<SettingsKeyType Type>(TypedKey<Type> typedKey) {
                   if constexpr (Type == EKeyTypeDword)
                       return WriteSetting(*access_, typedKey, number_);
                   else
                       return WriteSetting(*access_, typedKey, {});
               });
    }

    Log& log_;
    std::string name_;
    DWORD number_;
    ISettingsAccess* access_ = nullptr;
};

// Reads the key that depends on its own, as a provider with a mistake would.
class CircularAccess final : public CSettingsForwarder {
public:
    void* Destroy(DWORD flags) override { return DestroyObject(this, flags); }
    BYTE Init(ISettingsAccess*, const SettingsModuleList*, const SettingsModuleList*) override {
        auto broker = MakeComponent<ISettingsBroker>(CLSID_SettingsBroker);
        const bool ready = broker->Init(this, nullptr, nullptr) && broker->BuildDependencyTable();
        broker_ = std::move(broker);
        return ready;
    }
    BYTE GetBool(LONG index, BYTE* value, BYTE force, BYTE resolve) override {
        return (!circular || ReadSetting(*this, Keys::RenderValue1992, 1, 1)) &&
               CSettingsForwarder::GetBool(index, value, force, resolve);
    }

    bool circular = true;
};

}  // namespace

TEST_CASE("providers run in order, and only for a key that is missing or forced") {
    Log log;
    const TestSettings settings({new Recorder(log, "1:", 1), new Recorder(log, "2:", 2)});
    CHECK(settings->IsKeyProvided(EKeyTypeDword, 5));
    CHECK_FALSE(settings->HasDword(5));
    CHECK(settings.Get(DwordKey{5}) == 2u);
    CHECK(std::exchange(log, {}) == Log{"1:d5", "2:d5"});

    WriteSetting(*settings, DwordKey{5}, 9, 1);
    CHECK(ReadSetting(*settings, DwordKey{5}, 2, 1) == 9u);
    CHECK_FALSE(settings->GetDword(6, nullptr, 1, 0));
    CHECK(log.empty());
    CHECK(ReadSetting(*settings, DwordKey{5}, 1, 0) == 2u);
}

TEST_CASE("dependencies are resolved depth first, and a cycle fails without leaving marks") {
    Log log;
    const TestSettings settings({new Recorder(log)});
    CHECK_FALSE(ReadSetting(*settings, BinaryKey{32}, 1, 1));
    REQUIRE(settings->BuildDependencyTable());
    CHECK(ReadSetting(*settings, BinaryKey{32}, 1, 1));
    CHECK(log == Log{"s20", "b180", "e81", "e82", "b181", "b0", "b1", "b100", "b105", "b265", "e0", "d2048", "b253",
                     "b202", "b272", "b201", "b105", "x32"});

    CircularAccess access;
    REQUIRE(access.Init(nullptr, nullptr, nullptr));
    WriteSetting(access, Keys::RenderValue1992, 4);
    WriteSetting(access, Keys::BannerEnabled, true);
    CHECK_FALSE(ReadSetting(access, Keys::RenderValue1992, 1, 1));
    access.circular = false;
    CHECK(ReadSetting(access, Keys::RenderValue1992, 1, 1) == 4u);
}

TEST_CASE("listeners hear of notified writes until one fails, and modules belong to the broker") {
    Log log;
    const TestSettings settings({}, {new Recorder(log, "1:"), new Recorder(log, "2:", 0), new Recorder(log, "3:")});
    CHECK(WriteSetting(*settings, BoolKey{181}, true));
    CHECK_FALSE((settings->SetEnum(0, nullptr, 1) || settings->HasEnum(0)));
    CHECK_FALSE(settings->IsKeyProvided(EKeyTypeBool, 181));
    CHECK_FALSE(WriteSetting(*settings, BoolKey{182}, false, 1));
    CHECK(settings->HasBool(182));
    CHECK(settings->UpdateProviders());
    CHECK_FALSE(settings->UpdateListeners());
    CHECK(std::exchange(log, {}) == Log{"1:b182", "2:b182", "1:all", "2:all"});

    const SettingsPtr<ISettingsModule> notTaken(new Recorder(log, "5:"));
    ISettingsModule* modules[] = {new Recorder(log, "4:"), nullptr, notTaken.get()};
    const SettingsModuleList list{modules, 3};
    CHECK_FALSE(settings->Init(&*settings, &list, nullptr));
    CHECK_FALSE(settings->HasBool(181));
    settings->Reset();
    CHECK(log == Log{"1:released", "2:released", "3:released", "4:released"});
}

TEST_CASE("the helper provides what the printer's data holds, and does not hinder saving") {
    const standin::InstalledPrinter printer;
    const auto library = printer.LoadModule(L"settingshelper.dll");
    auto* const helper = MakeComponent<IHelperProviderModule>(CLSID_HelperProviderModule, library.get()).release();
    TestSettings settings({helper});
    REQUIRE(helper->SetTarget(printer.Handle()));
    CHECK_FALSE(settings->IsKeyProvided(EKeyTypeEnum, 121));

    DWORD penSet = 3;
    SetPrinterDataW(printer.Handle(), const_cast<wchar_t*>(standin::HelperValue::PenSet), REG_DWORD,
                    reinterpret_cast<BYTE*>(&penSet), sizeof penSet);
    CHECK(settings.Get(Keys::InstalledPenSet) == 3u);
    CHECK_FALSE(helper->OwnsEnum(120));
    PrivateDevmode block = {};
    CHECK(settings.SetLetterPage().Save(block));
}

TEST_CASE("saving asks providers for the keys of the table, and not for feature values") {
    Log log;
    TestSettings settings({new Recorder(log)});
    for (const LONG index : {0, 1, 10, 40, 41, 42})
        settings.Set(BinaryKey{index}, {1});
    PrivateDevmode block = {};
    REQUIRE(settings.Save(block));
    CHECK(log.size() == 189 - 6);

    const TestSettings loaded;
    REQUIRE(loaded.Load(block));
    CHECK(loaded.Get(Keys::ScalePercent) == 1u);
    CHECK_FALSE(loaded.Get(Keys::FirstFeatureValue));
}
