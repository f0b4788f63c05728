// The preview pass, its request, and the channel that carries it.

#include "common/contracts/preview_request.h"
#include "common/driver_ini.h"
#include "printproc/async_ui/async_ui_objects.h"
#include "printproc/async_ui/async_ui_sender.h"
#include "tests/printproc/printing.h"

namespace {

// A channel that is answered before SendNotification returns.
class ScriptedChannel final : public IPrintAsyncNotifyChannel, Pinned {
public:
    // The sender is handed the channel directly, so nothing the tests do has to find another
    // interface on it.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
    // The count never deletes the channel, which belongs to the test. It is there so that a test
    // can check that the sender gave back every reference it took.
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references; }
    ULONG STDMETHODCALLTYPE Release() override { return --references; }
    HRESULT STDMETHODCALLTYPE CloseChannel(IPrintAsyncNotifyDataObject*) override { return S_OK; }

    // Copies the request out between AcquireData and ReleaseData, because the bytes belong to the
    // data object. Then it runs respond, so the listener has been called, or the send has failed,
    // before the sender gets control back.
    HRESULT STDMETHODCALLTYPE SendNotification(IPrintAsyncNotifyDataObject* data) override {
        BYTE* bytes = nullptr;
        ULONG size = 0;
        GUID* type = nullptr;
        data->AcquireData(&bytes, &size, &type);
        request.assign(bytes, bytes + size);
        data->ReleaseData();
        return respond();
    }

    // The text has no terminator, and "OK" follows it.
    HRESULT Reply(std::wstring text) {
        struct Overlong : CAsyncUIDataObject {
            using CAsyncUIDataObject::CAsyncUIDataObject;
            // Reports the size without the added "OK", four bytes less than the buffer holds. A
            // reader that trusts a terminator instead of the size runs on into "OK" and takes an
            // empty reply for consent.
            HRESULT STDMETHODCALLTYPE AcquireData(BYTE** data, ULONG* size, GUID** type) override {
                const HRESULT result = CAsyncUIDataObject::AcquireData(data, size, type);
                *size -= 2 * sizeof(wchar_t);
                return result;
            }
        };
        // Must come before the view is made: the view spans the added letters too, and AcquireData
        // then hides them.
        text += L"OK";
        Overlong reply(ViewBytes(text.data(), text.size() * sizeof(wchar_t)), kAsyncUINotificationType);
        // The reply lives on this stack frame, so the listener has to be done with it when
        // OnEventNotify returns.
        return callback->OnEventNotify(this, &reply);
    }

    std::function<HRESULT()> respond = [this] { return Reply(L"<CustomData>OK</CustomData>"); };
    // Held without a reference. It is valid during a send; a test that uses it afterwards must
    // call AddRef inside respond and Release later.
    IPrintAsyncNotifyCallback* callback = nullptr;
    Numbers openedWith;
    Bytes request;
    int references = 0;

private:
    // The lambda holds this, so the channel must stay where it is. Declared last, the override is
    // the first member to be destroyed, before the fields that its lambda writes.
    const Override create_ =
        STANDIN_OVERRIDE(CreatePrintAsyncNotifyChannel,
                         [this](auto, LPCWSTR, GUID*, auto filter, auto style, auto* listener, auto** channel) {
                             callback = listener;
                             openedWith = {filter, style};
                             *channel = this;
                             // The caller receives this reference along with the pointer and has
                             // to release it.
                             AddRef();
                             return S_OK;
                         });
};

// Prints a job with the preview on and takes apart the request that reached the channel. Each call
// to Preview replaces the text, request and records of the one before, so a test checks them
// before it previews the next job.
struct Previewing : Printing {
    Spooled Preview(Job job) {
        // The channel answers during the print, so its request is complete once Print returns.
        Spooled spooled = job.Set(&Block::PreviewOn).Print(printer);
        ByteReader reader(channel.request);
        text = reader.ReadText<wchar_t>().value();
        request = reader.Read<PrintPreviewRequest>().value();
        records.clear();
        // The reads follow the order of the bytes: the text, the fixed block, then as many records
        // as that block's SheetCount announces.
        for (LONG sheet = 0; sheet < request.SheetCount; ++sheet)
            records.push_back(reader.Read<PreviewPageRecord>().value());
        // What follows the records has a fixed length, so a wrong SheetCount or a record of
        // another size shows up here.
        CHECK(reader.Remaining() == 20);
        // Its readers read the records by their size, and their length by it.
        CHECK(request.PageRecordSize == LONG{sizeof(PreviewPageRecord)});
        CHECK(request.PageRecordBytes == request.SheetCount * LONG{sizeof(PreviewPageRecord)});
        return spooled;
    }

