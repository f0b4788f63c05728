#pragma once

// The two objects that the sender hands to a channel. The host may keep either after the sender has gone.

#include <windows.h>

#include "common/bytes.h"
#include "common/owners.h"
#include "platform/async_notify.h"

// IUnknown for an object with one interface. It starts with one reference.
template <typename Interface, const GUID& InterfaceId>
class NotifyObject : public Interface, Pinned {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
        if (!object)
            return E_POINTER;
        *object = id == InterfaceId || id == __uuidof(IUnknown) ? static_cast<Interface*>(this) : nullptr;
        if (!*object)
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }

    ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&references_); }

    ULONG STDMETHODCALLTYPE Release() override {
        const LONG left = InterlockedDecrement(&references_);
        if (left == 0)
            delete this;
        return left;
    }

protected:
    virtual ~NotifyObject() = default;

private:
    LONG references_ = 1;
};

// A copy of a notification's bytes.
class CAsyncUIDataObject : public NotifyObject<IPrintAsyncNotifyDataObject, IID_IPrintAsyncNotifyDataObject> {
public:
    CAsyncUIDataObject(ByteView payload, const GUID& type);

    HRESULT STDMETHODCALLTYPE AcquireData(BYTE** data, ULONG* size, PrintAsyncNotificationType** type) override;
    HRESULT STDMETHODCALLTYPE ReleaseData() override;

private:
    LocalPtr<BYTE> data_;
    ULONG size_;
    GUID type_;
    HRESULT status_;
};

// Takes the host's reply. Whatever the host reports wakes the sender, and the first answer stands.
class CAsyncUICallback : public NotifyObject<IPrintAsyncNotifyCallback, IID_IPrintAsyncNotifyCallback> {
public:
    HRESULT STDMETHODCALLTYPE OnEventNotify(IPrintAsyncNotifyChannel* channel,
                                            IPrintAsyncNotifyDataObject* data) override;
    HRESULT STDMETHODCALLTYPE ChannelClosed(IPrintAsyncNotifyChannel* channel,
                                            IPrintAsyncNotifyDataObject* data) override;

    // Null when it could not be made.
    HANDLE ReplyEvent() const { return replyEvent_.get(); }
    bool IsAnswerPositive() const { return answer_ == kPositive; }

private:
    static constexpr LONG kNoAnswer = 0;
    static constexpr LONG kPositive = 1;
    static constexpr LONG kNegative = 2;

    HRESULT TakeAnswer(IPrintAsyncNotifyDataObject& data);
    HRESULT WakeSender(HRESULT result);

    volatile LONG answer_ = kNoAnswer;
    UniqueHandle replyEvent_{CreateEventW(nullptr, FALSE, FALSE, nullptr)};
};

// The UTF-16 text at the start of the bytes, which need be neither aligned nor terminated.
std::wstring LeadingText(ByteView bytes);
