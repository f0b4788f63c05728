// ./run print, from the sample printer's features to the files.

#include "tests/printproc/print_command.h"
#include "tests/printproc/printing.h"

TEST_CASE_FIXTURE(PrintCommand, "the print command makes a booklet of the built-in document") {
    // Each line that Run returns is one side, with the numbers of the pages on it. Folded, a sheet
    // with 4 and 1 on the front and 2 and 3 on the back reads from 1 to 4.
    CHECK(Run(L"--pages 4 --set 4130=2 --set 4125=3") == "4 1\n2 3\n");
    CHECK(exists(out / L"side-002.png"));
}

TEST_CASE_FIXTURE(PrintCommand,
                  "the print command makes the copies that the settings or --copies ask for, in their order") {
    // 4236=1 repeats each side before the next one, and without it the whole set is repeated. In
    // the last run eight pages at four a side make two sides, and these are doubled, not the pages
    // on them.
    CHECK(Run(L"--pages 3 --copies 2 --set 4236=1") == "1\n1\n2\n2\n3\n3\n");
    CHECK(Run(L"--pages 2 --set 4235=3") == "1\n2\n1\n2\n1\n2\n");
    CHECK(Run(L"--pages 8 --copies 2 --set 4236=1 --set 4128=3") == "1 2 3 4\n1 2 3 4\n5 6 7 8\n5 6 7 8\n");
}

TEST_CASE_FIXTURE(PrintCommand, "the print command takes metafiles and leaves nothing for a damaged one") {
    const Path page = folder / L"page.emf";
    const HDC dc = CreateEnhMetaFileW(nullptr, page.c_str(), nullptr, nullptr);
    Ellipse(dc, 0, 0, 300, 200);
    // DeleteEnhMetaFile frees the handle and leaves the file on the disk, where it is read next.
    DeleteEnhMetaFile(CloseEnhMetaFile(dc));
    const Bytes whole = ReadWholeFile(page);
    // The end record is the last thing in an enhanced metafile, so losing 8 bytes breaks that
    // record and makes the file shorter than its header says.
    WriteWholeFile(folder / L"cut.emf", ByteView(whole).first(whole.size() - 8));

    const std::wstring good = L'"' + page.native() + L"\" ";
    // The good page comes first, yet the damaged one after it must leave not even the output
    // folder behind.
    CHECK(Run(good + L'"' + (folder / L"cut.emf").native() + L'"') == "failed");
    CHECK_FALSE(exists(out));
    CHECK(Run(good + good + good + L"--set 4128=2") == "1 2\n3 _\n");
}

TEST_CASE_FIXTURE(PrintCommand, "the print command answers the preview and the turn-over, and keeps their pictures") {
    // Without a display nobody could answer the preview: refused before the job starts.
    CHECK(Refusal(L"print --pages 1 --set 4124=2 --out \"" + out.native() + L'"') ==
          "run: there is no display to show the preview on: give --answer print or --answer cancel\n");
    CHECK_FALSE(exists(out));
    // The answer on the command line replaces the user's, which gets the job past the refusal
    // above. Side 2 comes out before side 1.
    CHECK(Run(L"--pages 2 --set 4124=2 --set 4125=2 --answer print") == "2\n1\n");
    CHECK((exists(out / L"preview.png") && exists(out / L"turn-over.png")));
}

TEST_CASE_FIXTURE(PrintCommand,
                  "a setting that the printer does not offer is refused in one line that says what it does") {
    // Each row is a command line and the exact line that must answer it. 1000 and 0 lie just
    // outside 1 to 999, and 2x shows that a number with anything after it is refused, not read as
    // 2.
    constexpr struct {
        const wchar_t* arguments;
        const char* line;
    } kWrong[] = {
        {L"print --copies 1000", "run: --copies takes a number from 1 to 999, not '1000'\n"},
        {L"print --copies 0", "run: --copies takes a number from 1 to 999, not '0'\n"},
        {L"print --pages 2x", "run: --pages takes a number from 1 to 9999, not '2x'\n"},
        {L"print --answer maybe", "run: --answer takes print or cancel, not 'maybe'\n"},
        {L"print --set ScalePercent=1000", "run: ScalePercent takes a number from 25 to 400, not '1000'\n"},
        {L"print --set PrintPreview=9", "run: PrintPreview has no option '9'; its options are Off, On\n"},
        {L"options --set NoSuchFeature=1", "run: the printer has no feature 'NoSuchFeature'; see ./run options\n"},
        {L"ticket --model nosuch", "run: there is no model 'nosuch'; the models are roll\n"},
        {L"capabilities --set", "run: --set needs a value\n"},
    };
    for (const auto& [arguments, line] : kWrong) {
        CAPTURE(Narrow(arguments));
        CHECK(Refusal(arguments) == line);
    }
}