    ScriptedChannel channel;
    std::wstring text;
    PrintPreviewRequest request = {};
    std::vector<PreviewPageRecord> records;
};

// The orientation comes first, then the six sizes. The casts drop fractions, so 6600.4 would still
// compare equal to 6600.
Numbers SizesOf(const PreviewPageRecord& record) {
    Numbers sizes = {record.Orientation};
    for (const float size : {record.PhysicalWidth, record.PhysicalHeight, record.BitmapWidth, record.BitmapHeight,
                             record.OffsetX, record.OffsetY})
        sizes.push_back(static_cast<LONG>(size));
    return sizes;
}

}  // namespace

TEST_CASE_FIXTURE(Previewing, "the preview request describes the job and each of its sheets") {
    Bytes bitmap;
    AppendBytes(bitmap, BytesOf(BITMAPFILEHEADER{MAKEWORD('B', 'M'), 0, 0, 0, 0}));
    // Headers alone, with no pixels behind them. The negative height marks a top-down bitmap; the
    // record must give it as a positive 1050.
    AppendBytes(bitmap, BytesOf(BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), 800, -1050, 1, 24, 0, 0, 0, 0, 0, 0}));
    // The name carries the job's id, 7, and the index of the sheet counted from 0: p02 belongs to
    // records[2].
    WriteWholeFile(TemporaryFolder() + L"[j0007]-[p02].bmp", bitmap);

    // Five pages at two to a side fill three sides. The request counts three records: neither the
    // blank fourth side nor the second copy adds one.
    Preview(Job(5).Nup(2).Duplex().Collated(2).Set(&Block::BackRotationSense));
    CHECK(text.find(
              LR"(<customData dll="jobdialogs.dll" entrypoint="EvtDlgAsyncUIEntryPointPrintPreview" bidi="true">)") !=
          text.npos);
    CHECK(request.PrinterName == std::wstring(printer.Name()));
    CHECK(EqualsNoCase(request.StringModulePath, printer.DriverFile(L"orvostrings.dll").native()));
    CHECK(Numbers{request.JobId, request.Copies, request.Collate, request.Duplex, request.ShortEdgeFlip,
                  request.PagesPerSheet} == Numbers{7, 2, 1, 3, 1, 2});
    REQUIRE(records.size() == 3);
    // Letter at 600 dpi on its side: 11 inches are 6600 and 8.5 inches are 5100. No bitmap file
    // exists for this sheet, so its bitmap sizes are 0.
    CHECK(SizesOf(records[0]) == Numbers{DMORIENT_LANDSCAPE, 6600, 5100, 0, 0, 150, 150});
    // The bitmap of 800 by 1050 is listed as 1050 by 800, since the sheet is shown in landscape.
    CHECK(SizesOf(records[2]) == Numbers{DMORIENT_LANDSCAPE, 6600, 5100, 1050, 800, 150, 150});
    // Next is set as long as another record follows.
    CHECK((records[1].Next && !records[2].Next));

    // A vertical resolution reported as 300 must not halve the height: the sheet stays 6600 high,
    // not 3300.
    Preview(Job(1, MakeDevmode([](TestSettings& keys) { keys.Set(Keys::ReportedVertDpi, 300); })));
    CHECK(SizesOf(records.at(0)) == Numbers{DMORIENT_PORTRAIT, 5100, 6600, 0, 0, 150, 150});
    // SheetCount counts printed sides. Nine booklet pages are padded to twelve, two to a side,
    // which makes six; a booklet of one page shows just the side that holds it.
    for (const auto& [job, sheets] :
         {std::pair{Job(9).Booklet(), 6}, {Job(1).Booklet(), 1}, {Job(3).Poster(0, {0, 2}), 6}}) {
        Preview(job);
        CHECK(request.SheetCount == sheets);
        CHECK(records.back().PhysicalWidth > 0);
    }
}

