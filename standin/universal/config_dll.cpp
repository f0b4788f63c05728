// The configuration DLL: what winspool and the common property sheets call.

#include "common/guarded.h"
#include "common/module.h"
#include "common/spooler.h"
#include "standin/universal/universal_driver.h"

using namespace standin;

namespace {

constexpr LONG kRefused = -1;

// Wine hands over a name and often no handle.
std::wstring PrinterName(HANDLE printer, const wchar_t* name) {
    // The name behind the handle wins. The given name serves when there is no handle or the copy
    // fails, and an empty string when there is no name either.
    wchar_t own[MAX_PATH];
    return printer && CopyPrinterName(printer, own, MAX_PATH) ? own : name ? name : L"";
}

// Without DM_IN_BUFFER the pointer is not looked at, even when it is set.
const DEVMODEW* InputOf(const DOCUMENTPROPERTYHEADER& request) {
    return request.fMode & DM_IN_BUFFER ? request.pdmIn : nullptr;
}

// Copies the private bytes along with the public part, so the caller's buffer must hold as many
// bytes as AnswerWithoutSheets reports for a request of mode 0.
void WriteOutput(const DOCUMENTPROPERTYHEADER& request, const Devmode& devmode) {
    if (request.pdmOut && (request.fMode & DM_OUT_BUFFER))
        std::memcpy(request.pdmOut, devmode.get(), devmode.Size());
}

// Open sheets: those of a document when there is a request, else those of the device. They last until
// both the driver's and the plug-in's callback have been told to destroy.
class Sheets : Pinned {
public:
    // The members depend on each other in the order of their declaration: the title needs the
    // name, and the DEVMODE is made by the driver. Moving a member in the class changes that
    // order.
    Sheets(std::wstring printerName, const DOCUMENTPROPERTYHEADER* request)
        : name_(std::move(printerName)),
          title_(name_ + (request ? L" Printing Preferences" : L" Properties")),
          request_(request ? std::optional(*request) : std::nullopt),
          driver_(name_),
          devmode_(driver_.Merged(request ? InputOf(*request) : nullptr)) {
        // From here on, a helper call without a DEVMODE changes the same one that the document
        // sheets edit.
        driver_.Helper().SetSheetDevmode(devmode_.get());
        parameters_.cbSize = sizeof parameters_;
        parameters_.poemuiobj = driver_.UiObject();
        parameters_.hPrinter = driver_.Printer();
        parameters_.pPrinterName = name_.data();
        parameters_.hModule = driver_.Module();
        parameters_.hOEMHeap = GetProcessHeap();
        parameters_.pPublicDM = request ? devmode_.get() : nullptr;
        parameters_.pOEMDM = request ? &devmode_.Block() : nullptr;
        parameters_.dwFlags = request ? request->fMode : 0;
        // CallPlugin is a static function and finds its object through this pointer.
        parameters_.pOemEntry = this;
    }

    // The object belongs to no scope: UserData carries it from one call to the next, and Release
    // deletes it after the last callback is destroyed.
    static LONG Open(PROPSHEETUI_INFO& info, std::wstring printerName, const DOCUMENTPROPERTYHEADER* request) {
        auto* const sheets = new Sheets(std::move(printerName), request);
        info.UserData = reinterpret_cast<ULONG_PTR>(sheets);
        // Stands until PROPSHEETUI_REASON_SET_RESULT brings another result, so sheets closed
        // without one count as cancelled.
        info.Result = CPSUI_CANCEL;
        sheets->driver_.Plugin().HideStandardUI(request ? OEMCUIP_DOCPROP : OEMCUIP_PRNPROP);
        return info.pfnComPropSheet(info.hComPropSheet, CPSFUNC_ADD_PFNPROPSHEETUI,
                                    reinterpret_cast<LPARAM>(&CallPlugin),
                                    reinterpret_cast<LPARAM>(&sheets->parameters_))
                   ? 1
                   : kRefused;
    }