TEST_CASE_FIXTURE(
    PrintCommand,
    "a wrong option, or a file or folder that cannot be used, is refused in one line that names it as given") {
    const std::wstring text = (folder / L"page.txt").native();
    WriteWholeFile(text, "text");
    // No folder can be made below a plain file, which gives an output path that fails without any
    // change of access rights.
    const std::wstring blocked = text + L"\\out";
    // Files that another program holds open without sharing.
    const Path locked = folder / L"locked.emf";
    const Path side = out / L"side-002.png";
    // side-002.png lies in this folder, which must be there before the file can be created and
    // held.
    create_directories(out);
    const auto hold = [](const Path& file) {
        return UniqueHandle(CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    };
    // Share mode 0 makes other opens for reading or writing fail while these handles live, which
    // is to the end of the case. If a hold failed unnoticed, the rows for a locked input and a
    // blocked side would test nothing, hence the REQUIRE.
    const UniqueHandle lockedHeld = hold(locked), sideHeld = hold(side);
    REQUIRE((lockedHeld && sideHeld));
    const std::pair<std::wstring, std::string> kWrong[] = {
        {L"options --bogus",
         "run: options does not take '--bogus': it takes --model, --ticket, --set and FEATURE...\n"},
        {L"options Duplx", "run: the printer has no feature 'Duplx'; see ./run options\n"},
        {L"print -x",
         "run: print does not take '-x': it takes --model, --ticket, --set, --answer, --pages, --copies, --out and "
         "files\n"},
        {L"print /nonexistent.emf", "run: there is no file /nonexistent.emf\n"},
        {L"print \"" + out.native() + L'"', "run: " + Narrow(out.native()) + " is a folder, not a file\n"},
        {L"print \"" + out.native() + L"\\x.txt\"",
         "run: " + Narrow(out.native()) + "\\x.txt is a folder, not a file\n"},
        {L"print \"\"", "run: '' names no file\n"},
        {L"print --out \"\"", "run: --out needs a value, not ''\n"},
        {L"print --ticket \"\"", "run: --ticket needs a value, not ''\n"},
        {L"print --ticket /nonexistent", "run: there is no file /nonexistent\n"},
        {L"print --ticket \"" + text + L'"', "run: " + Narrow(text) + " is not a print ticket\n"},
        {L"print --pages 1 --out \"" + blocked + L'"', "run: the folder " + Narrow(blocked) + " cannot be made\n"},
        {L"prefs --shots \"" + blocked + L'"', "run: the folder " + Narrow(blocked) + " cannot be made\n"},
        {L"prefs --lang xx", "run: --lang takes the name of a language, such as de_DE or he_IL, not 'xx'\n"},
        {L"prefs --lang fr_FR --shots \"" + out.native() + L'"',
         "run: the sample printer has no texts in fr_FR; it has de_DE, en_US, he_IL\n"},
        // Refused before the thousands of sides are drawn.
        {L"print --pages 9999 --out \"" + blocked + L'"', "run: the folder " + Narrow(blocked) + " cannot be made\n"},
        {L"print \"" + locked.native() + L'"', "run: " + Narrow(locked.native()) + " cannot be read\n"},
        {L"print --pages 2 --out \"" + out.native() + L'"',
         "run: the output cannot be written into " + Narrow(out.native()) + "\n"},
    };
    // A folder with a text file's name: it must be refused for what it is, whatever its ending.
    create_directories(out / L"x.txt");
    for (const auto& [arguments, line] : kWrong) {
        CAPTURE(Narrow(arguments));
        CHECK(Refusal(arguments) == line);
    }
    // The side before the one that could not be written is taken away again.
    CHECK_FALSE(exists(out / L"side-001.png"));
}

TEST_CASE_FIXTURE(PrintCommand,
                  "a text file prints as written in each encoding that Notepad reads, and what is no text is refused") {
    // The letters outside ASCII tell the encodings apart: U+00FC is FC in code page 1252, C3 BC in
    // UTF-8, FC 00 in little-endian and 00 FC in big-endian UTF-16.
    const std::wstring text = L"Gr\u00FC\u00DFe aus K\u00F6ln\r\n";
    const auto withMark = [](std::initializer_list<BYTE> mark, const Bytes& body) {
        Bytes file(mark);
        AppendBytes(file, body);
        return file;
    };
    Bytes littleEndian, bigEndian;
    for (const wchar_t letter : text) {
        littleEndian.insert(littleEndian.end(), {BYTE(letter & 0xFF), BYTE(letter >> 8)});
        bigEndian.insert(bigEndian.end(), {BYTE(letter >> 8), BYTE(letter & 0xFF)});
    }
    const std::string utf8 = Narrow(text, CP_UTF8), ansi = Narrow(text, 1252);
    const Bytes inUtf8(utf8.begin(), utf8.end()), inAnsi(ansi.begin(), ansi.end());
    const std::pair<const char*, Bytes> kFiles[] = {
        {"ANSI", inAnsi},
        {"UTF-16 little-endian", withMark({0xFF, 0xFE}, littleEndian)},
        {"UTF-16 big-endian", withMark({0xFE, 0xFF}, bigEndian)},
        {"UTF-8 with a mark", withMark({0xEF, 0xBB, 0xBF}, inUtf8)},
        {"UTF-8", inUtf8},
        {"UTF-16 little-endian without a mark", littleEndian},
        {"UTF-16 big-endian without a mark", bigEndian},
    };
    const Path file = folder / L"text.txt";
    // The content goes under the same name each time, so that only the content can make two
    // pictures differ.
    const auto side = [&](const Bytes& content) {
        WriteWholeFile(file, content);
        REQUIRE(Run(L'"' + file.native() + L'"') == "1\n");
        return ReadWholeFile(out / L"side-001.png");
    };
    const Bytes asWritten = side(inAnsi);
    const std::string unknown = "Gr??e aus K?ln\r\n";
    // With ? in place of three letters the picture must change. Otherwise the equalities below
    // would also hold if those letters never reached the paper.
    CHECK(side(Bytes(unknown.begin(), unknown.end())) != asWritten);
    // The files without a mark carry nothing that names their encoding, so it has to be worked out
    // from their bytes.
    for (const auto& [encoding, content] : kFiles) {
        CAPTURE(encoding);
        CHECK(side(content) == asWritten);
    }
    // Control characters, as in a program's bytes, and UTF-16 that pairs no surrogates are no text.
    const Bytes kNoText[] = {
        {'M', 'Z', 0x90, 0x00, 0x03, 0x00, 0x00, 0x00, 0x04, 0x00},
        {'a', 'b', 0x07, 'c', '\r', '\n'},
        {0x00, 0xD8, 'a', 0x00, 0x00, 0x00},
        {0xFF, 0xFE, 'a', 0x00, 0x00, 0xDC},
    };
    // The third holds D800, a high surrogate followed by a plain letter, and the fourth DC00, a
    // low one with no high one before it.
    for (const Bytes& content : kNoText) {
        WriteWholeFile(file, content);
        CHECK(Refusal(L"print \"" + file.native() + L'"') ==
              "run: cannot print " + Narrow(file.native()) + ": it is no text\n");
    }
    // What the code page lacks cannot go in a text job.
    WriteWholeFile(file, withMark({0xFF, 0xFE}, {0xE9, 0x05, 0xDC, 0x05}));
    // The bytes after the mark are U+05E9 and U+05DC, two Hebrew letters. They are valid UTF-16,
    // so the file counts as text and is refused only because code page 1252 has no place for them.
    CHECK(Refusal(L"print \"" + file.native() + L'"') ==
          "run: " + Narrow(file.native()) +
              " holds characters that the ANSI code page, 1252, lacks: a text job "
              "carries no others\n");
}
