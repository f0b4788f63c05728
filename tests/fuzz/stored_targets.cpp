// What the plug-in keeps in the registry and in the printer's data. It reads these into memory of its
// own, where the library's assertions stand in for the guard page.

#include "common/printer_data.h"
#include "common/registry.h"
#include "common/user_settings.h"
#include "tests/fuzz/printer_target.h"
#include "uiplugin/features/paper/form_store.h"
#include "uiplugin/shell/autoconfig/zel_record.h"

using namespace standin;

namespace {

class FeatureStoreTarget : public PrinterTarget {
    static constexpr wchar_t kKey[] = L"RegFeatureDataStore";
    static constexpr wchar_t kValue[] = L"RegFeatureStore";

    std::vector<Input> Samples(Mutator& mutator) override {
        std::vector<Input> samples;
        for (const Devmode& devmode : SampleDevmodes(mutator)) {
            SettingsSession(printer_.Handle(), devmode).Interface().SaveFeatures();
            key_ = OpenUserKey(printer_.Handle(), kKey, KEY_ALL_ACCESS);
            if (!key_) {
                const std::wstring path = PrinterKeyPath(printer_.Name()) + L'\\' + kPresetRootKey + L'\\' + kKey;
                key_ = OpenKey(HKEY_CURRENT_USER, path, KEY_ALL_ACCESS);
            }
            samples.push_back({ReadValue(key_.get(), kValue).value()});
        }
        return samples;
    }

    void Feed(const Input& input) override {
        REQUIRE(WriteValue(key_.get(), kValue, REG_BINARY, input[0]));
        Use(default_, HashOf(input));
    }

    UniqueKey key_;
};

// The name and the record of each of the user's paper sizes.
class FormsTarget : public PrinterTarget {
    static constexpr wchar_t kKey[] = L"QKCustomForms";

    std::vector<Input> Samples(Mutator& mutator) override {
        SampleDevmodes(mutator);
        mutator.words = {kBorderedFormBase + 1, kBorderlessFormBase, kBorderlessFormBase + 1, SHRT_MAX, 100000};
        Input forms;
        const auto add = [&](std::wstring_view name, LONG width, LONG height, FormKind kind, PaperId id) {
            AppendBytes(forms.emplace_back(), ViewBytes(name.data(), name.size() * sizeof(wchar_t)));
            AppendBytes(forms.emplace_back(),
                        BytesOf(CustomFormRecord{0, 0, width, height, 0, 0, width, height, kind, id}));
        };
        add(L"Card", 100000, 150000, FormKind::Bordered, kBorderedFormBase + 1);
        add(L"Print", 130000, 180000, FormKind::Borderless, kBorderlessFormBase + 1);
        return {forms};
    }

    void Feed(const Input& input) override {
        DeleteRegistryTree(HKEY_CURRENT_USER, UserSettingsPath(printer_.Handle(), kKey));
        FindOrCreateUserGuid(printer_.Handle());
        const UniqueKey key = CreateUserKey(printer_.Handle(), kKey, KEY_ALL_ACCESS);
        REQUIRE(static_cast<bool>(key));
        for (size_t form = 0; form < input.size(); form += 2)
            WriteValue(key.get(), TextOfValue(input[form]).c_str(), REG_BINARY, input[form + 1]);

        // The document is on one of the forms, whatever has become of its id.
        const DWORD hash = HashOf(input);
        Devmode devmode = default_;
        if (const auto record = ByteReader(input[hash >> 31 ? 1 : 3]).Read<CustomFormRecord>()) {
            devmode->dmPaperSize = static_cast<short>(record->id);
            SettingsSession session(printer_.Handle(), default_);
            if (session.Set(Feature::PaperSize, record->id))
                devmode = session.Save();
        }
        Use(devmode, hash);
    }
};

// What the site's configuration left in the printer's data: the records, and their count.
class SnapshotTarget : public PrinterTarget {
    std::vector<Input> Samples(Mutator& mutator) override {
        constexpr DWORD kRecords = 12;
        std::vector<Input> samples;
        for (const Devmode& devmode : SampleDevmodes(mutator)) {
            const SettingsSession session(printer_.Handle(), devmode);
            std::vector<FeatureId> features = {Feature::Duplex, Feature::PageOrder, Feature::PrintColorAsGray};
            while (features.size() < kRecords)
                features.push_back(mutator.Pick(features_));
            Input& sample = samples.emplace_back(2);
            for (const FeatureId feature : features) {
                const bool isLocked = mutator.OneIn(2);
                AppendBytes(sample[0],
                            BytesOf(ZelRecord{feature, session.Current(feature).value_or(1),
                                              isLocked ? WidgetState::Disabled : WidgetState::Enabled, isLocked}));
            }
            AppendBytes(sample[1], BytesOf(kRecords));
        }
        Write(PrinterValue::AutoConfigured, REG_SZ, BytesOf(L"True"));
        return samples;
    }

    void Mutate(Input& input, Mutator& mutator) override { mutator.Change(input[mutator.OneIn(20) ? 1 : 0]); }

    void Feed(const Input& input) override {
        Write(L"ZELSnapshotFeatureData", REG_BINARY, input[0]);
        Write(L"ZELFeatureCount", REG_DWORD, input[1]);
        Use(default_, HashOf(input));
    }

    void Write(const wchar_t* name, DWORD type, ByteView data) const {
        CPrinterDataStore(CScopedPrinter(printer_.Handle()), name, type).Write(data.data(), data.size());
    }
};

}  // namespace

TargetPtr MakeFeatureStoreTarget() {
    return std::make_unique<FeatureStoreTarget>();
}

TargetPtr MakeFormsTarget() {
    return std::make_unique<FormsTarget>();
}

TargetPtr MakeSnapshotTarget() {
    return std::make_unique<SnapshotTarget>();
}
