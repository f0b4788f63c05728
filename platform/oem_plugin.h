/*
 * Declares the binary contract between the universal printer driver and a plug-in that extends its
 * user interface. The driver creates the plug-in's COM objects, asks GetInfo what they support,
 * hands them its own helper through a publish method, and then calls them for DEVMODE handling,
 * property sheets and print tickets. Parameter records carry the driver's handles and the
 * plug-in's private data from call to call. Field order, method order and numeric values are fixed
 * by the driver, so a change here breaks calls without any compiler error.
 */
#pragma once

// What the universal driver and its user-interface plug-in exchange.

#include <windows.h>

#include "platform/driver_ui.h"

// A forward declaration is enough, since the methods below take this type by pointer alone.
struct IXMLDOMDocument2;

// Class identifiers name the objects that the driver asks the plug-in's class factory for; the
// interface identifiers below are what QueryInterface compares.
inline constexpr CLSID CLSID_OEMUI = {0xABCE80D7, 0x9F46, 0x11D1, {0x88, 0x2A, 0x00, 0xC0, 0x4F, 0xB9, 0x61, 0xEC}};
inline constexpr CLSID CLSID_OEMPTPROVIDER = {
    0x91723892, 0x45D2, 0x48E2, {0x9E, 0xC9, 0x56, 0x23, 0x79, 0xDA, 0xF9, 0x92}};
inline constexpr IID IID_IPrintOemUI = {0xC6A7A9D0, 0x774C, 0x11D1, {0x94, 0x7F, 0x00, 0xA0, 0xC9, 0x06, 0x40, 0xB8}};
inline constexpr IID IID_IPrintOemUI2 = {0x292515F9, 0xB54B, 0x489B, {0x92, 0x75, 0xBA, 0xB5, 0x68, 0x21, 0x39, 0x5E}};
inline constexpr IID IID_IPrintOemPrintTicketProvider = {
    0xBCF5E011, 0xF60A, 0x49FF, {0xAB, 0x2F, 0xE0, 0x6F, 0x4A, 0xBD, 0xF2, 0x81}};
inline constexpr IID IID_IPrintCoreHelper = {
    0xA89EC53E, 0x3905, 0x49C6, {0x9C, 0x1A, 0xC0, 0xA8, 0x81, 0x17, 0xFD, 0xB6}};

// Modes of GetInfo.
inline constexpr DWORD OEMGI_GETSIGNATURE = 1;
inline constexpr DWORD OEMGI_GETINTERFACEVERSION = 2;
inline constexpr DWORD OEMGI_GETVERSION = 3;
inline constexpr DWORD OEMGI_GETPUBLISHERINFO = 4;
// The plug-in answers this mode with the helper interfaces it wants published, such as the one
// numbered just below.
inline constexpr DWORD OEMGI_GETREQUESTEDHELPERINTERFACES = 5;
inline constexpr DWORD OEMPUBLISH_IPRINTCOREHELPER = 1;

// Modes of DevMode.
inline constexpr DWORD OEMDM_SIZE = 1;
inline constexpr DWORD OEMDM_DEFAULT = 2;
// Convert brings a private block of another version or size into the current layout, while merge
// checks an incoming block and carries its valid settings over to the output.
inline constexpr DWORD OEMDM_CONVERT = 3;
inline constexpr DWORD OEMDM_MERGE = 4;

// Modes of CommonUIProp and HideStandardUI.
inline constexpr DWORD OEMCUIP_DOCPROP = 1;
inline constexpr DWORD OEMCUIP_PRNPROP = 2;

// Modes and answers of QueryColorProfile.
inline constexpr ULONG QCP_DEVICEPROFILE = 0;
inline constexpr ULONG QCP_SOURCEPROFILE = 1;
// These two are answers, not modes: they tell whether the profile buffer holds the profile itself
// or the name of its file. The value 1 also occurs among the modes above, so the two sets must not
// be mixed.
inline constexpr ULONG QCP_PROFILEMEMORY = 1;
inline constexpr ULONG QCP_PROFILEDISK = 2;

// Options of BindPrinter.
inline constexpr INT OEMPT_DEFAULT = 0;
inline constexpr INT OEMPT_NOSNAPSHOT = 1;

// A success code other than S_OK: SUCCEEDED accepts it, but a comparison with S_OK does not.
inline constexpr HRESULT S_NO_CONFLICT = 0x00040001;
// The literal is too large for a signed 32-bit HRESULT, hence the cast; the set top bit makes it a
// failure.
inline constexpr HRESULT E_VERSION_NOT_SUPPORTED = static_cast<HRESULT>(0x80040001);

