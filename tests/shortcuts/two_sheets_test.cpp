// Two sheets of one printer open at once, in the installed driver, each with the list that it loaded: whatever
// they save, write over and delete, in whatever order, no shortcut is lost or replaced unasked, and no two share
// an id.

#include <set>

#include "standin/sample/printer_sheets.h"
#include "standin/sample/settings_session.h"
#include "standin/system/pretend.h"
#include "standin/user/user.h"
#include "tests/shortcuts/printer_pool.h"
#include "tests/support/test.h"
#include "uiplugin/shortcuts/shortcut_ids.h"
#include "uiplugin/shortcuts/shortcut_pool.h"

using namespace standin;

namespace {

constexpr int kList = 1056, kSaveAs = 1104, kDelete = 1105, kOrientation = 1334;
constexpr int kName = 1341, kNameOk = 1343;

constexpr OptionId kEveryday = 1, kFast = 2, kPhoto = 5;
constexpr OptionId kMine = Shortcut::FirstOfUser, kKept = kMine + 1;
// The shipped shortcut that each sheet saves its shortcuts from, which tells whose a record is.
constexpr OptionId kBaseOf[] = {kEveryday, kFast};
// Both sheets list "Mine" and "Kept", which is saved from it; neither lists "Same".
const std::wstring kListed = L"Mine", kNew = L"Same";

enum class Operation { SaveNew, SaveOver, Delete };
struct Step {
    int sheet;
    Operation operation;
};
using Steps = std::vector<Step>;

std::string Describe(const Steps& steps) {
    std::string text;
    for (const Step& step : steps) {
        text += (text.empty() ? "" : ", ") + std::string(step.sheet == 0 ? "A " : "B ");
        text += step.operation == Operation::SaveNew    ? "saves Same"
                : step.operation == Operation::SaveOver ? "saves over Mine"
                                                        : "deletes";
    }
    return text;
}

struct Entry {
    OptionId id;
    OptionId base;
    std::wstring name;

    bool operator==(const Entry&) const = default;
};

std::string Describe(const std::vector<Entry>& entries) {
    std::string text;
    for (const Entry& entry : entries)
        text += "{" + std::to_string(entry.id) + " " + Narrow(entry.name, CP_UTF8) + " from " +
                std::to_string(entry.base) + "}";
    return text;
}

// What the rules make of the steps: the pool's index, each sheet's list of the user's shortcuts, and what the
// users are asked and told.
struct Expected {
    std::vector<Entry> pool{{kMine, kPhoto, kListed}, {kKept, kMine, L"Kept"}};
    std::map<std::wstring, OptionId> lists[2] = {{{kListed, kMine}, {L"Kept", kKept}},
                                                 {{kListed, kMine}, {L"Kept", kKept}}};
    int asked = 0;
    int toldGone = 0;
    int toldDeleted = 0;

    std::vector<Entry>::iterator Find(const std::wstring& name) { return std::ranges::find(pool, name, &Entry::name); }

    // Those saved from `shortcut` go to its base.
    void Rebase(OptionId shortcut, OptionId base) {
        for (Entry& entry : pool) {
            if (entry.base == shortcut && entry.id != shortcut)
                entry.base = base;
        }
    }

    // A name that the pool holds counts as listed, whether the sheet lists it or not.
    void Save(int sheet, const std::wstring& name) {
        auto& list = lists[sheet];
        const auto stored = Find(name);
        if (list.contains(name) || stored != pool.end()) {
            ++asked;
            if (stored == pool.end()) {
                ++toldGone;
                list.erase(name);
                return;
            }
            const OptionId oldBase = std::exchange(stored->base, kBaseOf[sheet]);
            Rebase(stored->id, oldBase);
            // A list has one shortcut of an id: one whose id the pool has given to another is gone.
            std::erase_if(list, [&](const auto& listed) { return listed.second == stored->id; });
            list[name] = stored->id;
            return;
        }
        // The first id that neither the sheet's list nor the pool has.
        OptionId id = Shortcut::FirstOfUser;
        while (std::ranges::count(pool, id, &Entry::id) > 0 ||
               std::ranges::any_of(list, [&](const auto& listed) { return listed.second == id; }))
            ++id;
        pool.push_back({id, kBaseOf[sheet], name});
        list[name] = id;
    }

