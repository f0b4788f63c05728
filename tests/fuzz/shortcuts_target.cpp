#include "tests/fuzz/printer_target.h"
#include "uiplugin/shortcuts/shortcut_ids.h"
#include "uiplugin/shortcuts/shortcut_pool.h"

using namespace standin;

namespace {

// The index, the changes to the current shortcut, two shortcuts of which one is based on the other, and what a
// change that never ended left to put back.
class ShortcutsTarget : public PrinterTarget {
    static constexpr wchar_t kKey[] = L"QKPresetRoot\\CustomShortcutPoolData";
    static constexpr const wchar_t* kValues[] = {kShortcutIndexName, kCustomizedName, L"Mine", L"Derived", kUndoName};
    static constexpr OptionId kMine = Shortcut::FirstOfUser;
    static constexpr OptionId kDerived = kMine + 1;

    std::vector<Input> Samples(Mutator& mutator) override {
        std::vector<Input> samples;
        const OptionId shipped = SettingsSession(printer_.Handle(), default_).Current(Feature::Shortcuts).value();
        Bytes index = SerializeShortcutIndex({{kMine, shipped, L"Mine"}, {kDerived, kMine, L"Derived"}});
        for (const Devmode& devmode : SampleDevmodes(mutator)) {
            const SettingsSession session(printer_.Handle(), devmode);
            const auto record = [&](OptionId id, const wchar_t* name, OptionId base, const wchar_t* baseName) {
                return SerializeShortcut({id, name, base, baseName, SomeSettings(session, mutator)});
            };
            const Bytes mine = record(kMine, L"Mine", shipped, L"Default");
            samples.push_back({index, record(Shortcut::Customized, kCustomizedName, kMine, L"Mine"), mine,
                               record(kDerived, L"Derived", kMine, L"Mine"), UndoNote(mine)});
        }
        mutator.words.insert(mutator.words.end(), features_.size() / 4, kMine);
        mutator.words.insert(mutator.words.end(), features_.size() / 4, kDerived);
        return samples;
    }

    // Each value as its name's length and characters, whether it was there, and its length and bytes.
    static Bytes UndoNote(const Bytes& mine) {
        const std::wstring name = L"Mine";
        Bytes note;
        for (const DWORD number : {DWORD{1}, static_cast<DWORD>(name.size())})
            AppendBytes(note, BytesOf(number));
        AppendBytes(note, ViewBytes(name.data(), name.size() * sizeof(wchar_t)));
        for (const DWORD number : {DWORD{1}, static_cast<DWORD>(mine.size())})
            AppendBytes(note, BytesOf(number));
        AppendBytes(note, mine);
        return note;
    }

    ShortcutSettings SomeSettings(const SettingsSession& session, Mutator& mutator) const {
        constexpr size_t kSettings = 12;
        ShortcutSettings settings(kSettings);
        for (ShortcutSetting& setting : settings) {
            const FeatureId feature = mutator.Pick(features_);
            const OptionId option = session.Current(feature).value();
            setting = {feature, static_cast<SettingKind>(1 + mutator.Below(3)), option, option, WidgetState::Enabled};
        }
        return settings;
    }

    // The texts leave the settings at odd places, so they are also changed counting from the end.
    void Mutate(Input& input, Mutator& mutator) override {
        Bytes& value = mutator.Pick(input);
        if (mutator.OneIn(4))
            mutator.Change(value);
        else
            mutator.Overwrite(std::span(value).subspan(value.size() % sizeof(DWORD)));
    }

    void Feed(const Input& input) override {
        for (size_t index = 0; index < input.size(); ++index) {
            Bytes value = input[index];
            SetPrinterDataExW(printer_.Handle(), kKey, kValues[index], REG_BINARY, value.data(), value.size());
        }
        const DWORD hash = HashOf(input);
        SettingsSession session(printer_.Handle(), default_);
        session.Set(Feature::Shortcuts, hash % 2 ? kMine : kDerived);
        session.Interface().SetFeatureOption(Feature::ShortcutModified, KnownOption::Changed);
        // The sheet reads the records again, and links them to its summary.
        MayRefuse([&] { Print(WorkPreferences(hash >> 31 ? default_ : session.Save())); });
    }

    void WorkSheet(Window sheet) override {
        constexpr int kShortcutList = 1056;
        const Window list = sheet.CurrentPage()[kShortcutList];
        const std::vector<std::wstring> names = list.Items();
        for (const std::wstring& name : std::span(names).last(std::min<size_t>(names.size(), 2)))
            list.Choose(name);
    }
};

}  // namespace

TargetPtr MakeShortcutsTarget() {
    return std::make_unique<ShortcutsTarget>();
}
