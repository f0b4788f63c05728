// RAW and TEXT jobs.

#include "printproc/stream/text_formatter.h"
#include "tests/printproc/printing.h"

namespace {

// Building the string from a range of iterators keeps zero bytes, which the escape sequences in
// the tests below contain.
std::string Written(const Spooled& spooled) {
    return {spooled->written.begin(), spooled->written.end()};
}

// "line,column:text" for each run, and "|" for each new page, on pages of 10 by 3 characters.
std::string Formatted(std::string_view text, TextLayout layout = {10, 3, 4, 1252}) {
    std::string runs;
    TextFormatter formatter(layout, [&](const TextRun& run) {
        // Runs without text are left out, so blank lines show up only as a jump in the next line
        // number.
        if (!run.text.empty())
            runs += (run.startsPage ? "|" : "") + std::to_string(run.line) + ',' + std::to_string(run.column) + ':' +
                    std::string(run.text) + ';';
        return true;
    });
    // Feeding one byte at a time puts a cut inside each CR LF pair and each double-byte character,
    // so the formatter must carry its state from call to call.
    for (const char& byte : text)
        formatter.Feed(BytesOf(byte));
    formatter.Finish();
    return runs;
}

}  // namespace

TEST_CASE_FIXTURE(Printing, "RAW data are copied and get a form feed where their datatype asks for one") {
    const struct {
        std::string data;
        // Whether a form feed is expected at the end, first for the datatype that appends one,
        // then for the automatic one. Text that ends in ESC E gets none from either. After ESC K 2
        // 0 the two form feeds do not count as the end of a page, so the automatic datatype still
        // adds its own.
        bool appended;
        bool automatic;
    } kEndings[] = {
        {"text", true, true},        {"text\f\r\n", true, false},        {"text\033E", false, false},
        {"text\033o", false, false}, {"\033K\x02\x00\f\f"s, true, true}, {"\f\033[g\x01\x00x"s, true, false},
        {"\f\033Xab", true, false},  {"\f\033Dab\0"s, true, false},      {"\f\033[?x", true, true},
        {"\033J\f", true, true},
    };
    for (const auto& [data, appended, automatic] : kEndings) {
        CHECK(Written(StreamJob(L"RAW [FF appended]", data).Print(printer)) == data + (appended ? "\f" : ""));
        CHECK(Written(StreamJob(L"RAW [FF auto]", data).Print(printer)) == data + (automatic ? "\f" : ""));
    }
    // The data are longer than 65536 bytes and end in a different letter, so a lost tail or a
    // wrongly joined second copy shows in the comparison.
    const std::string large = std::string(70000, 'a') + 'z';
    CHECK(Written(StreamJob(L"RAW", large, L"COPIES=2;").Print(printer)) == large + large);
    CHECK_FALSE(StreamJob(L"RAW", "a", L"COPIES=0;").Spool(printer)->Print());
    // On a printer with the direct attribute the same COPIES=2 yields the data once.
    const InstalledPrinter direct({.name = L"Direct", .attributes = PRINTER_ATTRIBUTE_DIRECT});
    CHECK(Written(StreamJob(L"RAW", "a", L"COPIES=2;").Print(direct)) == "a");
}

TEST_CASE_FIXTURE(Printing, "a job prints one copy when the spooler cannot tell whether it can be read again") {
    // What came out: the bytes of a RAW job, the sides of the others.
    const auto output = [&](const Job& job, const std::function<Override()>& faultAtOpen) {
        const Spooled spooled = job.Spool(printer);
        // The fault lives as long as this if statement. It is in force while the job opens and
        // gone before Print, so what is printed reflects what was decided at opening.
        if (const Override fault = faultAtOpen ? faultAtOpen() : nullptr; !spooled->Open())
            return "not opened"s;
        REQUIRE(spooled->Print());
        std::string printed = Written(spooled);
        for (const std::string& side : LinesOf(spooled->render.sides))
            printed += '|' + side;
        return printed;
    };
    const std::function<Override()> kFaults[] = {
        [] {
            // Only the query at level 2 fails; other levels reach the real function, so the
            // printer otherwise answers as usual.
            return STANDIN_OVERRIDE_IN(
                "spoolss.dll", GetPrinterW, [](auto next, HANDLE printer, DWORD level, auto... rest) {
                    return level == 2 ? FailWith(RPC_S_SERVER_UNAVAILABLE) : next(printer, level, rest...);
                });
        },
        [] {
            return STANDIN_OVERRIDE_IN("spoolss.dll", OpenPrinterW,
                                       [](auto...) { return FailWith(RPC_S_SERVER_UNAVAILABLE); });
        },
    };
    const auto withCopies = [](Job job) {
        return job.Edit([](PrintJob& edited) { edited.parameters = L"COPIES=3;"; });
    };
    const std::pair<Job, bool> kJobs[] = {
        {StreamJob(L"RAW", "data"), true}, {StreamJob(L"TEXT", "a\fb"), false}, {Job(2), false}};
    for (const auto& [job, isRaw] : kJobs) {
        const std::string once = output(job, nullptr);
        // This shows that copies do come out without a fault, or the comparisons below would prove
        // nothing. For the RAW job three copies make 12 bytes, more than twice 4.
        REQUIRE(output(withCopies(job), nullptr).size() > once.size() * 2);
        CHECK(output(withCopies(job), kFaults[0]) == once);
        // A RAW job writes to the printer itself, and cannot open without it.
        CHECK(output(withCopies(job), kFaults[1]) == (isRaw ? "not opened" : once));
    }
}

