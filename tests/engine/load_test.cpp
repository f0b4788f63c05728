/*
 * Checks what loading takes from the printer, the INI file, the databases and the OID list, and
 * how often it does so. The cases change the installed files or count system calls through
 * overrides, then load and look at the store. Changes to a database must come before the load that
 * is to see them. The last three cases leave the driver state out and read the layout and the OID
 * list through their own sources.
 */
#include "common/system_info.h"
#include "common/user_settings.h"
#include "tests/engine/sample_engine.h"
#include "uiplugin/engine/data_source.h"
#include "uiplugin/engine/pml_oid_source.h"

namespace {

constexpr OptionId kLetter = 25;
constexpr OptionId kLegal = 24;
constexpr OptionId kA4 = 10;

}  // namespace

TEST_CASE("a state is built once with the features, and the sheets add the controls") {
    SampleEngine engine;
    // Makes a text of 400 characters, more than the option's field takes. The check below expects
    // the first 259 of them.
    engine.ChangeCapabilities(
        "UPDATE CAP_OPTIONS_INFO SET VocabMap = printf('%.400c', 'x') WHERE Featureid = 4118 AND Optionid = 1");
    REQUIRE(engine.state->ConstructDriverState(engine.printer.Handle()) == kSuccess);
    CHECK(engine.Current(Feature::PaperSize) == kLetter);
    CHECK(engine.Text(Feature::PaperSize, kLetter) == L"Letter");
    CHECK_FALSE(engine.Store().IsFeatureSupported(Feature::SettingsChanged));
    // Compares addresses: the two features share one handler object, not just one class.
    CHECK(&engine.HandlerOf(Feature::PaperWidth) == &engine.HandlerOf(Feature::PaperSize));
    OptionInfo portrait{};
    engine.Store().GetOptionInfo(Feature::Orientation, 1, portrait);
    CHECK(std::wstring(portrait.VocabMap) == std::wstring(259, L'x'));

    engine.Set(Feature::PaperSize, kA4);
    // A second construction succeeds without building again, or the A4 set above would have gone
    // back to the default.
    CHECK(engine.state->ConstructDriverState(engine.printer.Handle()) == kSuccess);
    CHECK(engine.Current(Feature::PaperSize) == kA4);

    const IFeatureHandler* handler = &engine.HandlerOf(Feature::PaperSize);
    // This load does start the values afresh, hence Letter again, and adds the controls such as
    // SettingsChanged. The handlers stay the same objects, so a reference to one outlives the
    // load.
    REQUIRE(engine.state->LoadFeatures() == kSuccess);
    CHECK(engine.Store().IsFeatureSupported(Feature::SettingsChanged));
    CHECK(engine.Current(Feature::PaperSize) == kLetter);
    CHECK(&engine.HandlerOf(Feature::PaperSize) == handler);
}

TEST_CASE("a load reads the printer's record, the user's GUID and the auto-configuration mark once") {
    SampleEngine engine;
    int records = 0;
    int guids = 0;
    int marks = 0;
    const auto countedRecords =
        STANDIN_OVERRIDE(GetPrinterW, [&](auto next, HANDLE printer, DWORD level, auto... rest) {
            // Only level 2 counts; requests for other levels pass through uncounted.
            records += level == 2;
            return next(printer, level, rest...);
        });
    const auto countedGuids =
        STANDIN_OVERRIDE(GetPrinterDataExW, [&](auto next, HANDLE printer, LPCWSTR key, LPCWSTR name, auto... rest) {
            guids += std::wstring_view(name) == kUserGuidValue;
            return next(printer, key, name, rest...);
        });
    const auto countedMarks =
        STANDIN_OVERRIDE(GetPrinterDataW, [&](auto next, HANDLE printer, LPWSTR name, auto... rest) {
            marks += std::wstring_view(name) == L"ZELExist";
            return next(printer, name, rest...);
        });
    // The first load makes the GUID, and the second finds it.
    for (int load = 0; load < 2; ++load) {
        engine.Restart();
        engine.state->BindPrinter(std::make_unique<CPrinterAccess>(engine.printer.Handle()));
        // Set to zero after the binding, so that only the two loading steps are counted. That is
        // why the steps stand here one by one: engine.Load() would leave no place for it.
        records = guids = marks = 0;
        REQUIRE(engine.state->LoadConstraints(true) == kSuccess);
        REQUIRE(engine.state->LoadFeatures() == kSuccess);
        CHECK(records == 1);
        CHECK(guids == 1);
        CHECK(marks == 1);
        CHECK(engine.Services().PrinterName() == engine.printer.Name());
    }
    // 32 hexadecimal digits and 4 hyphens, so the GUID is stored without braces.
    CHECK(ReadUserGuid(engine.printer.Handle()).size() == 36);
}

