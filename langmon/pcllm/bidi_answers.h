#pragma once

#include <windows.h>

#include "langmon/pcllm/langmon_port.h"

// Answers "EnumSchema", "Get" and "GetAll" in the router's memory, which the caller frees. The result is
// a Win32 error code; on failure there is no response.
DWORD AnswerBidiRequest(LangmonPort& port, const wchar_t* action, const BIDI_REQUEST_CONTAINER* requests,
                        BIDI_RESPONSE_CONTAINER*& response);
