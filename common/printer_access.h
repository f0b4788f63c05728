#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "common/driver_ini.h"
#include "common/owners.h"
#include "common/status.h"

class CWideString;

enum class PortKind : DWORD {
    Network = 1,
    Lpt1 = 2,
    Lpt2 = 3,
    Lpt3 = 4,
    Usb = 5,
    Dot4 = 6,
    File = 7,
    Path = 9,
};

inline constexpr size_t kComponentSize = 50;
// Stored in place of a serial number that is not known.
inline constexpr wchar_t kNoSerialNumber[] = L"<unavailable>";

// ReadComponentFile and the path of GetComponentPath, for an INI that the caller found.
bool ReadComponentValue(const wchar_t* ini, wchar_t (&value)[kComponentSize], const wchar_t* defaultValue,
                        const wchar_t* key);
bool ComponentPathOf(const wchar_t* file, wchar_t (&path)[MAX_PATH]);

// CPrinterAccess::IsZelPresent, for a handle that the caller holds.
EngineStatus IsZelPresent(HANDLE printer, bool& isPresent);

// What a printer's level-2 information tells. None for a port without a name.
std::optional<PortKind> PortKindOf(const wchar_t* port);
// Not a queue of a server, nor one of the ports that a remote desktop redirects.
bool IsLocalQueue(const PRINTER_INFO_2W& info);

// A printer, its driver's files and the questions asked of both. Without a handle every operation
// fails; none throws. The plug-in hands its object to the presentation module, which runs its own
// build of these operations on it: the fields are part of the contract between the two.
class CPrinterAccess : Pinned {
public:
    // Opens the printer again with every right, or else borrows the handle.
    explicit CPrinterAccess(HANDLE printer);
    // Opens the printer with every right, or else for use.
    explicit CPrinterAccess(const wchar_t* name);
    explicit CPrinterAccess(wchar_t* name) : CPrinterAccess(static_cast<const wchar_t*>(name)) {}
    ~CPrinterAccess() { Close(); }

    void Close();
    HANDLE GetHandle() const { return printer_; }
    // Whether the handle was opened here by the printer's name, with the rights that another opening by
    // that name gets; a borrowed one may have others.
    bool OpenedByName() const { return printer_ && !borrowed_; }
    bool GetPrinterName(wchar_t* buffer, DWORD size) const;
    static LocalPtr<DRIVER_INFO_3W> GetDriverInfo3(HANDLE printer, const wchar_t* name, const DEVMODEW* devmode);

    bool FindDriverIni(bool force = false);
    bool HasDriverIni() const { return iniFound_; }
    // In upper case.
    const wchar_t* GetDriverIni() const { return driverIni_; }
    // As the spooler spells it; empty until the INI is found.
    const DriverIniLocator& GetFoundDriverIni() const { return foundIni_; }
    // Needs the INI found. A long value is cut; an empty one fails and leaves `value` alone.
    bool ReadComponentFile(wchar_t (&value)[kComponentSize], const wchar_t* defaultValue, const wchar_t* key) const;
    // The full path of the file that a key of the INI names. Finds the INI when that is still to do.
    bool GetComponentPath(const wchar_t* key, wchar_t (&path)[MAX_PATH]);

    bool GetPortName(CWideString& name) const;
    bool GetPortKind(PortKind& kind) const;
    bool IsLocalQueue() const;
    // Answers 1 without a printer, else 0.
    EngineStatus IsDirectPrinting(bool& isDirect) const;
    // Whether the printer was auto-configured.
    EngineStatus IsZelPresent(bool& isPresent) const;
    // Copies the serial number from the language monitor's status text to a value of its own.
    bool UpdateSerialNumber() const;

    static bool IsUacActive();
    // Tells the user when the program does not start.
    static bool LaunchProgram(const wchar_t* commandLine);

private:
    HANDLE printer_ = nullptr;
    BOOL borrowed_ = FALSE;
    wchar_t driverIni_[MAX_PATH] = {};
    BOOL iniFound_ = FALSE;
    DriverIniLocator foundIni_;
};
