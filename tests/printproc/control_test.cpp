// The exports, and jobs that fail, pause or are cancelled.

#include "common/driver_ini.h"
#include "printproc/parameters.h"
#include "tests/printproc/printing.h"

namespace {

// The BOOL from Print becomes the thread's exit code, which PauseThen reads back. The job is
// borrowed, so it must outlive the thread.
DWORD WINAPI PrintOnThread(void* spooled) {
    return static_cast<SpooledJob*>(spooled)->Print();
}

// Pauses the job after its first side. Once it waits, gives it the command from this thread.
void PauseThen(SpooledJob& spooled, DWORD command) {
    // Opened before the thread exists, so both threads start from a job that is already open.
    REQUIRE(spooled.Open());
    spooled.render.onSide = [&](const PrintedSide&) {
        // The new side is already in the list when onSide runs, so a size of 1 means the first
        // side. Pausing just once lets a resumed job finish: a second pause would find nobody to
        // resume it, and the endless wait below would hang.
        if (spooled.render.sides.size() == 1)
            spooled.Control(JOB_CONTROL_PAUSE);
    };
    // Manual reset, so it stays set however often the job's thread waits, and is not lost if that
    // thread gets there before this one looks.
    const UniqueHandle isWaiting(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    const DWORD testThread = GetCurrentThreadId();
    const auto watch = STANDIN_OVERRIDE(WaitForSingleObject, [&](auto next, HANDLE object, DWORD time) {
        // Set just before the real wait begins, so the command may arrive a moment before the
        // thread blocks. Waits of the test thread itself do not count.
        if (GetCurrentThreadId() != testThread)
            SetEvent(isWaiting.get());
        return next(object, time);
    });
    const UniqueHandle thread(CreateThread(nullptr, 0, PrintOnThread, &spooled, 0, nullptr));
    // The thread handle is the way out if the job ends without waiting: the result is then
    // WAIT_OBJECT_0 + 1, and the check fails instead of hanging. With both signalled the lower
    // index wins, so the event comes first.
    const HANDLE either[] = {isWaiting.get(), thread.get()};
    // CHECK and not REQUIRE: leaving here would destroy the event and the override while the
    // thread may still use them.
    CHECK(WaitForMultipleObjects(2, either, FALSE, INFINITE) == WAIT_OBJECT_0);
    // The pause takes hold between sheets, so the back of the first sheet may still come out.
    CHECK(spooled.render.sides.size() <= 2);
    CHECK(spooled.Control(command));
    // Without this wait GetExitCodeThread could answer STILL_ACTIVE, 259, which is not zero and
    // would pass for success.
    WaitForSingleObject(thread.get(), INFINITE);
    DWORD succeeded = FALSE;
    // Holds for both commands: a cancelled job also counts as a success. The extra parentheses
    // hand the && to the macro as one expression.
    CHECK((GetExitCodeThread(thread.get(), &succeeded) && succeeded));
    CHECK(spooled.IsTidy());
}

// Eight pages give each job at least two sheets and four sides: 8 sides at one page to a side, 4
// at two to a side or as a booklet. So there is always a sheet left to wait for after the first,
// and always a third page to play.
std::vector<Job> JobsOfEveryRun() {
    return {Job(8),          Job(8).Reverse(), Job(8).Nup(2).Reverse(),  Job(8).Nup(2, 1),
            Job(8).Manual(), Job(8).Booklet(), Job(8).Booklet().Manual()};
}

}  // namespace

TEST_CASE_FIXTURE(Printing, "the processor lists its datatypes and what it can do with each") {
    DWORD needed = 0;
    DWORD count = 1;
    // Without a buffer the call fails, yet it leaves in `needed` the size that the buffer is then
    // made with.
    CHECK_FALSE(processor.EnumPrintProcessorDatatypesW(nullptr, nullptr, 1, nullptr, 0, &needed, &count));
    Bytes buffer(needed);
    // One byte short is the nearest size that must still be refused. The call gets `needed` to
    // write again, and the next call relies on finding the full size there.
    CHECK_FALSE(
        processor.EnumPrintProcessorDatatypesW(nullptr, nullptr, 1, buffer.data(), needed - 1, &needed, &count));
    CHECK(GetLastError() == ERROR_INSUFFICIENT_BUFFER);
    REQUIRE(processor.EnumPrintProcessorDatatypesW(nullptr, nullptr, 1, buffer.data(), needed, &needed, &count));
    std::wstring names;
    for (const DATATYPES_INFO_1W& datatype : std::span(reinterpret_cast<DATATYPES_INFO_1W*>(buffer.data()), count))
        names += datatype.pName + L"|"s;
    // Compares the order as well as the names; a wrong count shows as a missing or extra name.
    CHECK(names == L"RAW|RAW [FF appended]|RAW [FF auto]|NT EMF 1.003|NT EMF 1.006|NT EMF 1.007|NT EMF 1.008|TEXT|");

    // Answers the four fields, or the error alone: one element never equals a list of four, so a
    // failure cannot pass for a result. The name is taken by value because the call wants a
    // writable string.
    const auto capabilities = [&](std::wstring datatype, DWORD attributes, DWORD size = 16) {
        Numbers fields(4);
        const LONG error = processor.GetPrintProcessorCapabilities(
            datatype.data(), attributes, reinterpret_cast<BYTE*>(fields.data()), size, &needed);
        return error ? Numbers{error} : fields;
    };
    CHECK(capabilities(L"nt emf 1.008", PRINTER_ATTRIBUTE_LOCAL) == Numbers{1, 0x812B, 3, -1});
    CHECK(capabilities(L"NT EMF 1.006", PRINTER_ATTRIBUTE_LOCAL | PRINTER_ATTRIBUTE_NETWORK) == Numbers{1, 1, 0, 1});
    CHECK(capabilities(L"TEXT", PRINTER_ATTRIBUTE_DIRECT) == Numbers{1, 1, 0, -1});
    // Listed among the datatypes above, yet refused here, as OpenPrintProcessor refuses it too.
    CHECK(capabilities(L"NT EMF 1.003", 0) == Numbers{ERROR_INVALID_DATATYPE});
    // The four fields take 16 bytes, so 15 is one too few.
    CHECK(capabilities(L"RAW", 0, 15) == Numbers{ERROR_MORE_DATA});
}

TEST_CASE_FIXTURE(Printing, "only printable datatypes open and only live handles are used") {
    // The strings and the structure die when the lambda returns, so an opened handle cannot rely
    // on the caller's memory.
    const auto open = [&](std::wstring datatype) {
        PRINTPROCESSOROPENDATA data = {};
        data.pDatatype = datatype.data();
        return processor.OpenPrintProcessor(std::wstring(printer.Name()).data(), &data);
    };
    // The && reads the last error right after the call, and only if the call failed.
    CHECK((!open(L"NT EMF 1.003") && GetLastError() == ERROR_INVALID_DATATYPE));
    CHECK((!open(L"XPS") && GetLastError() == ERROR_INVALID_DATATYPE));
    CHECK((!open(L"") && GetLastError() == ERROR_INVALID_PARAMETER));
    CHECK((!processor.OpenPrintProcessor(nullptr, nullptr) && GetLastError() == ERROR_INVALID_PARAMETER));

    const HANDLE handle = open(L"nt emf 1.007");
    // A refused command does not spoil the handle, which still closes afterwards.
    CHECK_FALSE(processor.ControlPrintProcessor(handle, JOB_CONTROL_RESTART));
    CHECK(processor.ClosePrintProcessor(handle));
    // A closed handle, null, and a number that is no handle: each must be recognised before it is
    // used as a pointer. For the first, the loop closes one handle a second time.
    for (const HANDLE dead : {handle, HANDLE{}, reinterpret_cast<HANDLE>(0x10)}) {
        CHECK((!processor.ControlPrintProcessor(dead, JOB_CONTROL_CANCEL) && GetLastError() == ERROR_INVALID_HANDLE));
        CHECK_FALSE(processor.PrintDocumentOnPrintProcessor(dead, nullptr));
        CHECK_FALSE(processor.ClosePrintProcessor(dead));
    }

    // A job without a DEVMODE takes the printer's.
    CHECK(Sides(Job(2)) == Lines{"1", "2"});
    // A dmSize of 0 makes the DEVMODE count as absent. It is changed after spooling, in the job
    // that Print reads.
    const Spooled bare = Job(2).Spool(printer);
    bare->job.devmode->dmSize = 0;
    CHECK((bare->Print() && bare->render.sides.size() == 2));
}

TEST_CASE("a job parameter counts only in its strict form") {
    // An expected 0 stands for a parameter that is not found, from which the check derives
    // ERROR_NO_DATA. In the second row "copiesX= 2a;" gives 2: case is ignored, letters may follow
    // the name, a blank may follow the =, and the digits end at the a. The third row passes over a
    // bad entry to a good one. A missing semicolon, a blank before the = or after the number, or a
    // shortened name makes an entry count for nothing.
    const std::pair<const wchar_t*, DWORD> kParameters[] = {
        {L"COPIES=3;", 3},
        {L"TABS=4; copiesX= 2a;", 2},
        {L"COPIES=x;COPIES=5;", 5},
        {L"COPIES=3", 0},
        {L"COPIES =3;", 0},
        {L"COPIES=3 ;", 0},
        {L"COP=3;", 0},
        {L"COPIES=;", 0},
    };
    for (const auto& [parameters, expected] : kParameters) {
        DWORD value = 0;
        // Set anew for each row, because the call gets a pointer to it and can change it.
        WORD length = sizeof value;
        CHECK(ParseParameterValue(parameters, L"COPIES", &length, &value) ==
              (expected ? ERROR_SUCCESS : ERROR_NO_DATA));
        // For a failed parse this checks that the 0 from above is still there.
        CHECK(value == expected);
    }
}

TEST_CASE_FIXTURE(Printing, "a job that loses a page fails and still ends its document") {
    // Answers the last error that Print left. IsTidy runs in between and must not disturb it; the
    // override and the job are destroyed only after the result has been read.
    const auto checkFails = [&](const Job& job) {
        const Spooled spooled = job.Spool(printer);
        // Counted afresh for each job. Two plays go through first, so the failure comes when
        // output has begun: on the third side at one page to a side, on the second at two.
        int plays = 0;
        const auto failing = STANDIN_OVERRIDE(GdiPlayPageEMF, [&](auto next, auto... arguments) {
            return ++plays == 3 ? FailWith(ERROR_INVALID_DATA) : next(arguments...);
        });
        CHECK_FALSE(spooled->Print());
        CHECK(spooled->IsTidy());
        return GetLastError();
    };
    for (const Job& job : JobsOfEveryRun())
        CHECK(checkFails(job) == ERROR_INVALID_DATA);
    // The one page is played again for each tile, so the third play is the third of four.
    CHECK(checkFails(Job(1).Poster(0, {0, 1, 2, 3})) == ERROR_INVALID_DATA);

    // Settings or pages that cannot be printed. The spool file of a job without pages says it has no more; a
    // count of copies below 0 is a wrong argument.
    const std::pair<Job, DWORD> kUnprintable[] = {
        {Job(0), ERROR_NO_MORE_ITEMS},
        {Job(2).Nup(3), ERROR_INVALID_DATA},
        {Job(2).Nup(2, 4), ERROR_INVALID_DATA},
        {Job(2).Uncollated(0), ERROR_INVALID_DATA},
        {Job(2).Uncollated(-1), ERROR_INVALID_PARAMETER},
        {Job(2).Set(&Block::SpecialPages).Edit([](auto& job) { job.devmode.Block().Signature = 0; }),
         ERROR_INVALID_DATA}};
    // Goes by index so that INFO can say which row failed. The n-up orders run from 0 to 3, so the
    // 4 in the table is one past the last.
    for (size_t row = 0; row < std::size(kUnprintable); ++row) {
        INFO(row);
        const auto& [job, cause] = kUnprintable[row];
        const Spooled spooled = job.Spool(printer);
        CHECK_FALSE(spooled->Print());
        CHECK(GetLastError() == cause);
        CHECK(spooled->IsTidy());
    }
}

TEST_CASE_FIXTURE(Printing, "a job whose system call fails without a code still says why it was not printed") {
    // As the system may fail: with no code set.
    const auto silent = [](auto result) {
        // Takes `next` with the other arguments and ignores it, so the real function is not
        // called. The result keeps the type it was given, hence HANDLE{} and DWORD{0} in the
        // table.
        return [result](auto...) {
            SetLastError(ERROR_SUCCESS);
            return result;
        };
    };
    const Job emf = Job(4);
    const Job raw = StreamJob(L"RAW", "data");
    const Job text = StreamJob(L"TEXT", "a\fb");
    // `fault` makes its override only when its row runs; made along with the table, all of them
    // would be in force at once. The jobs are named variables because a row only refers to its
    // job.
    const struct {
        const char* call;
        const Job& job;
        std::function<Override()> fault;
        DWORD cause;
    } kCases[] = {
        {"GetJobAttributes", emf, [&] { return STANDIN_OVERRIDE(GetJobAttributes, silent(FALSE)); },
         ERROR_INVALID_DATA},
        {"GdiGetSpoolFileHandle", emf, [&] { return STANDIN_OVERRIDE(GdiGetSpoolFileHandle, silent(HANDLE{})); },
         ERROR_OPEN_FAILED},
        {"GdiGetDC", emf, [&] { return STANDIN_OVERRIDE(GdiGetDC, silent(HDC{})); }, ERROR_OPEN_FAILED},
        {"GdiStartDocEMF", emf, [&] { return STANDIN_OVERRIDE(GdiStartDocEMF, silent(FALSE)); }, ERROR_OPEN_FAILED},
        {"GdiGetDevmodeForPage", emf, [&] { return STANDIN_OVERRIDE(GdiGetDevmodeForPage, silent(FALSE)); },
         ERROR_INVALID_DATA},
        {"GdiGetPageHandle", emf, [&] { return STANDIN_OVERRIDE(GdiGetPageHandle, silent(HANDLE{})); },
         ERROR_INVALID_DATA},
        {"GdiStartPageEMF", emf, [&] { return STANDIN_OVERRIDE(GdiStartPageEMF, silent(FALSE)); }, ERROR_INVALID_DATA},
        {"GdiPlayPageEMF", emf, [&] { return STANDIN_OVERRIDE(GdiPlayPageEMF, silent(FALSE)); }, ERROR_INVALID_DATA},
        {"GdiEndPageEMF", emf, [&] { return STANDIN_OVERRIDE(GdiEndPageEMF, silent(FALSE)); }, ERROR_INVALID_DATA},
        {"GdiEndDocEMF", emf, [&] { return STANDIN_OVERRIDE(GdiEndDocEMF, silent(FALSE)); }, ERROR_WRITE_FAULT},
        {"StartDocPrinterW", raw,
         [&] { return STANDIN_OVERRIDE_IN("spoolss.dll", StartDocPrinterW, silent(DWORD{0})); }, ERROR_WRITE_FAULT},
        {"WritePrinter", raw, [&] { return STANDIN_OVERRIDE_IN("spoolss.dll", WritePrinter, silent(FALSE)); },
         ERROR_WRITE_FAULT},
        {"EndDocPrinter", raw, [&] { return STANDIN_OVERRIDE_IN("spoolss.dll", EndDocPrinter, silent(FALSE)); },
         ERROR_WRITE_FAULT},
        {"GetTextMetricsW", text, [&] { return STANDIN_OVERRIDE(GetTextMetricsW, silent(FALSE)); },
         ERROR_INVALID_HANDLE},
        {"StartDocW", text, [&] { return STANDIN_OVERRIDE(StartDocW, silent(0)); }, ERROR_WRITE_FAULT},
        {"StartPage", text, [&] { return STANDIN_OVERRIDE(StartPage, silent(0)); }, ERROR_WRITE_FAULT},
        {"TextOutA", text, [&] { return STANDIN_OVERRIDE(TextOutA, silent(FALSE)); }, ERROR_WRITE_FAULT},
        {"EndPage", text, [&] { return STANDIN_OVERRIDE(EndPage, silent(0)); }, ERROR_WRITE_FAULT},
        {"EndDoc", text, [&] { return STANDIN_OVERRIDE(EndDoc, silent(0)); }, ERROR_WRITE_FAULT},
    };
    for (const auto& [call, job, fault, cause] : kCases) {
        INFO(call);
        const Spooled spooled = job.Spool(printer);
        // Opened before the fault is in place, so that it is Print that meets it.
        REQUIRE(spooled->Open());
        // A stale code from before. The failing call then sets 0, so the expected cause can come
        // from neither: the processor has to choose it.
        SetLastError(ERROR_ALREADY_EXISTS);
        {
            // The inner block ends the override before the next row. Its removal falls between
            // Print and the check below, so it must leave the last error alone.
            const Override failing = fault();
            CHECK_FALSE(spooled->Print());
        }
        CHECK(GetLastError() == cause);
    }

    // The exports' own refusals.
    DWORD needed = 0;
    // Cleared first, so that the code checked can only come from the refusal.
    SetLastError(ERROR_SUCCESS);
    CHECK_FALSE(processor.EnumPrintProcessorDatatypesW(nullptr, nullptr, 1, nullptr, 0, &needed, nullptr));
    CHECK(GetLastError() == ERROR_INVALID_PARAMETER);
    const Spooled spooled = emf.Spool(printer);
    REQUIRE(spooled->Open());
    SetLastError(ERROR_SUCCESS);
    CHECK_FALSE(spooled->Control(JOB_CONTROL_RESTART));
    CHECK(GetLastError() == ERROR_INVALID_PARAMETER);
}

// The same job prints once the component is set again, which shows that its absence alone made the
// first one fail.
TEST_CASE_FIXTURE(Printing, "without the plug-in a job fails instead of printing unmarked pages") {
    printer.SetComponent(Component::UiPlugin, nullptr);
    CHECK_FALSE(Job(1).Spool(printer)->Print());
    printer.SetComponent(Component::UiPlugin, L"orvoplug.dll");
    CHECK(Job(1).Spool(printer)->Print());
}

TEST_CASE_FIXTURE(Printing, "a paused job waits between sheets until another thread resumes or cancels it") {
    for (const Job& job : JobsOfEveryRun()) {
        const Spooled resumed = job.Spool(printer);
        PauseThen(*resumed, JOB_CONTROL_RESUME);
        // Four is the fewest sides that any of these jobs has, so a resumed job did not stop at
        // the pause.
        CHECK(resumed->render.sides.size() >= 4);
        // The resumed job still exists here, so this one gets an id of its own.
        const Spooled cancelled = Job(job).Edit([](auto& job) { ++job.id; }).Spool(printer);
        PauseThen(*cancelled, JOB_CONTROL_CANCEL);
        CHECK(cancelled->render.sides.size() <= 2);
    }

    // In the middle of a sheet it is the DC that stops the job.
    const Spooled poster = Job(1).Poster(0, {0, 1, 2, 3}).Spool(printer);
    // Runs on the thread that prints, in the middle of Print, so this case needs no second thread.
    poster->render.onSide = [&](const PrintedSide&) { poster->Control(JOB_CONTROL_CANCEL); };
    // Cancelling is no failure: Print succeeds although just one of the four tiles is out.
    CHECK(poster->Print());
    CHECK(poster->render.sides.size() == 1);
}

TEST_CASE_FIXTURE(Printing, "a job whose page lacks the private block fails and tells why") {
    Devmode bare = MakeDevmode();
    bare.Block().Signature = 0;
    // The bare page is met at different moments: second, first, at the start of the second 2-up
    // side, last in a reversed job, in a booklet and on a back printed by hand.
    for (const Job& job :
         {Job(2).OnPage(2, bare), Job(2).OnPage(1, bare), Job(3).Nup(2).OnPage(3, bare),
          Job(2).Reverse().OnPage(1, bare), Job(4).Booklet().OnPage(4, bare), Job(2).Manual().OnPage(2, bare)}) {
        const Spooled spooled = job.Spool(printer);
        // Left by an earlier call that succeeded, such as one that opened an existing event.
        SetLastError(ERROR_ALREADY_EXISTS);
        CHECK_FALSE(spooled->Print());
        CHECK(GetLastError() == ERROR_INVALID_DATA);
        CHECK(spooled->IsTidy());
    }
}
