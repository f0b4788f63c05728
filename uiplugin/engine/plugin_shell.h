#pragma once

// What the engine calls back on the plug-in around it. It uses none of the results.

#include <windows.h>

#include "common/status.h"

class CPrinterAccess;
struct OEMUIPSPARAM;

class IPluginShell {
public:
    // While features are loaded: from the DEVMODE of the open sheets, or from that of a colour-profile query.
    virtual EngineStatus SyncSnapshotToSettings(DEVMODEW* devmode) = 0;
    virtual EngineStatus SyncDevmodeToSettings(DEVMODEW* devmode, void* block) = 0;
    // After that: brings the printer's auto-configuration up to date.
    virtual EngineStatus RunZelUpdate(CPrinterAccess* printer) = 0;
    // When the sheets are applied: from the features to their DEVMODE.
    virtual EngineStatus SyncPublicDevmode(OEMUIPSPARAM* sheet) = 0;

protected:
    ~IPluginShell() = default;
};

class IDocEventProcessor {
public:
    // Sets the features from the document's DEVMODE.
    virtual EngineStatus ResyncFromDevmode() = 0;

protected:
    ~IDocEventProcessor() = default;
};
