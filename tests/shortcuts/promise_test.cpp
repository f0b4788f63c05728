// What a sheet's user changes is what its shortcut commands store, whatever else uses the printer meanwhile;
// and a command that cannot do all it says changes nothing and says why.

#include <set>

#include "common/machine_lock.h"
#include "standin/sample/sample_printer.h"
#include "standin/sample/settings_session.h"
#include "standin/spooler/spooled_job.h"
#include "standin/strain/fault.h"
#include "standin/universal/universal_driver.h"
#include "tests/engine/sample_engine.h"
#include "tests/shortcuts/shortcut_name.h"
#include "uiplugin/shortcuts/shortcut_ids.h"
#include "uiplugin/shortcuts/shortcut_pool.h"

using namespace standin;
using namespace ShortcutControl;

namespace {

constexpr OptionId kEveryday = 1, kBest = 4, kEnvelope = 16, kPhotoPaper = 13;
constexpr OptionId kMine = Shortcut::FirstOfUser, kKept = kMine + 1;
constexpr DWORD kLongestWait = 120000;
constexpr FeatureId kOrientationLink = 6402;

void SaveAs(CDriverState& state, const std::wstring& name) {
    TypeShortcutName(state, name);
    state.OnFeatureChanged(ShortcutControl::AcceptName, false);
}

// A sheet of a printer that the print system has as it has any, so that programs, tickets and jobs reach
// it too.
struct Page : Pinned {
    Page() { SampleEngine::Load(state, std::make_unique<CPrinterAccess>(printer.Name())); }

    bool Choose(FeatureId feature, OptionId option) { return SampleEngine::Choose(state, feature, option); }
    void Pick(OptionId shortcut) { REQUIRE(Choose(Feature::Shortcuts, shortcut)); }
    void Press(FeatureId button) { state.OnFeatureChanged(button, false); }
    void SaveAs(const std::wstring& name) { ::SaveAs(state, name); }
    OptionId Current(FeatureId feature) {
        CFeatureStore* store = nullptr;
        state.GetFeatureStore(store);
        return store->CurrentOptionOr(feature, -1);
    }
    ShortcutPool Pool() const { return {printer.Name(), /*isPerUser*/ false}; }

    SamplePrinter printer;
    CDriverState state;
    MessageBoxes boxes;
};

enum class Command { SaveNew, Overwrite, Delete, Choose, Change };
enum class Disturbance { None, ProgramEnded, ProgramOpen, Ticket, PrintJob, SecondSheet, PoolHeld, LockUnavailable };

const char* NameOf(Command command) {
    constexpr const char* kNames[] = {"save new", "overwrite", "delete", "choose", "change"};
    return kNames[static_cast<int>(command)];
}

const char* NameOf(Disturbance disturbance) {
    constexpr const char* kNames[] = {"none",
                                      "a program's ended session",
                                      "a program's open session",
                                      "a ticket",
                                      "a print job",
                                      "a second sheet",
                                      "the pool held",
                                      "no lock"};
    return kNames[static_cast<int>(disturbance)];
}

// Each as "feature: option", in the order of the features.
using Settings = std::set<std::string>;

std::string Describe(const Settings& settings) {
    std::string text;
    for (const std::string& setting : settings)
        text += "{" + setting + "}";
    return text;
}

Settings SettingsOf(const std::optional<ShortcutRecord>& record) {
    Settings settings;
    for (const ShortcutSetting& setting : record ? record->settings : ShortcutSettings())
        settings.insert(std::to_string(setting.featureId) + ": " + std::to_string(setting.option));
    return settings;
}

// What a later load finds in the pool.
struct Stored {
    ShortcutIndex index;
    std::map<std::wstring, Settings> records;

