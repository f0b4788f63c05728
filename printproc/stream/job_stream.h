#pragma once

#include <windows.h>

#include <optional>

#include "common/bytes.h"
#include "printproc/driver_files.h"

// A job's spooled bytes, read from the beginning in blocks.
class JobStream {
public:
    explicit JobStream(const wchar_t* name) : stream_(OpenPrinterByName(name)) {}

    // Null when it could not be opened.
    HANDLE Handle() const { return stream_.get(); }

    // Empty at the end of the data, nothing on failure. Valid until the next call.
    std::optional<ByteView> Read() {
        DWORD size = 0;
        if (!ReadPrinter(Handle(), block_.data(), kBlockSize, &size))
            return GetLastError() == ERROR_HANDLE_EOF ? std::optional(ByteView()) : std::nullopt;
        return ViewBytes(block_.data(), std::min(size, kBlockSize));
    }

private:
    static constexpr DWORD kBlockSize = 65536;

    UniquePrinter stream_;
    Bytes block_ = Bytes(kBlockSize);
};
