// Sheets of one printer, in two threads or two programs, that change the user's shortcuts at once.

#include <set>

#include "common/machine_lock.h"
#include "standin/system/pretend.h"
#include "tests/engine/sample_engine.h"
#include "tests/shortcuts/other_program.h"
#include "tests/shortcuts/shortcut_name.h"
#include "uiplugin/shortcuts/shortcut_ids.h"
#include "uiplugin/shortcuts/shortcut_pool.h"

using namespace standin;

namespace {

// Sets several writers on one printer's stored shortcuts at once, then checks what is left. Each
// Sheet works from the list it loaded itself, and runs either on a thread that AtOnce releases or
// in a second process that runs one of the skipped cases here. The two processes share only the
// printer's name in the environment and two named events, so these must exist before the second
// one starts. CheckStored then reads the pool afresh, independently of what the sheets list.
constexpr int kEach = 6;
constexpr wchar_t kPrinterVariable[] = L"SHORTCUT_RACE_PRINTER";
constexpr wchar_t kReadyEvent[] = L"Local\\ShortcutRaceReady";
constexpr wchar_t kStartEvent[] = L"Local\\ShortcutRaceStart";
// In milliseconds, so two minutes: a wait that hangs fails its case instead of stopping the whole
// run.
constexpr DWORD kLongestWait = 120000;

// One program's sheet: a driver state with a printer handle of its own. It checks nothing itself, so that
// it may work on any thread.
class Sheet : Pinned {
public:
    explicit Sheet(const wchar_t* printerName) {
        SampleEngine::Load(state_, std::make_unique<CPrinterAccess>(printerName));
    }

    // What the handler answers.
    EngineStatus SaveAs(const std::wstring& name) {
        // The command carries only the control's id, so the name must be in the page's field
        // first.
        TypeShortcutName(state_, name);
        return Handler().OnControlCommand(ShortcutControl::AcceptName);
    }

    bool Change(FeatureId feature, OptionId option) { return SampleEngine::Choose(state_, feature, option); }

    // The delete command names no shortcut either, so the shortcut is chosen first; if that fails,
    // nothing is pressed.
    void Delete(const std::wstring& name) {
        if (SampleEngine::Choose(state_, Feature::Shortcuts, Find(name)))
            state_.OnFeatureChanged(ShortcutControl::Delete, false);
    }

    // The sheet's own list, not the pool, in the order of enumeration. Shipped shortcuts are left
    // out.
    std::vector<std::wstring> Listed() {
        std::vector<std::wstring> names;
        state_.GetEngineServices().EnumerateOptions(Feature::Shortcuts,
                                                    [&](int, OptionId shortcut, LONG, const wchar_t* text) {
                                                        if (IsUserShortcutId(shortcut))
                                                            names.push_back(text);
                                                        return kSuccess;
                                                    });
        return names;
    }

private:
    IFeatureHandler& Handler() {
        const FeatureRecord* record = state_.GetFeatureRecord(Feature::Shortcuts);
        return *state_.GetHandler(record->classId);
    }

    // Looks through shipped shortcuts too. Gives 0 when no text matches, and the last match if
    // several do.
    OptionId Find(const std::wstring& name) {
        OptionId found = 0;
        state_.GetEngineServices().EnumerateOptions(Feature::Shortcuts,
                                                    [&](int, OptionId shortcut, LONG, const wchar_t* text) {
                                                        if (text == name)
                                                            found = shortcut;
                                                        return kSuccess;
                                                    });
        return found;
    }