    bool operator==(const Stored&) const = default;
};

Stored ReadStored(const Page& page) {
    const ShortcutPool pool = page.Pool();
    Stored stored{pool.ReadShortcutPool(), {}};
    for (const ShortcutIndexEntry& entry : stored.index)
        stored.records[entry.name] = SettingsOf(pool.ReadOwnRecord(entry.name));
    return stored;
}

std::vector<std::wstring> NamesIn(const Stored& stored) {
    std::vector<std::wstring> names;
    for (const ShortcutIndexEntry& entry : stored.index)
        names.push_back(entry.name);
    return names;
}

// The boxes that say why a command did not do what it says.
std::vector<std::wstring> Told(Page& page) {
    std::vector<std::wstring> told;
    for (const auto& box : page.boxes.All()) {
        if ((box.style & MB_ICONMASK) == MB_ICONEXCLAMATION && !(box.style & MB_OKCANCEL))
            told.push_back(box.text);
    }
    return told;
}

// The user's own, to the shortcut chosen: a linked feature and one that no link stands for.
void MakeSheetChanges(Page& page) {
    REQUIRE(page.Choose(kOrientationLink, 2));
    REQUIRE(page.Choose(Feature::Brightness, -20));
}

Devmode ProgramDocument(const SamplePrinter& printer) {
    SettingsSession document(printer.Handle(), printer.DefaultDevmode());
    REQUIRE((document.Set(Feature::MirrorPrint, 2) && document.Set(Feature::PaperSize, kEnvelope)));
    return document.Save();
}

// Another program that holds the pool's lock from its own thread.
class Holder : Pinned {
public:
    explicit Holder(const ShortcutPool& pool) : pool_(pool) {
        thread_.reset(CreateThread(nullptr, 0, Hold, this, 0, nullptr));
        REQUIRE(WaitForSingleObject(held_.get(), kLongestWait) == WAIT_OBJECT_0);
    }
    ~Holder() {
        SetEvent(letGo_.get());
        WaitForSingleObject(thread_.get(), kLongestWait);
    }

private:
    static DWORD WINAPI Hold(void* parameter) {
        auto& holder = *static_cast<Holder*>(parameter);
        const MachineLock lock = holder.pool_.TryLock();
        SetEvent(holder.held_.get());
        WaitForSingleObject(holder.letGo_.get(), INFINITE);
        return 0;
    }

