#pragma once

// The status field of a printer's IEEE 1284 device ID, and what it means for the print queue.

#include <windows.h>

#include <array>
#include <optional>
#include <string_view>

enum class DeviceState : DWORD {
    Idle,
    Busy,
    Printing,
    TurningOff,
    PrintingReport,
    Cancelling,
    InputStalled,
    DryWait,
    PenChange,
    OutOfPaper,
    BannerEject,
    BannerMismatch,
    PhotoMismatch,
    DuplexMismatch,
    PaperJam,
    CarriageStall,
    PaperStall,
    PenFailure,
    HardError,
    PoweredDown,
    PanelTest,
    CleanOutOpen,
};

struct SupplyRecord {
    DWORD PenType;
    DWORD LevelState;
    DWORD Level;
};

struct DeviceStatus {
    DWORD Version;
    DWORD CoverState;
    DWORD DuplexState;
    DWORD InputBinState;
    ::DeviceState DeviceState;
    DWORD SupplyLayout;
    std::array<SupplyRecord, 8> Supplies;
};

// The value of the last "VSTATUS:" or "S:" key.
std::optional<std::string_view> FindStatusField(std::string_view deviceId);
// Nothing for a device ID without a status field. What a short field lacks counts as 0.
std::optional<DeviceStatus> DecodeDeviceStatus(std::string_view deviceId);

// A PORT_STATUS_ value, or 0, with its PORT_STATUS_TYPE_.
struct PortStatus {
    DWORD status;
    DWORD severity;
};

PortStatus PortStatusOf(const DeviceStatus& device);
bool HasDuplexUnit(const DeviceStatus& device);

inline constexpr int kUnknownValue = -1;

// The code of the set of pens in the printer, or kUnknownValue.
int PenStatusOf(const DeviceStatus& device);
