#pragma once

#include <span>

#include "common/bytes.h"
#include "uiplugin/shell/autoconfig/zel_record.h"

enum class ZelStatus : DWORD { NotStarted = 0, NoFeatures = 1, Failed = 2, Applied = 3 };

// What the printer's data says of its auto-configuration. Without a printer, operations answer
// ERROR_INVALID_HANDLE.
class CZelStatusStore {
public:
    // The handle stays the caller's.
    explicit CZelStatusStore(HANDLE printer) : printer_(printer) {}

    // Gives freshly loaded features the stored defaults and locks.
    EngineStatus ApplySnapshot(IFeatureStore* store) const;
    // Writes no more records than the stored count.
    EngineStatus WriteSnapshot(std::span<const ZelRecord> records) const;
    EngineStatus WriteFeatureCount(DWORD count) const;
    // 0 when it cannot be read.
    DWORD ReadFeatureCount() const;
    EngineStatus WriteInstallComplete(bool ended) const;
    EngineStatus WriteStatus(ZelStatus status) const;
    // Only presence is written.
    EngineStatus WriteZelPresent(bool isPresent) const;
    // The time now, in UTC. Answers kFailure without a printer.
    EngineStatus WriteInstallDate() const;

private:
    EngineStatus Write(const wchar_t* name, DWORD type, ByteView data) const;

    HANDLE printer_;
};
