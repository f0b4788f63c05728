/*
 * Asks for the help file under one pretended language after another and compares its content. The
 * steps build on each other, since a file extracted or planted by one is what the next one finds.
 */
#include "tests/support/test.h"
#include "uiplugin/shell/help_file.h"

using namespace standin;

TEST_CASE("help is found by language and extracted again when it is stale") {
    const InstalledPrinter printer;
    const auto help = [&](LANGID language) {
        const auto user = PretendUiLanguage(language);
        const wchar_t* path = nullptr;
        const Bytes content = CHelpFile::Instance().GetPath(printer.Name(), path) ? ReadWholeFile(path) : Bytes();
        return std::string(content.begin(), content.end());
    };
    CHECK(help(2055) == "Korvane Orvo Hilfe\n");
    CHECK(GetFileAttributesW((TemporaryFolder() + L"QKFEN01.CHM").c_str()) == INVALID_FILE_ATTRIBUTES);
    CHECK(help(1036) == "");
    WriteWholeFile(TemporaryFolder() + L"QKFEN01.CHM", "of another driver version");
    CHECK(help(1033) == "Korvane Orvo help\n");
    {
        // Any deletion now throws, so the call passes only if it leaves the current file in place.
        const auto noWrites = STANDIN_OVERRIDE(DeleteFileW, [](auto...) -> BOOL { throw std::logic_error("current"); });
        CHECK(help(1033) == "Korvane Orvo help\n");
    }
    // Without the cabinet, not even the copy extracted before is offered.
    DeleteFileW(printer.DriverFile(L"qkfhl01.cab").c_str());
    CHECK(help(1033) == "");

    for (const auto& [language, code] : {std::pair{0x0404, L"HT"s}, {0x0804, L"HC"}, {0x7C04, L"HT"}, {0x041A, L""}}) {
        const auto user = PretendUiLanguage(language);
        CHECK(CHelpFile::GetLanguageCode() == code);
    }
}
