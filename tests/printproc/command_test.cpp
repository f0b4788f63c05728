// ./run print, from the sample printer's features to the files.

#include "tests/printproc/print_command.h"
#include "tests/printproc/printing.h"

TEST_CASE_FIXTURE(PrintCommand, "the print command makes a booklet of the built-in document") {
    CHECK(Run(L"--pages 4 --set 4130=2 --set 4125=3") == "4 1\n2 3\n");
    CHECK(exists(out / L"side-002.png"));
}

TEST_CASE_FIXTURE(PrintCommand, "the print command takes metafiles and leaves nothing for a damaged one") {
    const Path page = folder / L"page.emf";
    const HDC dc = CreateEnhMetaFileW(nullptr, page.c_str(), nullptr, nullptr);
    Ellipse(dc, 0, 0, 300, 200);
    DeleteEnhMetaFile(CloseEnhMetaFile(dc));
    const Bytes whole = ReadWholeFile(page);
    WriteWholeFile(folder / L"cut.emf", ByteView(whole).first(whole.size() - 8));

    const std::wstring good = L'"' + page.native() + L"\" ";
    CHECK(Run(good + L'"' + (folder / L"cut.emf").native() + L'"') == "failed");
    CHECK_FALSE(exists(out));
    CHECK(Run(good + good + good + L"--set 4128=2") == "1 2\n3 _\n");
}

TEST_CASE_FIXTURE(PrintCommand, "the print command answers the preview and the turn-over, and keeps their pictures") {
    CHECK(Run(L"--pages 1 --set 4124=2") == "failed");
    CHECK(Run(L"--pages 2 --set 4124=2 --set 4125=2 --answer print") == "2\n1\n");
    CHECK((exists(out / L"preview.png") && exists(out / L"turn-over.png")));
}
