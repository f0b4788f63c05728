// The notices and the toolbox button, through the real sheets.

#include "common/process.h"
#include "standin/sample/printer_sheets.h"
#include "standin/user/user.h"
#include "tests/handlers/environment_fixture.h"

using namespace standin;

namespace {

constexpr int kToolboxButton = 1036;

void WorkPreferences(const SamplePrinter& printer, const std::function<void(Window)>& script) {
    WhileOpen([&] { ShowPreferences(printer, printer.DefaultDevmode()); }, script);
}

}  // namespace

TEST_CASE("a notice shows until its box is ticked, also in later sheets") {
    constexpr int kMediaType = 1005;
    constexpr int kPhotoBox = 1394, kPhotoOk = 1395, kMarginsBox = 1380, kMarginsOk = 1287;
    const SamplePrinter printer;
    REQUIRE(!FindOrCreateUserGuid(printer.Handle()).empty());
    const auto choosePhotoPaper = [](Window sheet) {
        const Window list = sheet.GoTo(L"Features")[kMediaType];
        list.Choose(L"Plain paper");
        list.Choose(L"Photo paper");
    };
    const auto minimizeMargins = [](Window sheet) {
        sheet.GoTo(L"Document Options").Option(L"Minimize margins").Choose(L"On");
    };
    WorkPreferences(printer, [&](Window sheet) {
        WhileOpen([&] { minimizeMargins(sheet); },
                  [&](Window notice) {
                      notice[kMarginsBox].Click();
                      notice[kMarginsOk].Click();
                  });
        for (const bool tick : {false, true}) {
            WhileOpen([&] { choosePhotoPaper(sheet); },
                      [&](Window notice) {
                          if (tick)
                              notice[kPhotoBox].Click();
                          notice[kPhotoOk].Click();
                      });
        }
    });
    CHECK(StoredFlag(printer.Handle(), kHidePhotoPaperNotice) == Bytes{'2'});
    CHECK(StoredFlag(printer.Handle(), Feature::HideMarginsNotice) == Bytes{'2'});

    // A notice that nobody waits for would fail the script.
    WorkPreferences(printer, [&](Window sheet) {
        minimizeMargins(sheet);
        choosePhotoPaper(sheet);
    });
}

TEST_CASE("the toolbox button starts the registered program with the printer's name") {
    const SamplePrinter printer;
    const ScratchFolder folder;
    std::filesystem::copy_file(ProgramFolder() / L"recorder.exe", folder / L"tool box.exe");
    const ToolboxRegistration registration(printer.Handle(), folder / L"tool box", KEY_WOW64_32KEY);
    const auto watch = WatchPrograms(
        [&](const wchar_t* application) { CHECK((application && folder / L"tool box.exe" == application)); });
    WorkPreferences(printer, [](Window sheet) { sheet.GoTo(L"Features")[kToolboxButton].Click(); });

    const Bytes log = ReadWholeFile(folder / L"tool box.log");
    CHECK(std::string(log.begin(), log.end()) ==
          '"' + (folder / L"tool box.exe").string() + "\" \"Korvane Orvo 400\" \n");
    CHECK(QuoteArgument(LR"(\\host\a\" /x b\)") == LR"("\\host\a\\\" /x b\\")");
}
