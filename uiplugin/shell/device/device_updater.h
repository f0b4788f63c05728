#pragma once

#include <span>
#include <string>

#include "common/contracts/device_servers.h"
#include "common/printer_access.h"
#include "uiplugin/engine/pml_oid_source.h"

// Asks a network printer for the values of the product's OID file, and stores its answers for the user.
class CDeviceUpdater : Pinned {
public:
    // Both stay the caller's.
    CDeviceUpdater(HANDLE printer, CPrinterAccess& access) : printer_(printer), access_(access) {}

    // Does nothing without COM, or for a user who may not administer the printer.
    void Update();
    // By the stored answers. False when there is none.
    bool HasDuplexUnit(DWORD& value) const;

private:
    using Nodes = std::span<const PmlOidEntry>;

    bool BeginDeviceAccess();
    void RunDeviceUpdate();
    bool CheckDeviceSupport() const;
    bool LoadOidNodes(std::vector<PmlOidEntry>& nodes) const;

    bool MarkBidiValues(Nodes nodes) const;
    bool IsModelNameKnown(Nodes nodes) const;

    // Whether the device replied to every batch.
    bool QueryDeviceOids(Nodes nodes) const;
    bool QueryBatch(IQueryConnection& connection, IOidList& list, Nodes batch, bool& lacksMemorySize) const;
    void QueryMemorySize(IQueryConnection& connection, IOidList& list) const;
    // False when the OID has no value.
    bool StoreAnswer(IOidList& list, LONG index, const wchar_t* name) const;

    HANDLE printer_;
    CPrinterAccess& access_;
    UniquePrinter administered_;
};