TEST_CASE_FIXTURE(Previewing, "each record tells where on its sheet, shown with its pages upright, the bitmap lies") {
    // In pixels: 120 left, 270 right, 180 above and 420 below the printable area of a Letter sheet.
    const Devmode uneven = MakeDevmode([](TestSettings& keys) {
        // Four different margins, so that a swapped pair of edges cannot go unnoticed. At 600 dpi
        // 0.2 inch is 120 pixels and 0.45 inch is 270.
        keys.Set(Keys::PaperLeftMarginInches, 0.2f).Set(Keys::PaperRightMarginInches, 0.45f);
        keys.Set(Keys::PaperTopMarginInches, 0.3f).Set(Keys::PaperBottomMarginInches, 0.7f);
    });
    // The edges are shares of the shown sheet, from 0 at the left or top to 1 at the right or
    // bottom.
    const auto picture = [&](const PreviewPageRecord& record) {
        return std::vector<double>{record.PictureLeft, record.PictureTop, record.PictureRight, record.PictureBottom};
    };
    const auto isAt = [](const std::vector<double>& shown, const std::vector<double>& expected) {
        return std::ranges::equal(shown, expected,
                                  [](double one, double other) { return std::abs(one - other) < 1e-6; });
    };
    Preview(Job(1, uneven));
    // The right edge is 5100 - 270 = 4830 and the bottom edge 6600 - 420 = 6180.
    CHECK(isAt(picture(records.at(0)), {120 / 5100.0, 180 / 6600.0, 4830 / 5100.0, 6180 / 6600.0}));
    // Two pages are turned a quarter to the left on the upright sheet, which the preview shows turned back.
    Preview(Job(2, uneven).Nup(2));
    // Turned back clockwise, the bottom margin of 420 lies on the left, the left one of 120 on
    // top, the upper one on the right (6600 - 180 = 6420) and the right one at the bottom (5100 -
    // 270 = 4830).
    CHECK(isAt(picture(records.at(0)), {420 / 6600.0, 120 / 5100.0, 6420 / 6600.0, 4830 / 5100.0}));
}

TEST_CASE_FIXTURE(Previewing, "after the preview Print prints the copies once and Cancel prints nothing") {
    const Job job = Job(2).Collated(1).Edit([](PrintJob& job) { job.parameters = L"COPIES=2;"; });
    // Two pages in two copies make four sides. Applying the count a second time after the preview
    // would make eight.
    CHECK(LinesOf(Preview(job)->render.sides) == Lines{"1", "2", "1", "2"});

    // The layout kind that draws its preview at the preview's resolution, for a job of draft quality.
    const Spooled small =
        Preview(Job(1).Set(&Block::LayoutKind, 5).Set(&Block::PreviewScalingOff, 0).Edit([](PrintJob& job) {
            job.devmode->dmPrintQuality = DMRES_DRAFT;
        }));
    // The printable area of 4800 by 6300 divided by six. The print after it must go back to full
    // size.
    CHECK(EdgesOf(small->render.previewSides.at(0).played.at(0).destination) == Numbers{0, 0, 800, 1050});
    // Round brackets make four values of -1; braces would make the two values 4 and -1.
    CHECK(EdgesOf(small->render.previewSides.at(0).played.at(0).border) == Numbers(4, -1));
    CHECK(EdgesOf(small->render.sides.at(0).played.at(0).destination) == Numbers{0, 0, 4800, 6300});

    channel.respond = [&] { return channel.Reply(L"<CustomData>Cancel</CustomData>"); };
    const Spooled declined = Job(2).Set(&Block::PreviewOn).Spool(printer);
    CHECK_FALSE(declined->Print());
    // Both preview sides were drawn before the question was put, so they exist although nothing
    // was printed.
    CHECK((declined->IsTidy() && declined->render.sides.empty() && declined->render.previewSides.size() == 2));
}