TEST_CASE("later loads take the driver's files from what the INI gave, until the INI is written") {
    SampleEngine engine;
    int reads = 0;
    const auto counted = STANDIN_OVERRIDE(GetPrivateProfileStringW, [&](auto next, auto... arguments) {
        ++reads;
        return next(arguments...);
    });
    // Each load has a new state, so whatever saves the second one its reads outlives the state.
    const auto readsOfALoad = [&] {
        reads = 0;
        engine.Load();
        return reads;
    };
    const int first = readsOfALoad();
    CHECK(first > 0);
    CHECK(readsOfALoad() == 0);
    const auto ini = engine.printer.DriverFile(L"orvo.ini");
    Bytes text = standin::ReadWholeFile(ini);
    // An empty line at the end changes no setting. That the file was written is enough for the
    // next load to read it in full again, with as many calls as the first.
    AppendBytes(text, ViewBytes("\r\n", 2));
    standin::WriteWholeFile(ini, text);
    CHECK(readsOfALoad() == first);
    CHECK(engine.Current(Feature::PaperSize) == kLetter);
}

TEST_CASE("a driver state sweeps the temporary folder once, when it has closed all its databases") {
    // Counts the copies of databases that lie in the temporary folder.
    const auto copies = [] {
        return std::ranges::count_if(std::filesystem::directory_iterator(TemporaryFolder()),
                                     [](const auto& entry) { return entry.path().wstring().ends_with(L".tmp.vdf"); });
    };
    SampleEngine engine;
    engine.Load();
    // At least two copies must exist while the state is open, or the zero at the end would prove
    // nothing.
    CHECK(copies() >= 2);
    int sweeps = 0;
    // Installed after the load, so that only searches made while the state closes are counted, and
    // of these only the ones for the copies.
    const auto counted = STANDIN_OVERRIDE(FindFirstFileW, [&](auto next, LPCWSTR pattern, auto... rest) {
        sweeps += std::wstring_view(pattern).ends_with(L".tmp.vdf");
        return next(pattern, rest...);
    });
    // Replaces the loaded state, whose destructor closes the databases. The new state has loaded
    // nothing and so leaves no copies.
    engine.Restart();
    CHECK(sweeps == 1);
    CHECK(copies() == 0);
}

TEST_CASE("the language chooses defaults, options and their states") {
    SampleEngine engine;
    // A VocabIndex of 1041 keeps an option for that language alone, and -1041 keeps it from that
    // language. So paper 53 appears only under 1041, and paper 20 under the other two.
    engine.ChangeCapabilities(
        "UPDATE CAP_FEATURES_INFO SET DefaultJapanese = 11 WHERE Featureid = 4114;"
        "UPDATE CAP_OPTIONS_INFO SET VocabIndex = 1041 WHERE Featureid = 4114 AND Optionid = 53;"
        "UPDATE CAP_OPTIONS_INFO SET VocabIndex = -1041 WHERE Featureid = 4114 AND Optionid = 20;"
        "UPDATE CAP_OPTIONS_INFO SET NonUSOptionState = 3, JapaneseOptionState = 5 "
        "WHERE Featureid = 4114 AND Optionid = 24");
    // Legal's state comes from a different column in each case: 1041 uses JapaneseOptionState,
    // 1031 uses NonUSOptionState, and 1033 neither of the changed ones. The A4 default of 1031 was
    // in the database before.
    const std::tuple<LANGID, OptionId, OptionState> kCases[] = {{1033, kLetter, OptionState::Available},
                                                                {1041, 11, OptionState::Unavailable},
                                                                {1031, kA4, OptionState::Constrained}};
    for (const auto& [language, paper, legal] : kCases) {
        // Must be in force before the load, which makes the choice by language.
        const auto pretend = standin::PretendUiLanguage(language);
        engine.Load();
        CHECK(engine.Current(Feature::PaperSize) == paper);
        CHECK(engine.Store().HasOption(Feature::PaperSize, 53) == (language == 1041));
        CHECK(engine.Store().HasOption(Feature::PaperSize, 20) == (language != 1041));
        OptionState state{};
        engine.Store().GetOptionState(Feature::PaperSize, kLegal, state);
        CHECK(state == legal);
    }
}