    const ShortcutPool& pool_;
    UniqueHandle held_{CreateEventW(nullptr, TRUE, FALSE, nullptr)};
    UniqueHandle letGo_{CreateEventW(nullptr, TRUE, FALSE, nullptr)};
    UniqueHandle thread_;
};

// What goes on while the command runs, from just before it to just after it.
class Disturber : Pinned {
public:
    Disturber(Page& page, Disturbance disturbance) {
        const SamplePrinter& printer = page.printer;
        switch (disturbance) {
        case Disturbance::None: break;
        case Disturbance::ProgramEnded: ProgramDocument(printer); break;
        case Disturbance::ProgramOpen:
            program_.emplace(printer.Handle(), printer.DefaultDevmode());
            REQUIRE((program_->Set(Feature::MirrorPrint, 2) && program_->Set(Feature::MediaType, kPhotoPaper)));
            break;
        case Disturbance::Ticket: {
            UniversalDriver driver(printer.Name());
            const Devmode document = ProgramDocument(printer);
            driver.TicketToDevmode(driver.DevmodeToTicket(document), printer.DefaultDevmode());
            break;
        }
        case Disturbance::PrintJob: {
            PrintJob job{ProgramDocument(printer)};
            job.AddPage();
            // A job changes settings only in copies of its DEVMODE, and none of them is a shortcut's.
            int poolWrites = 0;
            const auto counted = {
                STANDIN_OVERRIDE(SetPrinterDataExW,
                                 [&](auto next, HANDLE handle, LPCWSTR key, auto... rest) {
                                     poolWrites += key && std::wstring_view(key).ends_with(L"CustomShortcutPoolData");
                                     return next(handle, key, rest...);
                                 }),
                STANDIN_OVERRIDE(DeletePrinterDataExW, [&](auto next, HANDLE handle, LPCWSTR key, LPCWSTR name) {
                    poolWrites += key && std::wstring_view(key).ends_with(L"CustomShortcutPoolData");
                    return next(handle, key, name);
                })};
            SpooledJob spooled(printer, job);
            CHECK(spooled.Print());
            CHECK(poolWrites == 0);
            break;
        }
        case Disturbance::SecondSheet: {
            second_ = std::make_unique<CDriverState>();
            SampleEngine::Load(*second_, std::make_unique<CPrinterAccess>(printer.Name()));
            REQUIRE(SampleEngine::Choose(*second_, Feature::MirrorPrint, 2));
            ::SaveAs(*second_, L"Theirs");
            REQUIRE(SampleEngine::Choose(*second_, Feature::PaperSize, kEnvelope));
            break;
        }
        case Disturbance::PoolHeld: holder_.emplace(page.Pool()); break;
        case Disturbance::LockUnavailable:
            // Another object has the lock's name.
            squatter_.reset(CreateEventW(nullptr, TRUE, FALSE, page.Pool().LockName().c_str()));
            REQUIRE(squatter_);
            break;
        }
    }

private:
    std::optional<SettingsSession> program_;
    std::unique_ptr<CDriverState> second_;
    std::optional<Holder> holder_;
    UniqueHandle squatter_;
};

// What each command leaves: `before` is the pool as the command found it.
struct Outcome {
    Stored before, after;
    std::vector<std::wstring> told;
    bool isDone;
    // For a choice: the shortcut and the settings are those before it.
    bool isLeftAlone = false;
    // The longest that the command waited for anything, in milliseconds.
    DWORD longestWait = 0;
};

// Records how long each wait of `work` may last, on its own thread: a holder's thread waits for as long as it
// holds the pool.
DWORD LongestWaitOf(const std::function<void()>& work) {
    DWORD longest = 0;
    const DWORD worker = GetCurrentThreadId();
    const auto counted = STANDIN_OVERRIDE(WaitForSingleObject, [&](auto next, HANDLE object, DWORD timeoutMs) {
        if (GetCurrentThreadId() == worker)
            longest = std::max(longest, timeoutMs);
        return next(object, timeoutMs);
    });
    work();
    return longest;
}

// The sheet's changes as a Save As stores them, with nothing disturbing it.
Settings SheetChanges() {
    static const Settings changes = [] {
        Page page;
        page.Pick(kEveryday);
        MakeSheetChanges(page);
        page.SaveAs(L"Mine");
        return SettingsOf(page.Pool().ReadOwnRecord(L"Mine"));
    }();
    return changes;
}

// "Mine" holds the best quality, and "Kept" is saved from it.
void SaveMineAndKept(Page& page) {
    REQUIRE(page.Choose(Feature::PrintQuality, kBest));
    page.SaveAs(L"Mine");
    page.SaveAs(L"Kept");
    page.Pick(kEveryday);
}

// The calls that change the registry or a printer's data.
void AddWrites(Fault& fault) {
    constexpr LONG kError = ERROR_DISK_FULL;
    fault.Add({
        STANDIN_FAULTY(fault, RegSetValueExW, kError),
        STANDIN_FAULTY(fault, RegDeleteValueW, kError),
        STANDIN_FAULTY(fault, SetPrinterDataW, kError),
        STANDIN_FAULTY(fault, SetPrinterDataExW, kError),
        STANDIN_FAULTY(fault, DeletePrinterDataExW, kError),
    });
}

// The calls that read a printer's data, where the shortcuts are.
void AddReads(Fault& fault) {
    fault.Add({
        STANDIN_FAULTY(fault, GetPrinterDataExW, ERROR_NO_SYSTEM_RESOURCES),
        STANDIN_FAULTY(fault, RegQueryValueExW, ERROR_NO_SYSTEM_RESOURCES),
    });
}

using FaultedCalls = void (*)(Fault&);

Outcome Run(Command command, Disturbance disturbance, Fault* fault = nullptr, FaultedCalls faulted = AddWrites) {
    Page page;
    if (command != Command::SaveNew && command != Command::Change)
        SaveMineAndKept(page);
    else
        page.Pick(kEveryday);
    if (command != Command::Change)
        MakeSheetChanges(page);
    if (command == Command::Delete)
        page.Pick(kMine);
    Outcome outcome{ReadStored(page), {}, {}, false};
    {
        Disturber disturber(page, disturbance);
        if (fault)
            faulted(*fault);
        const ScopeExit stopFault([&] {
            if (fault)
                fault->Stop();
        });
        switch (command) {
        case Command::SaveNew:
        case Command::Overwrite: page.SaveAs(L"Mine"); break;
        case Command::Delete: page.Press(Delete); break;
        case Command::Choose: page.Pick(kMine); break;
        case Command::Change: outcome.longestWait = LongestWaitOf([&] { MakeSheetChanges(page); }); break;
        }
        outcome.told = Told(page);
    }
    if (command == Command::Choose) {
        outcome.isDone = page.Current(Feature::PrintQuality) == kBest && page.Current(Feature::Orientation) == 1;
        outcome.isLeftAlone = page.Current(Feature::Shortcuts) == kEveryday && page.Current(Feature::Orientation) == 2;
        page.SaveAs(L"Copy");
    } else if (command == Command::Change) {
        outcome.isDone = page.Current(Feature::Orientation) == 2;
        page.SaveAs(L"Mine");
    } else {
        outcome.isDone = outcome.told.empty();
    }
    outcome.after = ReadStored(page);
    return outcome;
}

// `mayFail`: the command is to fail, and say why. A choice that fails keeps the sheet's changes.
void CheckOutcome(Command command, Disturbance disturbance, const Outcome& outcome, bool mayFail) {
    CHECK(outcome.isDone == !mayFail);
    CHECK(outcome.told.size() == (mayFail ? 1u : 0u));
    // A change never waits for the pool, however long another holds it.
    CHECK(outcome.longestWait == 0);
    // Another sheet's shortcut is listed beside the sheet's own.
    std::vector<std::wstring> theirs;
    if (disturbance == Disturbance::SecondSheet)
        theirs.push_back(L"Theirs");
    const auto withTheirs = [&](std::vector<std::wstring> names) {
        names.insert(names.end(), theirs.begin(), theirs.end());
        std::ranges::sort(names);
        return names;
    };
    std::vector<std::wstring> names = NamesIn(outcome.after);
    std::ranges::sort(names);
    const Settings mine = outcome.after.records.contains(L"Mine") ? outcome.after.records.at(L"Mine") : Settings();
    CAPTURE(Describe(mine));

    switch (command) {
    case Command::SaveNew:
    case Command::Change:
        CHECK(names == withTheirs(mayFail ? std::vector<std::wstring>{} : std::vector<std::wstring>{L"Mine"}));
        if (!mayFail)
            CHECK(mine == SheetChanges());
        break;
    case Command::Overwrite:
        CHECK(names == withTheirs({L"Kept", L"Mine"}));
        CHECK(mine == (mayFail ? outcome.before.records.at(L"Mine") : SheetChanges()));
        break;
    case Command::Delete:
        CHECK(names ==
              withTheirs(mayFail ? std::vector<std::wstring>{L"Kept", L"Mine"} : std::vector<std::wstring>{L"Kept"}));
        if (mayFail)
            CHECK(mine == outcome.before.records.at(L"Mine"));
        break;
    case Command::Choose:
        CHECK(outcome.isLeftAlone == mayFail);
        CHECK(names == withTheirs({L"Copy", L"Kept", L"Mine"}));
        CHECK(outcome.after.records.at(L"Copy") == (mayFail ? SheetChanges() : outcome.before.records.at(L"Mine")));
        break;
    }
}

void CheckPromise(Command command, Disturbance disturbance) {
    CAPTURE(NameOf(command));
    CAPTURE(NameOf(disturbance));
    // Only a save, an overwrite or a delete waits for the pool, or needs its lock.
    const bool needsPool = command == Command::SaveNew || command == Command::Overwrite || command == Command::Delete;
    CheckOutcome(command, disturbance, Run(command, disturbance),
                 needsPool && (disturbance == Disturbance::PoolHeld || disturbance == Disturbance::LockUnavailable));
}

// Whichever write fails, a command that says nothing did all it says, and one that says why changed nothing.
void CheckEachWriteFailing(Command command) {
    CAPTURE(NameOf(command));
    const int faults = ForEachFault([&](Fault& fault) {
        const Outcome outcome = Run(command, Disturbance::None, &fault);
        CAPTURE(fault.Struck());
        const bool hasFailed = !outcome.told.empty();
        CheckOutcome(command, Disturbance::None, outcome, hasFailed);
        if (hasFailed && command != Command::Choose)
            CHECK(outcome.after.index == outcome.before.index);
    });
    CHECK(faults > 0);
}

void CheckPromise(std::initializer_list<Disturbance> disturbances) {
    for (const Disturbance disturbance : disturbances) {
        for (const Command command :
             {Command::SaveNew, Command::Overwrite, Command::Delete, Command::Choose, Command::Change})
            CheckPromise(command, disturbance);
    }
}

}  // namespace

