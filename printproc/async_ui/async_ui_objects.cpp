/*
 * Carries a request's bytes to the notification host and turns the host's reply into one stored
 * answer. The data object hands out its own copy of the bytes and counts a reference for each
 * successful acquire. The callback copies the leading text out of a reply, classifies it, and then
 * sets the event on which the sender waits.
 */
#include "printproc/async_ui/async_ui_objects.h"

#include "common/guarded.h"
#include "common/text.h"

namespace {

bool IsPositiveReply(std::wstring_view reply) {
    constexpr size_t kNowhere = std::wstring_view::npos;
    // npos is the greatest size_t, so min picks whichever marker was found, or the earlier of two.
    // The OK counts only after that marker.
    if (const size_t custom = std::min(reply.find(L"CustomUI"), reply.find(L"CustomData")); custom != kNowhere)
        return reply.find(L"OK", custom) != kNowhere;
    const size_t box = reply.find(L"messageBoxUI");
    return box != kNowhere && reply.find(L"<buttonID>1</buttonID>", box) != kNowhere;
}

}  // namespace

std::wstring LeadingText(ByteView bytes) {
    ByteReader reader(bytes);
    std::wstring text;
    // A zero character ends the text, and so does a failed read, which value_or turns into zero.
    while (const wchar_t character = reader.Read<wchar_t>().value_or(0))
        text += character;
    return text;
}

CAsyncUIDataObject::CAsyncUIDataObject(ByteView payload, const GUID& type)
    : data_(AllocLocal<BYTE>(payload.size())),
      size_(static_cast<ULONG>(payload.size())),
      type_(type),
      status_(data_ ? S_OK : E_FAIL) {
    if (data_)
        std::ranges::copy(payload, data_.get());
}

HRESULT CAsyncUIDataObject::AcquireData(BYTE** data, ULONG* size, PrintAsyncNotificationType** type) {
    if (FAILED(status_))
        return status_;
    if (!data || !size || !type)
        return E_INVALIDARG;
    *data = data_.get();
    *size = size_;
    *type = &type_;
    // This reference keeps the bytes alive while the caller uses them; ReleaseData gives it back.
    AddRef();
    return S_OK;
}

HRESULT CAsyncUIDataObject::ReleaseData() {
    // Copied first, because Release may delete this object.
    const HRESULT status = status_;
    if (SUCCEEDED(status))
        Release();
    return status;
}

HRESULT CAsyncUICallback::OnEventNotify(IPrintAsyncNotifyChannel*, IPrintAsyncNotifyDataObject* data) {
    return WakeSender(data ? TakeAnswer(*data) : E_FAIL);
}

HRESULT CAsyncUICallback::ChannelClosed(IPrintAsyncNotifyChannel* channel, IPrintAsyncNotifyDataObject* data) {
    if (!channel)
        return WakeSender(E_FAIL);
    return WakeSender(data ? TakeAnswer(*data) : S_OK);
}

HRESULT CAsyncUICallback::TakeAnswer(IPrintAsyncNotifyDataObject& data) {
    BYTE* reply = nullptr;
    ULONG size = 0;
    PrintAsyncNotificationType* type = nullptr;
    const HRESULT result = data.AcquireData(&reply, &size, &type);
    if (FAILED(result))
        return result;
    Guarded([&] {
        // Empty text leaves the answer open. The exchange stores a value only while kNoAnswer is
        // there.
        if (const std::wstring text = LeadingText(ViewBytes(reply, reply ? size : 0)); !text.empty())
            InterlockedCompareExchange(&answer_, IsPositiveReply(text) ? kPositive : kNegative, kNoAnswer);
    });
    data.ReleaseData();
    return result;
}

HRESULT CAsyncUICallback::WakeSender(HRESULT result) {
    if (!SetEvent(replyEvent_.get()))
        Trace(L"OnEventNotify: SetEvent failed !!!\n");
    return result;
}