TEST_CASE("a damaged database fails every load until it is repaired") {
    SampleEngine engine;
    const auto file = engine.printer.DriverFile(L"capabilities.db");
    const Bytes sound = standin::ReadWholeFile(file);
    // Missing tables, renamed columns, a file of another kind, a file cut to an eighth, and no
    // file. Each starts from a sound database, because every round ends with the repair.
    const std::function<void()> kDamages[] = {
        [&] { engine.ChangeCapabilities("DROP TABLE CAP_FEATURES_INFO"); },
        [&] { engine.ChangeCapabilities("DROP TABLE CAP_OPTIONS_INFO"); },
        [&] { engine.ChangeCapabilities("DROP TABLE CAP_TREEVIEW_INFO"); },
        [&] { engine.ChangeCapabilities("ALTER TABLE CAP_FEATURES_INFO RENAME COLUMN LableId TO Label"); },
        [&] { engine.ChangeCapabilities("ALTER TABLE CAP_FEATURES_INFO RENAME COLUMN VocabMap TO Map"); },
        [&] { standin::WriteWholeFile(file, "This is no database, though it is a file."sv); },
        [&] { standin::WriteWholeFile(file, ByteView(sound).first(sound.size() / 8)); },
        [&] { std::filesystem::remove(file); }};
    for (const auto& damage : kDamages) {
        // Comes before the damage: the state of the last round is built already and would succeed
        // without opening the file.
        engine.Restart();
        damage();
        CHECK(engine.state->ConstructDriverState(engine.printer.Handle()) == kFailure);
        // The second failure shows that a failed build is not taken for a finished one. After the
        // repair the same state then builds.
        CHECK(engine.state->ConstructDriverState(engine.printer.Handle()) == kFailure);
        standin::WriteWholeFile(file, sound);
        CHECK(engine.state->ConstructDriverState(engine.printer.Handle()) == kSuccess);
    }
}

