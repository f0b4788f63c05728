#pragma once

#include "common/contracts/feature_ids.h"
#include "common/contracts/private_devmode.h"
#include "common/owners.h"
#include "common/status.h"
#include "platform/oem_plugin.h"
#include "uiplugin/engine/driver_state_interface.h"

class CDevmodeSync;

// Whether the DEVMODE has a private block whose checksums hold.
bool IsPrivateDevmodeValid(const DEVMODEW* devmode);

struct DocumentEventCall {
    HANDLE printer;
    HDC dc;
    INT escape;
    ULONG inputSize;
    void* input;
    ULONG outputSize;
    void* output;
    INT* result;
};

// Gives each device context a DEVMODE whose private block agrees with what the application changed in
// the public fields. Nothing is kept from one event to the next.
class CDocEventProcessor final : public IDocEventProcessor, Pinned {
public:
    // Always S_OK: an event that fails leaves its result as it was.
    HRESULT DocumentEvent(IDriverState* state, CDevmodeSync* sync, const DocumentEventCall& call,
                          IPrintCoreHelper* helper);
    static HRESULT DriverEvent(IDriverState* state, DWORD event, DWORD level, BYTE* driverInfo, LPARAM parameter);
    static HRESULT PrinterEvent(IDriverState* state, wchar_t* printerName, INT event, DWORD flags, LPARAM parameter);

    // Takes the event's DEVMODE into the features: first its block, then its changed public fields.
    EngineStatus ResyncFromDevmode() override;
    static EngineStatus FillPublicDevmode(IDriverState* state, DEVMODEW& devmode, DWORD size, IPrintCoreHelper* helper);

private:
    void ReplaceDevmode(const DocumentEventCall& call);
    EngineStatus PrepareOutputDevmode(const DEVMODEW& input);
    bool TakePublicChanges(const DocumentEventCall& call, DEVMODEW* input);
    static EngineStatus ApplyPublicDevmode(IDriverState& state, const DEVMODEW& devmode, const PrivateDevmode& block);
    void Reset();

    IDriverState* state_ = nullptr;
    CDevmodeSync* sync_ = nullptr;
    IPrintCoreHelper* helper_ = nullptr;
    // The spooler's, once it is handed over, until it comes back with the event that follows.
    GlobalPtr<DEVMODEW> output_;
    PrivateDevmode* outputBlock_ = nullptr;
    DWORD outputSize_ = 0;
    bool isResynced_ = false;
};
