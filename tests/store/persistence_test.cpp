/*
 * Saves chosen options to the registry, then reads them back through a fresh driver state. Save
 * needs the state and store that Load makes, so SQL changes are queued first and Load comes before
 * any choice. A second Load replaces the state, so a choice that survives it came from what was
 * saved.
 */
#include "common/registry.h"
#include "common/user_settings.h"
#include "tests/store/tiny_product.h"
#include "uiplugin/engine/reg_feature_store.h"

namespace {

// Runs after the constructor's inserts, so the rows of A and C exist by then; B stays unmarked.
constexpr char kKeepAAndC[] =
    "UPDATE CAP_FEATURES_INFO SET uiDataStore = 1, IsFeatureUserInput = 1 WHERE Featureid IN (4190, 4192)";

EngineStatus Save(TinyProduct& product) {
    CNodeList<FeatureId> features;
    product.store->GetSavedFeatureList(features);
    CEngineServices services(product.state.get());
    return CRegFeatureStore(product.store).SaveFeatureValues(features, &services);
}

UniqueKey StoreKey(const std::wstring& base) {
    return OpenKey(HKEY_CURRENT_USER, base + L"\\RegFeatureDataStore", KEY_READ | KEY_WRITE);
}

}  // namespace

TEST_CASE("saved features reach the next driver state through the printer's own key") {
    TinyProduct product;
    const std::wstring guid = FindOrCreateUserGuid(product.printer.Handle());
    product.ChangeCapabilities(kKeepAAndC);
    product.Load();
    product.Choose(A, 2);
    product.Choose(B, 2);
    product.Choose(C, 70000);
    REQUIRE(Save(product) == kSuccess);

    const UniqueKey key = StoreKey(L"Software\\Korvane\\" + guid);
    // B is absent although option 2 was chosen for it, since it is not marked for saving; the next
    // load shows it at 1.
    const DWORD expected[] = {C, 3, 70000, 0, A, 3, 2, 2, 0, 0, 0};
    CHECK(std::ranges::equal(ReadValue(key.get(), L"RegFeatureStore").value_or(Bytes{}), BytesOf(expected)));
    product.Load();
    CHECK(product.Options() == Options{2, 1, 70000, 1});

    // A's part stops after three numbers where the good value has A, 3, 2, 2. Its 3 is not taken:
    // A returns to 1 and C to 0.
    const DWORD damaged[] = {C, 3, 0xFFFFFFFF, 2, A, 3, 3};
    WriteValue(key.get(), L"RegFeatureStore", REG_BINARY, BytesOf(damaged));
    product.Load();
    CHECK(product.Options() == Options{1, 1, 0, 1});
}

TEST_CASE("a bad GUID never becomes a path and a save that fails says so") {
    TinyProduct product;
    const std::wstring fallback = PrinterKeyPath(product.printer.Name()) + L"\\QKPresetRoot";
    // The backslash would reach into another key if this text were joined to a path, so the save
    // has to land under the fallback.
    wchar_t bad[] = L"Other\\Place";
    SetPrinterDataExW(product.printer.Handle(), kPresetRootKey, kUserGuidValue, REG_SZ, reinterpret_cast<BYTE*>(bad),
                      sizeof bad);
    product.ChangeCapabilities(kKeepAAndC);
    product.Load();
    product.Choose(A, 3);
    CHECK(Save(product) == kSuccess);
    CHECK(static_cast<bool>(StoreKey(fallback)));
    product.Load();
    CHECK(product.Options()[0] == 3);

    CHECK(CRegFeatureStore(product.store).SaveFeatureValuesFor({}, nullptr) == kFailure);
    const auto denied = STANDIN_OVERRIDE(RegCreateKeyExW, [](auto...) { return ERROR_ACCESS_DENIED; });
    CHECK(Save(product) == kFailure);
}