    CDriverState state_;
};

std::wstring NameOf(const std::wstring& owner, int number) {
    return owner + L' ' + std::to_wstring(number);
}

// Both ends are included, and the result is sorted because CheckStored compares it with sorted
// names. Owners First and Second with 1 to 3 give six names.
std::vector<std::wstring> NamesOf(const std::vector<std::wstring>& owners, int first, int last) {
    std::vector<std::wstring> names;
    for (const std::wstring& owner : owners) {
        for (int number = first; number <= last; ++number)
            names.push_back(NameOf(owner, number));
    }
    std::ranges::sort(names);
    return names;
}

// The statuses are dropped: a save that failed shows up later as a name missing from the pool.
void SaveAll(Sheet& sheet, const std::wstring& owner) {
    for (int number = 1; number <= kEach; ++number)
        sheet.SaveAs(NameOf(owner, number));
}

// The first half is saved again over itself, the rest deleted.
void OverwriteAndDelete(Sheet& sheet, const std::wstring& owner) {
    // With kEach at 6, numbers 1 to 3 are saved again and 4 to 6 deleted, so 1 to kEach / 2 are
    // what the cases expect to remain.
    for (int number = 1; number <= kEach; ++number) {
        if (number <= kEach / 2)
            sheet.SaveAs(NameOf(owner, number));
        else
            sheet.Delete(NameOf(owner, number));
    }
}

// What a later load lists: each shortcut once, under an id of its own, with its record.
void CheckStored(const std::wstring& printerName, const std::vector<std::wstring>& expected) {
    const ShortcutPool pool(printerName, /*isPerUser*/ false);
    std::vector<std::wstring> names;
    std::set<OptionId> ids;
    for (const ShortcutIndexEntry& entry : pool.ReadShortcutPool()) {
        CAPTURE(entry.name);
        // The index and the records are read separately, so an entry whose record was lost would
        // otherwise go unnoticed.
        CHECK(pool.ReadShortcutRecord(entry.name).has_value());
        names.push_back(entry.name);
        ids.insert(entry.id);
    }
    // The set drops repeated ids, so the sizes differ when two entries share one. A repeated name
    // is caught below, as the vector keeps both.
    CHECK(ids.size() == names.size());
    std::ranges::sort(names);
    CHECK(names == expected);
}

// The handle is borrowed, and the thread gets a pointer to this, so AtOnce must outlast its
// threads.
struct Work {
    std::function<void()> run;
    HANDLE start;
};

DWORD WINAPI RunWork(void* parameter) {
    const Work& work = *static_cast<const Work*>(parameter);
    WaitForSingleObject(work.start, INFINITE);
    work.run();
    return 0;
}

// Each on a thread of its own, let go at one moment.
void AtOnce(std::function<void()> first, std::function<void()> second) {
    // Manual reset, so that one SetEvent lets both threads go, even one that reaches its wait
    // late. An auto-reset event would release just one and leave the other waiting for ever.
    const UniqueHandle start(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    Work works[] = {{std::move(first), start.get()}, {std::move(second), start.get()}};
    std::vector<UniqueHandle> threads;
    for (Work& work : works)
        threads.emplace_back(CreateThread(nullptr, 0, RunWork, &work, 0, nullptr));
    SetEvent(start.get());
    for (const UniqueHandle& thread : threads)
        REQUIRE(WaitForSingleObject(thread.get(), kLongestWait) == WAIT_OBJECT_0);
}

// Another program that holds the pool's lock until it is let go, or that ends while it holds it.
struct Holder {
    const ShortcutPool* pool;
    HANDLE held;
    HANDLE letGo;
};

DWORD WINAPI HoldPool(void* parameter) {
    const Holder& holder = *static_cast<const Holder*>(parameter);
    const MachineLock lock = holder.pool->Lock();
    // Set only once the lock is taken, so whoever waits for it knows that the pool is held.
    SetEvent(holder.held);
    // ExitThread runs no destructors, so the lock is not released in the ordinary way, just as
    // when a program dies.
    if (!holder.letGo)
        ExitThread(0);
    WaitForSingleObject(holder.letGo, INFINITE);
    return 0;
}

}  // namespace

TEST_CASE("two sheets that save, overwrite and delete at once keep every shortcut listed") {
    const InstalledPrinter printer;
    const MessageBoxes agree;
    // Both load before either saves, so neither starts with the other's shortcuts in its list.
    Sheet first(printer.Name()), second(printer.Name());
    AtOnce([&] { SaveAll(first, L"First"); }, [&] { SaveAll(second, L"Second"); });
    CheckStored(printer.Name(), NamesOf({L"First", L"Second"}, 1, kEach));
    // The pool now holds 12, but an open sheet lists only its own 6.
    CHECK(first.Listed().size() == kEach);

    AtOnce([&] { OverwriteAndDelete(first, L"First"); }, [&] { OverwriteAndDelete(second, L"Second"); });
    CheckStored(printer.Name(), NamesOf({L"First", L"Second"}, 1, kEach / 2));
    // None was written over by the other sheet's.
    for (Sheet* sheet : {&first, &second})
        CHECK(sheet->Listed().size() == kEach / 2);
}

TEST_CASE("two programs that save and delete shortcuts at once keep every one listed") {
    const InstalledPrinter printer;
    const MessageBoxes agree;
    // Created before the other program starts, because that one only opens them by name.
    const UniqueHandle ready(CreateEventW(nullptr, TRUE, FALSE, kReadyEvent));
    const UniqueHandle start(CreateEventW(nullptr, TRUE, FALSE, kStartEvent));
    REQUIRE(SetEnvironmentVariableW(kPrinterVariable, printer.Name()));
    const UniqueHandle other = StartThisProgram(L"another program*");

    Sheet mine(printer.Name());
    // The other program signals after its sheet is loaded, so both lists are loaded before the
    // first save.
    REQUIRE(WaitForSingleObject(ready.get(), kLongestWait) == WAIT_OBJECT_0);
    SetEvent(start.get());
    SaveAll(mine, L"First");
    OverwriteAndDelete(mine, L"First");
    REQUIRE(WaitForSingleObject(other.get(), kLongestWait) == WAIT_OBJECT_0);
    DWORD status = 1;
    // The exit code is final only after the wait above. Zero means that the other program's own
    // checks held too.
    CHECK((GetExitCodeProcess(other.get(), &status) && status == 0));
    CheckStored(printer.Name(), NamesOf({L"First", L"Second"}, 1, kEach / 2));
}

TEST_CASE("the changes of a sheet that crashed go with the next sheet, and no sheet deletes a live one's") {
    const InstalledPrinter printer;
    const ShortcutPool pool(printer.Name(), /*isPerUser*/ false);
    // Read from the store at each call. With no record there, the settings are empty.
    const auto stored = [&] { return pool.ReadOwnRecord(kCustomizedName).value_or(ShortcutRecord()).settings; };
    const auto mirrors = [](const ShortcutSettings& settings) {
        return std::ranges::count(settings, Feature::MirrorPrint, &ShortcutSetting::featureId) == 1;
    };
    REQUIRE(SetEnvironmentVariableW(kPrinterVariable, printer.Name()));
    const UniqueHandle crashed = StartThisProgram(L"a sheet that crashes*");
    REQUIRE(WaitForSingleObject(crashed.get(), kLongestWait) == WAIT_OBJECT_0);
    // Without this, the check after the next load could pass because nothing had been left behind.
    REQUIRE(mirrors(stored()));

    Sheet live(printer.Name());
    // Loading the live sheet was enough to drop what the crashed one left.
    CHECK(!mirrors(stored()));
    ShortcutSettings changes;
    {
        // Opened before the live sheet's change, then saved from and closed while that change is
        // stored. Neither the save nor the closing at the end of this block may touch it.
        Sheet next(printer.Name());
        REQUIRE(live.Change(Feature::MirrorPrint, 2));
        changes = stored();
        REQUIRE(mirrors(changes));
        CHECK(next.SaveAs(L"Next") == kSuccess);
        CHECK(stored() == changes);
    }
    CHECK(stored() == changes);
}

// The other side of the case above, in a process of its own.
TEST_CASE("a sheet that crashes leaves its changes behind" * doctest::skip()) {
    CompleteSpooler();
    wchar_t printer[MAX_PATH];
    REQUIRE(GetEnvironmentVariableW(kPrinterVariable, printer, MAX_PATH) > 0);
    Sheet sheet(printer);
    REQUIRE(sheet.Change(Feature::MirrorPrint, 2));
    // Ends the process without running destructors, so the sheet never gets to clean up as a
    // closing one would.
    TerminateProcess(GetCurrentProcess(), 0);
}

// The other side of the two programs that save and delete at once, in a process of its own.
TEST_CASE("another program saves and deletes shortcuts" * doctest::skip()) {
    CompleteSpooler();
    const MessageBoxes agree;
    wchar_t printer[MAX_PATH];
    REQUIRE(GetEnvironmentVariableW(kPrinterVariable, printer, MAX_PATH) > 0);
    Sheet sheet(printer);
    const UniqueHandle ready(OpenEventW(EVENT_MODIFY_STATE, FALSE, kReadyEvent));
    const UniqueHandle start(OpenEventW(SYNCHRONIZE, FALSE, kStartEvent));
    REQUIRE((ready && start));
    // Only now, with the sheet loaded, may the first program begin.
    SetEvent(ready.get());
    REQUIRE(WaitForSingleObject(start.get(), kLongestWait) == WAIT_OBJECT_0);
    SaveAll(sheet, L"Second");
    OverwriteAndDelete(sheet, L"Second");
}

TEST_CASE(
    "a save that waits too long for the pool says that the shortcuts are in use, and a holder that ended frees it") {
    const InstalledPrinter printer;
    MessageBoxes told;
    Sheet sheet(printer.Name());
    REQUIRE(sheet.SaveAs(L"Kept") == kSuccess);
    const ShortcutPool pool(printer.Name(), /*isPerUser*/ false);
    // Auto reset, so each round's wait uses up its own holder's signal and the second round cannot
    // pass on the first one's.
    const UniqueHandle held(CreateEventW(nullptr, FALSE, FALSE, nullptr));
    const UniqueHandle release(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    // The first holder keeps the lock until released; the second, with no handle, ends while
    // holding it.
    for (const HANDLE letGo : {release.get(), HANDLE{}}) {
        Holder holder{&pool, held.get(), letGo};
        const UniqueHandle thread(CreateThread(nullptr, 0, HoldPool, &holder, 0, nullptr));
        REQUIRE(WaitForSingleObject(held.get(), kLongestWait) == WAIT_OBJECT_0);
        if (letGo) {
            CHECK(sheet.SaveAs(L"Blocked") == kPoolBusy);
            REQUIRE(told.All().size() == 1);
            CHECK(told.All()[0].text.starts_with(L"The printing shortcuts are in use"));
            SetEvent(letGo);
        }
        // The thread points to this round's holder, so it must have ended before the round does.
        REQUIRE(WaitForSingleObject(thread.get(), kLongestWait) == WAIT_OBJECT_0);
    }
    // Follows the holder that ended without releasing. "Blocked" must appear neither in the list
    // nor in the pool.
    CHECK(sheet.SaveAs(L"After") == kSuccess);
    CHECK(sheet.Listed() == std::vector<std::wstring>{L"Kept", L"After"});
    CheckStored(printer.Name(), {L"After", L"Kept"});
}