    // Only the shortcut that the sheet lists, and not another that has its name or id now.
    void Delete(int sheet, const std::wstring& name) {
        auto& list = lists[sheet];
        const OptionId id = list.at(name);
        const auto stored =
            std::ranges::find_if(pool, [&](const Entry& entry) { return entry.id == id && entry.name == name; });
        if (stored == pool.end()) {
            ++toldDeleted;
        } else {
            Rebase(id, stored->base);
            pool.erase(stored);
        }
        list.erase(name);
    }

    // Empty when the sheet lists neither.
    std::wstring ToDelete(int sheet) const {
        for (const std::wstring& name : {kListed, kNew}) {
            if (lists[sheet].contains(name))
                return name;
        }
        return {};
    }
};

// The steps of `count` operations of either sheet, A first: B's are the same steps with the sheets swapped.
std::vector<Steps> AllSteps(size_t count) {
    std::vector<Steps> all{{}};
    for (size_t made = 0; made < count; ++made) {
        std::vector<Steps> longer;
        for (const Steps& steps : all) {
            for (int sheet = 0; sheet < 2; ++sheet) {
                for (const Operation operation : {Operation::SaveNew, Operation::SaveOver, Operation::Delete}) {
                    if (made == 0 && sheet == 1)
                        continue;
                    Steps next = steps;
                    next.push_back({sheet, operation});
                    longer.push_back(std::move(next));
                }
            }
        }
        all = std::move(longer);
    }
    return all;
}

const std::vector<Steps> kAllSteps = AllSteps(3);
constexpr size_t kStepsPerSlice = 12;

// "Mine", saved from a shipped shortcut, and "Kept", saved from "Mine", and nothing else.
void StartPool(const SamplePrinter& printer) {
    ShortcutIndex index;
    for (const Entry& entry : Expected().pool)
        index.push_back({entry.id, entry.base, entry.name});
    StartPrinterPool(printer, index);
}

// The index as a sheet that opens now lists it, each record saved from what its entry says.
void CheckPool(const SamplePrinter& printer, const Expected& expected) {
    const ShortcutPool pool(printer.Name(), /*isPerUser*/ false);
    std::vector<Entry> stored;
    std::set<OptionId> ids;
    for (const ShortcutIndexEntry& entry : pool.ReadShortcutPool()) {
        stored.push_back({entry.id, entry.baseId, entry.name});
        ids.insert(entry.id);
        CAPTURE(Narrow(entry.name, CP_UTF8));
        const auto record = pool.ReadOwnRecord(entry.name);
        REQUIRE(record.has_value());
        CHECK((record->id == entry.id && record->baseId == entry.baseId));
    }
    CHECK(ids.size() == stored.size());
    CHECK(Describe(stored) == Describe(expected.pool));
    CHECK(!pool.ReadOwnValue(kUndoName).value_or(Bytes()).size());
}

std::vector<std::wstring> UserShortcuts(Window page, const std::vector<std::wstring>& shipped) {
    std::vector<std::wstring> names;
    for (const std::wstring& item : page[kList].Items()) {
        if (std::ranges::count(shipped, item) == 0)
            names.push_back(item);
    }
    std::ranges::sort(names);
    return names;
}

// Each box as the sheets showed it.
int CountBoxes(MessageBoxes& boxes, UINT icon, const std::wstring& start) {
    return static_cast<int>(std::ranges::count_if(boxes.All(), [&](const MessageBoxes::Shown& box) {
        return (box.style & MB_ICONMASK) == icon && box.text.starts_with(start);
    }));
}

class TwoSheets {
public:
    TwoSheets() {
        for (const ListedOption& shortcut :
             SettingsSession(printer_.Handle(), printer_.DefaultDevmode()).Options(Feature::Shortcuts)) {
            if (!IsUserShortcutId(shortcut.id))
                shipped_[shortcut.id] = shortcut.text;
        }
    }

