#pragma once

#include <windows.h>

#include "common/bytes.h"
#include "common/contracts/private_devmode.h"

namespace standin {

// The universal driver's own bytes, between the public part and the plug-in's block.
struct CoreSettings {
    DWORD pagesPerSheet = 1;
    BOOL isBackToFront = FALSE;
    char inputBin[32] = {};
};

// A whole DEVMODE, of any driver, as a value.
class Devmode {
public:
    static constexpr size_t kBlockOffset = sizeof(DEVMODEW) + sizeof(CoreSettings);

    explicit Devmode(size_t size) : bytes_(std::max(size, sizeof(DEVMODEW))) {}
    explicit Devmode(const DEVMODEW& devmode) : Devmode(size_t{devmode.dmSize} + devmode.dmDriverExtra) {
        std::memcpy(bytes_.data(), &devmode, devmode.dmSize + devmode.dmDriverExtra);
    }

    DEVMODEW* get() { return reinterpret_cast<DEVMODEW*>(bytes_.data()); }
    const DEVMODEW* get() const { return reinterpret_cast<const DEVMODEW*>(bytes_.data()); }
    DEVMODEW* operator->() { return get(); }
    const DEVMODEW* operator->() const { return get(); }
    DWORD Size() const { return static_cast<DWORD>(bytes_.size()); }
    const Bytes& AllBytes() const { return bytes_; }

    // Only for a DEVMODE of this driver.
    CoreSettings& Core() { return *reinterpret_cast<CoreSettings*>(&bytes_[sizeof(DEVMODEW)]); }
    PrivateDevmode& Block() { return *reinterpret_cast<PrivateDevmode*>(&bytes_[kBlockOffset]); }

private:
    Bytes bytes_;
};

// Null for another driver's DEVMODE.
inline const CoreSettings* FindCoreSettings(const DEVMODEW* devmode) {
    const bool isOurs = devmode && devmode->dmSize == sizeof(DEVMODEW) &&
                        devmode->dmDriverExtra == sizeof(CoreSettings) + sizeof(PrivateDevmode);
    return isOurs ? reinterpret_cast<const CoreSettings*>(devmode + 1) : nullptr;
}

inline CoreSettings* FindCoreSettings(DEVMODEW* devmode) {
    return const_cast<CoreSettings*>(FindCoreSettings(static_cast<const DEVMODEW*>(devmode)));
}

}  // namespace standin
