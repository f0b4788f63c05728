/*
 * Sends one request through a print notification channel and blocks until the host replies, the
 * channel closes or the wait ends. SendAsyncUIRequest makes the callback, opens a channel that
 * refers to it, sends the bytes as a data object and then waits on the callback's event. Each step
 * runs only if the one before it succeeded, and a missing answer counts as a refusal.
 */
#include "printproc/async_ui/async_ui_sender.h"

#include "common/com.h"
#include "common/guarded.h"
#include "common/module.h"
#include "common/text.h"
#include "printproc/async_ui/async_ui_objects.h"

namespace {

constexpr DWORD kModelessWaitMilliseconds = 10000;
// Lets the host leave the callback before its channel is released.
constexpr DWORD kPauseAfterReplyMilliseconds = 50;

template <typename Object, typename... Arguments>
ComPtr<Object> MakeObject(const Arguments&... arguments) {
    // The object is born with one reference, and the pointer takes over exactly that one.
    ComPtr<Object> object;
    // mingw's Attach would add a reference of its own.
    *object.GetAddressOf() = new Object(arguments...);
    return object;
}

ComPtr<IPrintAsyncNotifyChannel> OpenChannel(HMODULE client, const wchar_t* printerName, std::wstring_view kind,
                                             IPrintAsyncNotifyCallback* callback) {
    const auto create = FindExport<decltype(CreatePrintAsyncNotifyChannel)>(client, "CreatePrintAsyncNotifyChannel");
    const bool isBidi = EqualsNoCase(kind, kBidiChannel);
    if (!create || (!isBidi && !EqualsNoCase(kind, kUnidiChannel)))
        return nullptr;
    // A local copy, since the call takes a pointer to a GUID that is not const.
    GUID type = kAsyncUINotificationType;
    ComPtr<IPrintAsyncNotifyChannel> channel;
    const HRESULT result = create(printerName, &type, isBidi ? kPerUser : kAllUsers,
                                  isBidi ? kBiDirectional : kUniDirectional, callback, channel.GetAddressOf());
    return SUCCEEDED(result) ? channel : nullptr;
}

bool Send(IPrintAsyncNotifyChannel& channel, ByteView request) {
    // The temporary pointer gives up its reference at the end of this statement, so from then on
    // the data object lives only by references taken elsewhere.
    if (SUCCEEDED(channel.SendNotification(MakeObject<CAsyncUIDataObject>(request, kAsyncUINotificationType).Get())))
        return true;
    Trace(L"##########  SndNotification failed !!!!!! \n");
    return false;
}

bool WaitForReply(const CAsyncUICallback& callback, bool isModeless) {
    // A timeout yields WAIT_TIMEOUT, so an unanswered modeless request returns false.
    const DWORD result = WaitForSingleObject(callback.ReplyEvent(), isModeless ? kModelessWaitMilliseconds : INFINITE);
    if (!isModeless)
        Sleep(kPauseAfterReplyMilliseconds);
    return result == WAIT_OBJECT_0;
}

}  // namespace

bool SendAsyncUIRequest(const wchar_t* printerName, const wchar_t* channelKind, ByteView request) {
    return Guarded(false, [&] {
        const bool isModeless = LeadingText(request).find(AsyncUIEntryPoint::ModelessJobUI) != std::wstring::npos;
        // Declared first: the channel's code is in this library.
        const UniqueModule client(LoadLibraryW(L"winspool.drv"));
        const auto callback = MakeObject<CAsyncUICallback>();
        // Without the event there would be nothing to wait on, so the request is not even sent.
        if (!channelKind || !callback->ReplyEvent())
            return false;
        // Locals are destroyed in reverse order: the channel goes first, then the sender's
        // reference to the callback, then the library.
        const auto channel = OpenChannel(client.get(), printerName, channelKind, callback.Get());
        return channel && Send(*channel.Get(), request) && WaitForReply(*callback.Get(), isModeless) &&
               callback->IsAnswerPositive();
    });
}
