/*
 * Sweeps a failure through a piece of work: each pass lets one more covered call succeed before
 * the next one fails, until a pass ends with nothing struck.
 */
#include "standin/strain/fault.h"

namespace standin {

void Fault::AddRegistryAndPrinterCalls() {
    // The registry and printer data functions return their error code, so the error itself is
    // their failure value; the others return FALSE.
    constexpr LONG kError = ERROR_NO_SYSTEM_RESOURCES;
    Add({
        STANDIN_FAULTY(*this, RegOpenKeyExW, kError),
        STANDIN_FAULTY(*this, RegCreateKeyExW, kError),
        STANDIN_FAULTY(*this, RegQueryValueExW, kError),
        STANDIN_FAULTY(*this, RegSetValueExW, kError),
        STANDIN_FAULTY(*this, RegDeleteValueW, kError),
        STANDIN_FAULTY(*this, OpenPrinterW, FALSE),
        STANDIN_FAULTY(*this, GetPrinterW, FALSE),
        STANDIN_FAULTY(*this, GetPrinterDriverW, FALSE),
        STANDIN_FAULTY(*this, GetPrinterDriverDirectoryW, FALSE),
        STANDIN_FAULTY(*this, GetPrinterDataW, kError),
        STANDIN_FAULTY(*this, GetPrinterDataExW, kError),
        STANDIN_FAULTY(*this, SetPrinterDataW, kError),
        STANDIN_FAULTY(*this, SetPrinterDataExW, kError),
        STANDIN_FAULTY(*this, DeletePrinterDataExW, kError),
    });
}

int ForEachFault(const std::function<void(Fault&)>& work) {
    // If the unhindered work makes three covered calls, it runs four times, with call 0 to 3, and
    // the answer is 3.
    for (int call = 0;; ++call) {
        Fault fault(call);
        work(fault);
        if (fault.Struck().empty())
            return call;
    }
}

}  // namespace standin
