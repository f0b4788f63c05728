#pragma once

#include "common/contracts/async_ui_request.h"

// For the user of the job, with an answer.
inline constexpr wchar_t kBidiChannel[] = L"bidi";
// For all users.
inline constexpr wchar_t kUnidiChannel[] = L"unidi";

// Sends a request made by MakeAsyncUIRequest and waits for the host: ten seconds for a modeless
// warning, else without limit. True only for a positive answer. Throws nothing.
bool SendAsyncUIRequest(const wchar_t* printerName, const wchar_t* channelKind, ByteView request);
