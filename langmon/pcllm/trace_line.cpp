#include "langmon/pcllm/trace_line.h"

#include <windows.h>

#include <strsafe.h>

#include "common/owners.h"

void TraceLine(const char* format, ...) {
    constexpr size_t kFirstSize = 256;
    constexpr size_t kLargestSize = 65536;
    const DWORD error = GetLastError();
    for (size_t size = kFirstSize; size <= kLargestSize; size *= 2) {
        const auto text = AllocGlobal<char>(size);
        va_list arguments;
        va_start(arguments, format);
        const bool fits = text && SUCCEEDED(StringCchVPrintfA(text.get(), size, format, arguments));
        va_end(arguments);
        if (fits) {
            OutputDebugStringA(text.get());
            break;
        }
    }
    SetLastError(error);
}
