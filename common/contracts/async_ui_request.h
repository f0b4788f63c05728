#pragma once

// A request to the spooler's asynchronous print-UI host, which calls an entry point of the dialogs
// module on the user's desktop.

#include <windows.h>

#include <string>
#include <string_view>

#include "common/bytes.h"

inline constexpr GUID kAsyncUINotificationType = {
    0xF6853F92, 0xEB31, 0x4E23, {0xB6, 0xE7, 0xFD, 0x69, 0x05, 0x61, 0x53, 0xF0}};

namespace AsyncUIEntryPoint {
inline constexpr wchar_t PrintPreview[] = L"EvtDlgAsyncUIEntryPointPrintPreview";
inline constexpr wchar_t JobUI[] = L"EvtDlgAsyncUIEntryPointJobUI";
inline constexpr wchar_t ModelessJobUI[] = L"EvtDlgAsyncUIEntryPointModelessJobUI";
inline constexpr wchar_t ManualDuplexModal[] = L"EvtDlgAsyncUIEntryPointManualDuplexModal";
inline constexpr wchar_t ManualDuplexModeless[] = L"EvtDlgAsyncUIEntryPointManualDuplexModeless";
}  // namespace AsyncUIEntryPoint

// The request text and its terminator, the entry point's record, and a tail of zeros. The record is
// not aligned.
using AsyncUIRequest = Bytes;

inline AsyncUIRequest MakeAsyncUIRequest(std::wstring_view entryPoint, ByteView record) {
    constexpr size_t kTailSize = 20;
    const std::wstring text =
        LR"(<?xml version="1.0" ?>)"
        LR"(<asyncPrintUIRequest xmlns="http://schemas.microsoft.com/2003/print/asyncui/v1/request">)"
        LR"(<v1><requestOpen><customData dll="jobdialogs.dll" entrypoint=")" +
        std::wstring(entryPoint) + LR"(" bidi="true"></customData></requestOpen></v1></asyncPrintUIRequest>)";
    AsyncUIRequest request;
    AppendBytes(request, ViewBytes(text.c_str(), (text.size() + 1) * sizeof(wchar_t)));
    AppendBytes(request, record);
    request.resize(request.size() + kTailSize);
    return request;
}