    void Run(const Steps& steps) {
        CAPTURE(Describe(steps));
        StartPool(printer_);
        MessageBoxes boxes;
        Expected expected;
        std::vector<std::wstring> shipped;
        for (const auto& [id, text] : shipped_)
            shipped.push_back(text);
        WhileOpenBoth([&](const Window(&pages)[2]) {
            for (const Step& step : steps) {
                Do(pages[step.sheet], step, expected);
                CheckPool(printer_, expected);
            }
            for (int sheet = 0; sheet < 2; ++sheet) {
                CAPTURE(sheet);
                std::vector<std::wstring> listed;
                for (const auto& [name, id] : expected.lists[sheet])
                    listed.push_back(name);
                CHECK(UserShortcuts(pages[sheet], shipped) == listed);
            }
        });
        // Nothing is left of the sheets' changes, nor a record that no entry lists.
        CHECK(DescribePrinterPool(printer_.Name()) == Describe(expected.pool));
        CHECK(CountBoxes(boxes, MB_ICONQUESTION, L"A printing shortcut with this name already exists") ==
              expected.asked);
        CHECK(CountBoxes(boxes, MB_ICONEXCLAMATION, L"This printing shortcut no longer exists: another program has") ==
              expected.toldGone);
        CHECK(CountBoxes(boxes, MB_ICONEXCLAMATION, L"This printing shortcut no longer exists: another program had") ==
              expected.toldDeleted);
    }

private:
    void WhileOpenBoth(const std::function<void(const Window (&)[2])>& script) {
        const auto open = [&] { ShowPreferences(printer_, printer_.DefaultDevmode()); };
        WhileOpen(open, [&](Window first) {
            const Window firstPage = first.GoTo(L"Printing Shortcuts");
            WhileOpen(open, [&](Window second) {
                const Window pages[2] = {firstPage, second.GoTo(L"Printing Shortcuts")};
                script(pages);
                second[IDCANCEL].Click();
            });
            first[IDCANCEL].Click();
        });
    }

    void Do(Window page, const Step& step, Expected& expected) {
        if (step.operation == Operation::Delete) {
            const std::wstring name = expected.ToDelete(step.sheet);
            if (name.empty())
                return;
            page[kList].Choose(name);
            page[kDelete].Click();
            expected.Delete(step.sheet, name);
            return;
        }
        // Its own changes to its own shipped shortcut.
        page[kList].Choose(shipped_.at(kBaseOf[step.sheet]));
        page[kOrientation].Choose(L"Landscape");
        const std::wstring name = step.operation == Operation::SaveNew ? kNew : kListed;
        WhileOpen([&] { page[kSaveAs].Click(); },
                  [&](Window dialog) {
                      dialog[kName].Type(name);
                      dialog[kNameOk].Click();
                  });
        expected.Save(step.sheet, name);
    }

    SamplePrinter printer_;
    std::map<OptionId, std::wstring> shipped_;
};

void CheckSlice() {
    TwoSheets sheets;
    const size_t first = CurrentSlice() * kStepsPerSlice;
    for (size_t index = first; index < std::min(first + kStepsPerSlice, kAllSteps.size()); ++index)
        sheets.Run(kAllSteps[index]);
}

std::vector<std::string> SliceNames() {
    std::vector<std::string> names;
    for (size_t first = 0; first < kAllSteps.size(); first += kStepsPerSlice)
        names.push_back(Describe(kAllSteps[first]) + " and after");
    return names;
}

const bool kRegistered = RegisterSlices(
    "two sheets that save, save over and delete in any order lose no shortcut, replace none unasked and never share an "
    "id",
    SliceNames(), CheckSlice);

}  // namespace