    static LONG Continue(PROPSHEETUI_INFO& info, LPARAM parameter) {
        auto* const sheets = reinterpret_cast<Sheets*>(info.UserData);
        if (!sheets)
            return kRefused;
        switch (info.Reason) {
        case PROPSHEETUI_REASON_GET_INFO_HEADER:
            sheets->Describe(*reinterpret_cast<PROPSHEETUI_INFO_HEADER*>(parameter));
            return 1;
        case PROPSHEETUI_REASON_SET_RESULT:
            // The result must be passed on into `info`, where the caller of the sheets finds it.
            info.Result = reinterpret_cast<SETRESULT_INFO*>(parameter)->Result;
            if (info.Result == CPSUI_OK)
                sheets->Accept();
            return 1;
        case PROPSHEETUI_REASON_DESTROY:
            // Cleared before the release, which may delete the object, so that a later call finds
            // no pointer and is refused.
            info.UserData = 0;
            sheets->Release();
            return 1;
        default: return kRefused;
        }
    }

private:
    static LONG WINAPI CallPlugin(PROPSHEETUI_INFO* info, LPARAM parameter) {
        auto& sheets = *static_cast<Sheets*>(reinterpret_cast<OEMUIPSPARAM*>(info->lParamInit)->pOemEntry);
        // The count starts at 1 for the driver's own callback, and this makes it 2. The first
        // destroy leaves 1, and the second deletes the object, whichever callback it reaches.
        if (info->Reason == PROPSHEETUI_REASON_INIT)
            ++sheets.users_;
        IPrintOemUI2& plugin = sheets.driver_.Plugin();
        // The plug-in is called before its result is read, so Accept below sees the settings it
        // has just stored.
        const HRESULT result = sheets.request_ ? plugin.DocumentPropertySheets(info, parameter)
                                               : plugin.DevicePropertySheets(info, parameter);
        if (info->Reason == PROPSHEETUI_REASON_SET_RESULT && info->Result == CPSUI_OK)
            Guarded([&] { sheets.Accept(); });
        else if (info->Reason == PROPSHEETUI_REASON_DESTROY)
            sheets.Release();
        // The object may be gone by now, so only the local result is used.
        return FAILED(result) ? kRefused : 1;
    }

    void Describe(PROPSHEETUI_INFO_HEADER& header) {
        header.pTitle = title_.data();
        header.hInst = ThisModule();
    }

    // May run more than once. Each run merges the edited DEVMODE anew and writes over the earlier
    // output. Device sheets have no request and so only set the flag.
    void Accept() {
        isAccepted_ = true;
        if (request_)
            WriteOutput(*request_, driver_.Merged(devmode_.get()));
    }

    void Release() {
        if (--users_ > 0)
            return;
        // A page may apply its changes after another has set the result.
        if (isAccepted_)
            Guarded([&] { Accept(); });
        // Nothing may touch a member after this.
        delete this;
    }

    std::wstring name_;
    std::wstring title_;
    // The structure is a copy, but its pointers still lead to the caller's buffers, which must
    // last as long as the sheets.
    std::optional<DOCUMENTPROPERTYHEADER> request_;
    UniversalDriver driver_;
    Devmode devmode_;
    OEMUIPSPARAM parameters_ = {};
    int users_ = 1;
    bool isAccepted_ = false;
};

LONG AnswerWithoutSheets(DOCUMENTPROPERTYHEADER& request) {
    UniversalDriver driver(PrinterName(request.hPrinter, request.pszPrinterName));
    // Mode 0 or a missing output buffer asks for the size, which goes both into the request and
    // into the return value.
    if (request.fMode == 0 || !request.pdmOut)
        return request.cbOut = driver.DevmodeSize();
    WriteOutput(request, driver.Merged(InputOf(request)));
    return CPSUI_OK;
}

}  // namespace

extern "C" LONG WINAPI DrvDocumentPropertySheets(PROPSHEETUI_INFO* info, LPARAM parameter) {
    return Guarded(kRefused, [&] {
        // Without `info` the parameter is the request itself. With it, the request comes in
        // lParamInit, and only the first call, the one for INIT, reads it there.
        if (!info)
            return AnswerWithoutSheets(*reinterpret_cast<DOCUMENTPROPERTYHEADER*>(parameter));
        if (info->Reason != PROPSHEETUI_REASON_INIT)
            return Sheets::Continue(*info, parameter);
        const auto* request = reinterpret_cast<DOCUMENTPROPERTYHEADER*>(info->lParamInit);
        return Sheets::Open(*info, PrinterName(request->hPrinter, request->pszPrinterName), request);
    });
}

extern "C" LONG WINAPI DrvDevicePropertySheets(PROPSHEETUI_INFO* info, LPARAM parameter) {
    return Guarded(kRefused, [&] {
        if (info->Reason != PROPSHEETUI_REASON_INIT)
            return Sheets::Continue(*info, parameter);
        const auto* request = reinterpret_cast<DEVICEPROPERTYHEADER*>(info->lParamInit);
        // The null request is what marks these as the sheets of the device.
        return Sheets::Open(*info, PrinterName(request->hPrinter, request->pszPrinterName), nullptr);
    });
}

extern "C" DWORD WINAPI DrvDeviceCapabilities(HANDLE printer, wchar_t* name, WORD capability, void* output,
                                              DEVMODEW* devmode) {
    // GDI_ERROR is 0xFFFFFFFF, the -1 by which DeviceCapabilities reports failure. The driver
    // object lives for this one question.
    return Guarded(DWORD{GDI_ERROR},
                   [&] { return UniversalDriver(PrinterName(printer, name)).Capability(capability, output, devmode); });
}