// A table of functions inside the driver. Each takes the driver object as its first argument, and
// the calling convention must match on both sides.
struct OEMUIPROCS {
    BOOL(WINAPI* DrvGetDriverSetting)
    (void* driverObject, const char* feature, void* output, DWORD size, DWORD* needed, DWORD* optionsReturned);
    BOOL(WINAPI* DrvUpdateUISetting)(void* driverObject, void* item, DWORD previousSelection, DWORD mode);
};

// The driver object that these functions expect starts with this record; the plug-in passes the
// pointer back as it received it.
struct OEMUIOBJ {
    DWORD cbSize;
    OEMUIPROCS* pOemUIProcs;
};

// What the UserData of one of the core driver's items points to.
struct USERDATA {
    DWORD dwSize;
    ULONG_PTR dwItemID;
    // The keyword, in narrow characters, tells which feature an item stands for; it is steadier
    // than the item's position in the list.
    char* pKeyWordName;
    DWORD dwReserved[8];
};

// The argument of DevMode. The public DEVMODE and the plug-in's private block each come as an
// input and an output pointer, and which of them matter depends on the mode.
struct OEMDMPARAM {
    DWORD cbSize;
    void* pdriverobj;
    HANDLE hPrinter;
    HANDLE hModule;
    DEVMODEW* pPublicDMIn;
    DEVMODEW* pPublicDMOut;
    void* pOEMDMIn;
    void* pOEMDMOut;
    // For OEMDM_SIZE the plug-in returns the size of its private block here; in the other modes it
    // gives the room available.
    DWORD cbBufSize;
};

// CommonUIProp gets this record twice. The first call has no pOEMOptItems and asks for the count
// in cOEMOptItems; the second supplies an array of that many items to fill.
struct OEMCUIPPARAM {
    DWORD cbSize;
    OEMUIOBJ* poemuiobj;
    HANDLE hPrinter;
    wchar_t* pPrinterName;
    HANDLE hModule;
    // Memory for texts and records that must last as long as the sheets comes from this heap,
    // which the driver frees as a whole.
    HANDLE hOEMHeap;
    DEVMODEW* pPublicDM;
    void* pOEMDM;
    DWORD dwFlags;
    OPTITEM* pDrvOptItems;
    DWORD cDrvOptItems;
    OPTITEM* pOEMOptItems;
    DWORD cOEMOptItems;
    void* pOEMUserData;
    // Set by the plug-in, so that the driver reports events on the option items to it.
    LONG(WINAPI* OEMCUIPCallback)(CPSUICBPARAM* callback, OEMCUIPPARAM* parameters);
};

// The counterpart of OEMCUIPPARAM for whole property pages: it has no option items, but carries
// the plug-in's own data in pOEMUserData.
struct OEMUIPSPARAM {
    DWORD cbSize;
    OEMUIOBJ* poemuiobj;
    HANDLE hPrinter;
    wchar_t* pPrinterName;
    HANDLE hModule;
    HANDLE hOEMHeap;
    DEVMODEW* pPublicDM;
    void* pOEMDM;
    void* pOEMUserData;
    DWORD dwFlags;
    void* pOemEntry;
};

struct PRINT_FEATURE_OPTION {
    const char* pszFeature;
    const char* pszOption;
};

// The universal driver's own features, by keyword. Without a DEVMODE it works on that of the open sheets.
struct IPrintCoreHelper : IUnknown {
    virtual HRESULT WINAPI GetOption(const DEVMODEW* devmode, DWORD size, const char* feature, const char** option) = 0;
    // Several pairs can be set in one call; resolveConflicts lets the driver change other features
    // to make them fit.
    virtual HRESULT WINAPI SetOptions(DEVMODEW* devmode, DWORD size, BOOL resolveConflicts,
                                      const PRINT_FEATURE_OPTION* pairs, DWORD count, DWORD* written,
                                      DWORD* result) = 0;
    virtual HRESULT WINAPI EnumConstrainedOptions(const DEVMODEW* devmode, DWORD size, const char* feature,
                                                  const char*** options, DWORD* count) = 0;
    virtual HRESULT WINAPI WhyConstrained(const DEVMODEW* devmode, DWORD size, const char* feature, const char* option,
                                          const PRINT_FEATURE_OPTION** reasons, DWORD* count) = 0;
    virtual HRESULT WINAPI EnumFeatures(const char*** features, DWORD* count) = 0;
    virtual HRESULT WINAPI EnumOptions(const char* feature, const char*** options, DWORD* count) = 0;
    virtual HRESULT WINAPI GetFontSubstitution(const wchar_t* font, const wchar_t** deviceFont) = 0;
    virtual HRESULT WINAPI SetFontSubstitution(const wchar_t* font, const wchar_t* deviceFont) = 0;
    virtual HRESULT WINAPI CreateInstanceOfMSXMLObject(REFCLSID classId, IUnknown* outer, DWORD context,
                                                       REFIID interfaceId, void** object) = 0;
};