TEST_CASE_FIXTURE(Printing, "a RAW job fails when bytes are lost and writes nothing after a cancel") {
    const Job job = StreamJob(L"RAW [FF appended]", "data", L"COPIES=3;");
    // The override is made after spooling, because one of them needs the job in order to cancel
    // it, and it stays until the result is built. The job must be left tidy whether or not it
    // printed.
    const auto printWith = [&](auto makeOverride) {
        const Spooled spooled = job.Spool(printer);
        const Override fault = makeOverride(*spooled);
        const bool printed = spooled->Print();
        CHECK(spooled->IsTidy());
        return (printed ? "printed " : "failed ") + Written(spooled);
    };
    CHECK(printWith([](auto&) {
              return STANDIN_OVERRIDE_IN("spoolss.dll", ReadPrinter,
                                         [](auto...) { return FailWith(ERROR_READ_FAULT); });
          }) == "failed ");
    // Two of the four bytes are written and reported. The job must take the short count as a
    // failure and stop at "da", without going on to the other copies.
    CHECK(printWith([](auto&) {
              return STANDIN_OVERRIDE_IN(
                  "spoolss.dll", WritePrinter,
                  [](auto next, HANDLE to, void* data, DWORD, DWORD* count) { return next(to, data, 2, count); });
          }) == "failed da");
    // The cancel arrives during the first write, which still goes through. Neither the form feed
    // nor the other two copies follow, and Print reports success all the same.
    CHECK(printWith([](SpooledJob& spooled) {
              return STANDIN_OVERRIDE_IN("spoolss.dll", WritePrinter, [&](auto next, auto... arguments) {
                  return spooled.Control(JOB_CONTROL_CANCEL) && next(arguments...);
              });
          }) == "printed data");
}

TEST_CASE("text is broken into lines and pages wherever it was cut") {
    CHECK(Formatted("a\tb\r\nc\nd") == "0,0:a   b;1,0:c;2,0:d;");
    // Tab stops count from the start of the unbroken line. The first tab goes from column 9 to 12:
    // one space fills the row of ten and two move to the next. The second goes from 13 to 16,
    // which gives three spaces before y.
    CHECK(Formatted("123456789\tx\ty") == "0,0:123456789 ;1,0:  x   y;");
    // A row that is exactly full wraps only when another character follows, so the line feed here
    // does not leave an empty line.
    CHECK(Formatted("1234567890\nb") == "0,0:1234567890;1,0:b;");
    CHECK(Formatted("a\fb\n\n\n\nc\f") == "0,0:a;|0,0:b;|1,0:c;");
    // With both flags off a line feed keeps the column and a carriage return keeps the line: c
    // lands below and after ab, and d goes back to column 0 of the same line.
    CHECK(Formatted("ab\nc\rd", {10, 3, 4, 1252, false, false}) == "0,0:ab;1,2:c;1,0:d;");
    // In code page 932 the last two bytes are one character two columns wide. One column is left,
    // so the whole character moves to the next line.
    CHECK(Formatted("123456789\x82\xA0", {10, 3, 4, 932}) == "0,0:123456789;1,0:\x82\xA0;");
}

TEST_CASE_FIXTURE(Printing, "a TEXT job draws each copy on pages of its own") {
    // The form feed at the end opens no third page, so each copy has two sides and sides[2] is the
    // first page of the second copy.
    const Spooled spooled = StreamJob(L"TEXT", "a\tb\r\nc\fd\f", L"COPIES=2;TABS=4;").Print(printer);
    const auto& sides = spooled->render.sides;
    REQUIRE(LinesOf(sides) == Lines{"1", "2", "1", "2"});
    CHECK(sides[2].texts.at(0).text == L"a   b");
    CHECK(sides[2].texts.at(1).at.y == 100);
    CHECK(sides[3].texts.at(0).at.y == 0);
    // An empty text still gives one blank side, whereas zero copies give none.
    CHECK(Sides(StreamJob(L"TEXT", "")) == Lines{"1"});
    CHECK(Sides(StreamJob(L"TEXT", "a", L"COPIES=0;")).empty());

    DWORD on = 1;
    SetPrinterDataW(printer.Handle(), L"Winprint_TextNoCRTranslation"s.data(), REG_DWORD, reinterpret_cast<BYTE*>(&on),
                    sizeof on);
    // With this value set, a lone carriage return goes back to the start of the line without
    // moving down, so the second text has the same height as the first.
    CHECK(StreamJob(L"TEXT", "a\r_").Print(printer)->render.sides.at(0).texts.at(1).at.y == 0);
}

TEST_CASE_FIXTURE(Printing, "a TEXT job that fails or is cancelled is aborted") {
    for (const bool cancels : {false, true}) {
        const Spooled spooled = StreamJob(L"TEXT", "a\nb\nc").Spool(printer);
        // When cancelling, the call returns what Control reports, so the drawing itself seems to
        // succeed; otherwise it returns failure. Print tells the two apart, yet both must abort
        // the document and leave no sides.
        const auto interrupt =
            STANDIN_OVERRIDE(TextOutA, [&](auto...) { return cancels && spooled->Control(JOB_CONTROL_CANCEL); });
        CHECK(spooled->Print() == cancels);
        CHECK((spooled->wasAborted && spooled->IsTidy() && spooled->render.sides.empty()));
    }
    const Spooled unended = StreamJob(L"TEXT", "a").Spool(printer);
    // The document is really ended before zero is returned, so the failure lies in the reported
    // result alone.
    const auto failing = STANDIN_OVERRIDE(EndDoc, [](auto next, HDC dc) { return next(dc), 0; });
    CHECK_FALSE(unended->Print());
}
