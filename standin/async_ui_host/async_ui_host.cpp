/*
 * Answers the print-UI notifications that driver code sends, within this process. An override
 * hands out a Channel in place of the spooler's; SendNotification copies the request and starts a
 * thread, which has Serve run the entry point named in the request and then passes the reply to
 * the sender's callback. Those threads, the senders and the callers of Served share served_ and
 * threads_ under lock_.
 */
#include "standin/async_ui_host/async_ui_host.h"

#include "common/com.h"
#include "common/contracts/async_ui_request.h"
#include "common/contracts/job_dialogs.h"
#include "common/guarded.h"
#include "common/module.h"
#include "common/text.h"
#include "printproc/async_ui/async_ui_objects.h"
#include "standin/system/installed_printer.h"

namespace standin {
namespace {

// Returns what stands between the quotes after the name, or nothing without the attribute. The
// blank in front keeps dll from matching the end of a longer name such as xdll. Without a closing
// quote the value runs to the end of the text.
std::wstring AttributeOf(const std::wstring& text, const std::wstring& name) {
    const std::wstring opening = L' ' + name + L"=\"";
    const size_t found = text.find(opening);
    if (found == text.npos)
        return {};
    const size_t start = found + opening.size();
    return text.substr(start, text.find(L'"', start) - start);
}

}  // namespace

// Carries one request, and its reply back.
class AsyncUIHost::Channel : public NotifyObject<IPrintAsyncNotifyChannel, IID_IUnknown> {
public:
    Channel(AsyncUIHost& host, IPrintAsyncNotifyCallback* sender) : host_(host), sender_(sender) {}

    HRESULT STDMETHODCALLTYPE SendNotification(IPrintAsyncNotifyDataObject* data) override {
        BYTE* bytes = nullptr;
        ULONG size = 0;
        GUID* type = nullptr;
        // A request_ that is already filled marks the channel as used, so a second notification is
        // refused.
        if (!data || !request_.empty() || FAILED(data->AcquireData(&bytes, &size, &type)))
            return E_INVALIDARG;
        request_.assign(bytes, bytes + size);
        data->ReleaseData();

        // This reference belongs to the thread and is taken before the thread can run. Run gives
        // it back, or the lines below do when no thread starts.
        AddRef();
        const std::lock_guard lock(host_.lock_);
        if (host_.threads_.emplace_back(CreateThread(nullptr, 0, Run, this, 0, nullptr)))
            return S_OK;
        Release();
        return E_FAIL;
    }

    HRESULT STDMETHODCALLTYPE CloseChannel(IPrintAsyncNotifyDataObject*) override { return S_OK; }

private:
    static DWORD WINAPI Run(void* parameter) {
        auto* channel = static_cast<Channel*>(parameter);
        // A missing reply and an exception end the same way: the sender hears that the channel is
        // closed.
        if (!Guarded(false, [&] { return channel->Reply(); }))
            channel->sender_->ChannelClosed(channel, nullptr);
        channel->Release();
        return 0;
    }

    bool Reply() {
        const auto reply = host_.Serve(request_);
        if (!reply)
            return false;
        const std::wstring text = L"<asyncPrintUIResponse><v1><requestClose><CustomData>" + *reply +
                                  L"</CustomData></requestClose></v1></asyncPrintUIResponse>";
        // The size counts the terminating null, in bytes. The object views text, which therefore
        // has to outlive the callback.
        CAsyncUIDataObject data(ViewBytes(text.c_str(), (text.size() + 1) * sizeof(wchar_t)), kAsyncUINotificationType);
        sender_->OnEventNotify(this, &data);
        return true;
    }

    AsyncUIHost& host_;
    const ComPtr<IPrintAsyncNotifyCallback> sender_;
    Bytes request_;
};

AsyncUIHost::AsyncUIHost()
    : channels_(STANDIN_OVERRIDE(CreatePrintAsyncNotifyChannel,
                                 [this](auto, LPCWSTR, GUID* type, auto, auto, auto* sender, auto** channel) {
                                     if (!type || *type != kAsyncUINotificationType || !sender || !channel)
                                         return E_INVALIDARG;
                                     *channel = new Channel(*this, sender);
                                     return S_OK;
                                 })) {}

AsyncUIHost::~AsyncUIHost() {
    // The override goes first, so that no new channel is handed out while the threads are awaited.
    channels_.reset();
    for (const UniqueHandle& thread : threads_)
        WaitForSingleObject(thread.get(), INFINITE);
}

std::vector<std::wstring> AsyncUIHost::Served() {
    const std::lock_guard lock(lock_);
    return served_;
}

std::optional<std::wstring> AsyncUIHost::Serve(ByteView request) {
    // The request is a text followed by data. Once the text is read, the reader's position is
    // where the entry point's own data begins.
    ByteReader reader(request);
    const std::wstring text = reader.ReadText<wchar_t>().value_or(L"");
    const std::wstring entryPoint = AttributeOf(text, L"entrypoint");
    // Only a file of the driver is loaded.
    const Path file = InstalledPrinter::DriverFile(Path(AttributeOf(text, L"dll")).filename());
    const UniqueModule module(LoadLibraryW(file.c_str()));
    const auto entry = FindExport<AsyncUIEntryFunction>(module.get(), Narrow(entryPoint).c_str());
    // The entry point allocates its reply and this side frees it. Declared after module, the reply
    // is freed before the module is unloaded.
    const std::unique_ptr<wchar_t, decltype(&std::free)> reply(
        entry ? entry(request.data() + reader.Position()) : nullptr, std::free);

    // Taken after the entry point has returned, so a slow one holds up neither Served nor other
    // requests.
    const std::lock_guard lock(lock_);
    served_.push_back(entryPoint + L": " + (reply ? reply.get() : L"none"));
    return reply ? std::optional<std::wstring>(reply.get()) : std::nullopt;
}

}  // namespace standin