TEST_CASE("the layout gives a window its own widgets, and takes a name as a name") {
    const standin::InstalledPrinter printer;
    const auto file = printer.DriverFile(L"layout.db");
    // The doubled quote is SQL for a single one, so the container is named It's "odd". Only the
    // first window and its two widgets belong to container 90; the others must stay out of the
    // result.
    RunSql(file,
           "INSERT INTO UI_CONTAINERS_INFO VALUES ('It''s \"odd\"', 90, 3);"
           "INSERT INTO UI_WINDOWS_INFO VALUES (9000, 9001, 90, 0, 'A', 0), (9002, 9003, 91, 0, 'B', 0);"
           "INSERT INTO UI_WIDGETS_INFO (WindowID, RTLWindowID, ControlID, CtrlType, FeatureID, MinValue) VALUES"
           "(9000, 9001, 7, 21, 4166, -50), (9000, 9001, 8, 99, 1, 0), (9002, 9003, 7, 21, 4167, 0)");
    const auto layout = CreateDataSource(DataSourceKind::UiLayout);
    // A mark that must survive the calls that find nothing.
    DWORD value = 77;
    CHECK(layout->GetRtlWindowId(9000, &value) == kFailure);
    REQUIRE(layout->Open(file.c_str()) == kSuccess);
    // Read as SQL, this text would match every container. As a name it matches none, and the call
    // still succeeds without touching the value, as it does for the unknown window 900.
    CHECK(layout->GetFrameType(L"x' OR '1'='1", &value) == kSuccess);
    CHECK(layout->GetRtlWindowId(900, &value) == kSuccess);
    CHECK(value == 77);
    layout->GetFrameType(L"It's \"odd\"", &value);
    CHECK(value == FrameType_ModelessDialog);
    layout->GetRtlWindowId(9000, &value);
    CHECK(value == 9001);

    std::vector<LONG> seen;
    // The control type decides which class the node is cast to, so the trackbar must be told apart
    // first. The other nodes expected here are windows.
    const LayoutCallback note = [](ILayoutNode* node, void* user) {
        auto& list = *static_cast<std::vector<LONG>*>(user);
        if (node->GetCtrlType() == CtrlType_TrackBar)
            list.push_back(static_cast<CLayoutRangeRow*>(node)->Range.MinValue);
        else
            list.push_back(static_cast<CLayoutWindowNode*>(node)->WindowID);
        return kSuccess;
    };
    CHECK(layout->EnumerateContainerWindows(L"Nowhere", note, &seen) == kFailure);
    // With TRUE the window comes with its right-to-left id, 9001, and its widgets are then asked
    // for by that id.
    CHECK(layout->EnumerateWindows(90, TRUE, note, &seen) == kSuccess);
    CHECK(layout->EnumerateWidgets(90, 9001, note, &seen) == kSuccess);
    // The widget of type 99 never reaches the callback, nor does the failed call for "Nowhere";
    // either would have added an entry.
    CHECK(seen == std::vector<LONG>{9001, -50});
}

TEST_CASE("the OID list is read in the order of its file") {
    const ScratchFolder folder;
    CPmlOidSource source;
    std::vector<PmlOidEntry> entries;
    REQUIRE(source.Open((standin::BuiltDriverFolder() / L"oids.xml").c_str()) == kSuccess);
    REQUIRE(source.GetOidNodes(entries));
    REQUIRE(entries.size() >= 3);
    CHECK(entries[0].name == L"MODEL_NAME");
    CHECK(entries[2].value == L"1.3.6.1.2.1.25.2.2.0");

    standin::WriteWholeFile(folder / L"other.xml", "<other/>"sv);
    // Well-formed XML with another root is a plain failure, while a file that cannot be loaded has
    // a status of its own.
    CHECK(source.Open((folder / L"other.xml").c_str()) == kFailure);
    CHECK(source.Open((folder / L"missing.xml").c_str()) == kOidFileNotLoaded);
    // The failed calls have also dropped the list that the first Open had loaded.
    CHECK_FALSE(source.GetOidNodes(entries));
}

TEST_CASE("every OID list of the file counts, and an entry needs its name or its value") {
    using Pairs = std::vector<std::pair<std::wstring, std::wstring>>;
    const ScratchFolder folder;
    // Wraps the lists in the elements that the source looks for, and opens the file with a new
    // source each time.
    const auto read = [&](std::string_view lists) {
        const std::string xml = "<component><software><orvo>" + std::string(lists) + "</orvo></software></component>";
        standin::WriteWholeFile(folder / L"oids.xml", xml);
        CPmlOidSource source;
        Pairs pairs;
        std::vector<PmlOidEntry> entries;
        REQUIRE(source.Open((folder / L"oids.xml").c_str()) == kSuccess);
        REQUIRE(source.GetOidNodes(entries));
        for (const PmlOidEntry& entry : entries)
            pairs.emplace_back(entry.name, entry.value);
        return pairs;
    };
    CHECK(read("<PmlOIDs/>").empty());
    // Four entries in two lists give three pairs in file order. A missing name or value becomes an
    // empty text, and the entry that has neither is left out.
    CHECK(read("<PmlOIDs><pmldata><pmlname>A</pmlname><oidvalue>1.1</oidvalue></pmldata></PmlOIDs>"
               "<PmlOIDs><pmldata><oidvalue>1.2</oidvalue></pmldata><pmldata><unknown/></pmldata>"
               "<pmldata><pmlname>C</pmlname></pmldata></PmlOIDs>") ==
          Pairs{{L"A", L"1.1"}, {L"", L"1.2"}, {L"C", L""}});
}