TEST_CASE_FIXTURE(Printing, "before Windows 6 the preview module is called in the spooler's process") {
    const auto windowsXp = PretendWindowsVersion(kWindowsXp);
    const auto prints = [&](DWORD pages) { return Job(pages).Set(&Block::PreviewOn).Spool(printer)->Print(); };
    printer.SetComponent(Component::PreviewModule, L"answering.dll");
    // The module is named but not yet in the driver's folder. Without an answer the job must not
    // print.
    CHECK_FALSE(prints(2));
    REQUIRE(CopyFileW((ProgramFolder() / L"answeringpreview.dll").c_str(), printer.DriverFile(L"answering.dll").c_str(),
                      FALSE));
    // The answer decides: the module lets a job of two pages through and turns down one of three.
    CHECK(prints(2));
    CHECK_FALSE(prints(3));
}

TEST_CASE("the sender believes only a positive reply and never waits for one that cannot come") {
    ScriptedChannel channel;
    const auto send = [&](const wchar_t* kind = L"BIDI", const wchar_t* entryPoint = AsyncUIEntryPoint::JobUI) {
        const bool answer = SendAsyncUIRequest(L"Printer", kind, MakeAsyncUIRequest(entryPoint, {}));
        // Runs after each send, so every kind, reply and failure below is also a check for a
        // leaked channel reference.
        CHECK(channel.references == 0);
        return answer;
    };
    CHECK((send() && channel.openedWith == Numbers{kPerUser, kBiDirectional}));
    // The kind is matched without regard to case, and it picks both the audience and the
    // direction.
    CHECK((send(L"unidi") && channel.openedWith == Numbers{kAllUsers, kUniDirectional}));
    // The channel would still answer OK here, so the refusal comes from the unknown kind alone.
    CHECK_FALSE(send(L"x"));

    // OK counts only in capitals and after the custom tag. The empty reply checks that the "OK"
    // past its end is not read.
    const std::pair<const wchar_t*, bool> kReplies[] = {{L"<CustomUI>OK", true},
                                                        {L"OK <CustomData>", false},
                                                        {L"<CustomData>ok", false},
                                                        {L"OK", false},
                                                        {L"", false},
                                                        {L"<messageBoxUI><buttonID>1</buttonID>", true},
                                                        {L"<messageBoxUI><buttonID>2</buttonID>", false}};
    for (const auto& reply : kReplies) {
        channel.respond = [&] { return channel.Reply(reply.first); };
        CHECK(send() == reply.second);
    }
    // Two replies arrive within one send; the first one decides and the later Cancel changes
    // nothing.
    channel.respond = [&] { return channel.Reply(L"CustomData OK"), channel.Reply(L"CustomData Cancel"); };
    CHECK(send());

    // Each entry reads channel.callback when it runs, not here, because each send brings its own
    // listener.
    const std::function<HRESULT()> kBrokenHosts[] = {
        [] { return E_FAIL; },
        [&] { return channel.callback->ChannelClosed(&channel, nullptr); },
        [&] { return channel.callback->ChannelClosed(nullptr, nullptr), S_OK; },
        [&] { return channel.callback->OnEventNotify(&channel, nullptr), S_OK; },
    };
    // No wait is shortened yet, so a sender that waits for these hosts holds up the whole test.
    for (const auto& host : kBrokenHosts) {
        channel.respond = host;
        CHECK_FALSE(send());
    }

    // A modeless warning is given up on, and its late reply does no harm.
    DWORD waited = 0;
    // Notes the time asked for and waits 0 instead, so the test sees the limit of ten seconds
    // without sitting through it.
    const auto impatient = STANDIN_OVERRIDE(
        WaitForSingleObject, [&](auto next, HANDLE event, DWORD time) { return waited = time, next(event, 0); });
    // Keeps the listener alive past the send, as a host would that means to answer later.
    channel.respond = [&] { return channel.callback->AddRef(), S_OK; };
    CHECK_FALSE(send(kBidiChannel, AsyncUIEntryPoint::ModelessJobUI));
    CHECK(waited == 10000);
    CHECK(channel.Reply(L"CustomData OK") == S_OK);
    // The test's reference was the last one, so the sender kept none of its own.
    CHECK(channel.callback->Release() == 0);
}
