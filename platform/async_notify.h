/*
 * Declares the COM interfaces, identifiers and entry point through which a program exchanges
 * asynchronous notifications with the print spooler. A client creates a channel for a printer and
 * a notification type, sends data objects through it and receives answers through its callback
 * object. These are binary contracts: the order of the virtual methods and the values of the GUIDs
 * must stay as they are.
 */
#pragma once

// The spooler's notification channels, which Windows has from version 6 on.

#include <windows.h>

#include <unknwn.h>

using PrintAsyncNotificationType = GUID;

// The values 0 and 1 cross the DLL boundary, so the order of the names in both enumerations
// matters.
enum PrintAsyncNotifyUserFilter { kPerUser, kAllUsers };
enum PrintAsyncNotifyConversationStyle { kBiDirectional, kUniDirectional };

inline constexpr GUID IID_IPrintAsyncNotifyDataObject = {
    0x77CF513E, 0x5D49, 0x4789, {0x9F, 0x30, 0xD0, 0x82, 0x2B, 0x33, 0x5C, 0x0D}};
inline constexpr GUID IID_IPrintAsyncNotifyCallback = {
    0x7DEF34C1, 0x9D92, 0x4C99, {0xB3, 0xB3, 0xDB, 0x94, 0xA9, 0xD4, 0x19, 0x1B}};

// A receiver pairs AcquireData with ReleaseData and does not use the bytes after releasing them.
struct IPrintAsyncNotifyDataObject : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE AcquireData(BYTE** data, ULONG* size, PrintAsyncNotificationType** type) = 0;
    virtual HRESULT STDMETHODCALLTYPE ReleaseData() = 0;
};

struct IPrintAsyncNotifyChannel : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE SendNotification(IPrintAsyncNotifyDataObject* data) = 0;
    virtual HRESULT STDMETHODCALLTYPE CloseChannel(IPrintAsyncNotifyDataObject* data) = 0;
};

// The client implements this one and the spooler calls it.
struct IPrintAsyncNotifyCallback : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE OnEventNotify(IPrintAsyncNotifyChannel* channel,
                                                    IPrintAsyncNotifyDataObject* data) = 0;
    virtual HRESULT STDMETHODCALLTYPE ChannelClosed(IPrintAsyncNotifyChannel* channel,
                                                    IPrintAsyncNotifyDataObject* data) = 0;
};

// In winspool.drv, to be bound at run time.
extern "C" HRESULT WINAPI CreatePrintAsyncNotifyChannel(LPCWSTR printerName, PrintAsyncNotificationType* type,
                                                        PrintAsyncNotifyUserFilter filter,
                                                        PrintAsyncNotifyConversationStyle style,
                                                        IPrintAsyncNotifyCallback* callback,
                                                        IPrintAsyncNotifyChannel** channel);