// The order of the methods is the layout of the virtual table. A method that is not supported
// still needs its slot and answers with E_NOTIMPL.
struct IPrintOemUI : IUnknown {
    virtual HRESULT WINAPI GetInfo(DWORD mode, void* buffer, DWORD size, DWORD* needed) = 0;
    virtual HRESULT WINAPI DevMode(DWORD mode, OEMDMPARAM* parameters) = 0;
    virtual HRESULT WINAPI PublishDriverInterface(IUnknown* driver) = 0;
    virtual HRESULT WINAPI CommonUIProp(DWORD mode, OEMCUIPPARAM* parameters) = 0;
    virtual HRESULT WINAPI DocumentPropertySheets(PROPSHEETUI_INFO* sheet, LPARAM parameter) = 0;
    virtual HRESULT WINAPI DevicePropertySheets(PROPSHEETUI_INFO* sheet, LPARAM parameter) = 0;
    virtual HRESULT WINAPI DevQueryPrintEx(OEMUIOBJ* driver, void* query, DEVMODEW* devmode, void* block) = 0;
    // A plug-in that does not change the answer passes on oldResult, the value found before it was
    // asked.
    virtual HRESULT WINAPI DeviceCapabilities(OEMUIOBJ* driver, HANDLE printer, wchar_t* deviceName, WORD capability,
                                              void* output, DEVMODEW* devmode, void* block, DWORD oldResult,
                                              DWORD* result) = 0;
    virtual HRESULT WINAPI UpgradePrinter(DWORD level, BYTE* info) = 0;
    virtual HRESULT WINAPI PrinterEvent(wchar_t* printerName, INT event, DWORD flags, LPARAM parameter) = 0;
    virtual HRESULT WINAPI DriverEvent(DWORD event, DWORD level, BYTE* driverInfo, LPARAM parameter) = 0;
    virtual HRESULT WINAPI QueryColorProfile(HANDLE printer, OEMUIOBJ* driver, DEVMODEW* devmode, void* block,
                                             ULONG mode, void* profile, ULONG* size, FLONG* kind) = 0;
    virtual HRESULT WINAPI FontInstallerDlgProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) = 0;
    virtual HRESULT WINAPI UpdateExternalFonts(HANDLE printer, HANDLE heap, wchar_t* cartridges) = 0;
};

// The added methods follow the inherited ones, so a caller that knows just IPrintOemUI can use the
// same object.
struct IPrintOemUI2 : IPrintOemUI {
    virtual HRESULT WINAPI QueryJobAttributes(HANDLE printer, DEVMODEW* devmode, DWORD level, BYTE* attributes) = 0;
    virtual HRESULT WINAPI HideStandardUI(DWORD mode) = 0;
    virtual HRESULT WINAPI DocumentEvent(HANDLE printer, HDC dc, INT escape, ULONG inputSize, void* input,
                                         ULONG outputSize, void* output, INT* result) = 0;
};

// BindPrinter comes before the conversions and fixes the schema version, chosen from those that
// GetSupportedVersions reports.
struct IPrintOemPrintTicketProvider : IUnknown {
    virtual HRESULT WINAPI GetSupportedVersions(HANDLE printer, INT** versions, INT* count) = 0;
    virtual HRESULT WINAPI BindPrinter(HANDLE printer, INT version, INT* options, INT* namespaceCount,
                                       BSTR** namespaces) = 0;
    virtual HRESULT WINAPI PublishPrintTicketHelper(IUnknown* helper) = 0;
    virtual HRESULT WINAPI QueryDeviceDefaultNamespace(BSTR* uri) = 0;
    // The two conversions mirror each other: the ticket is input here and output below, and block
    // is the plug-in's private part of the DEVMODE.
    virtual HRESULT WINAPI ConvertPrintTicketToDevMode(IXMLDOMDocument2* ticket, ULONG devmodeSize, DEVMODEW* devmode,
                                                       ULONG blockSize, void* block) = 0;
    virtual HRESULT WINAPI ConvertDevModeToPrintTicket(ULONG devmodeSize, DEVMODEW* devmode, ULONG blockSize,
                                                       void* block, IXMLDOMDocument2* ticket) = 0;
    virtual HRESULT WINAPI CompletePrintCapabilities(IXMLDOMDocument2* ticket, IXMLDOMDocument2* capabilities) = 0;
    virtual HRESULT WINAPI ExpandIntentOptions(IXMLDOMDocument2* ticket) = 0;
    virtual HRESULT WINAPI ValidatePrintTicket(IXMLDOMDocument2* ticket) = 0;
};