TEST_CASE("the sheet's changes are what its save stores, and nothing else") {
    const Settings changes = SheetChanges();
    CAPTURE(Describe(changes));
    CHECK(changes ==
          Settings{"4118: 2", std::to_string(kOrientationLink) + ": 2", std::to_string(Feature::Brightness) + ": -20"});
    CheckPromise({Disturbance::None});
}

TEST_CASE("programs, tickets and print jobs leave every shortcut command the sheet's own") {
    CheckPromise({Disturbance::ProgramEnded, Disturbance::ProgramOpen, Disturbance::Ticket});
}

TEST_CASE("a print job and a second sheet leave every shortcut command the sheet's own") {
    CheckPromise({Disturbance::PrintJob, Disturbance::SecondSheet});
}

TEST_CASE("a held or unavailable pool stops only saves and deletes, which say why, and drops no change") {
    CheckPromise({Disturbance::PoolHeld, Disturbance::LockUnavailable});
    // Nor does a sheet wait to open.
    Page page;
    const Holder holder(page.Pool());
    CHECK(LongestWaitOf([&] {
              CDriverState other;
              SampleEngine::Load(other, std::make_unique<CPrinterAccess>(page.printer.Name()));
              REQUIRE(SampleEngine::Choose(other, Feature::MirrorPrint, 2));
          }) == 0);
}

TEST_CASE("whichever write of a save or an overwrite fails, the command does all or nothing and says so") {
    for (const Command command : {Command::SaveNew, Command::Overwrite})
        CheckEachWriteFailing(command);
}

TEST_CASE("whichever write of a delete, a choice or a change fails, the command does all or nothing and says so") {
    for (const Command command : {Command::Delete, Command::Choose, Command::Change})
        CheckEachWriteFailing(command);
}

TEST_CASE("a shortcut whose record cannot be read is not chosen, and says so") {
    CAPTURE(NameOf(Command::Choose));
    const int faults = ForEachFault([&](Fault& fault) {
        const Outcome outcome = Run(Command::Choose, Disturbance::None, &fault, AddReads);
        CAPTURE(fault.Struck());
        CheckOutcome(Command::Choose, Disturbance::None, outcome, !outcome.told.empty());
    });
    CHECK(faults > 0);
}
