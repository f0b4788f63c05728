/*
 * Answers the driver's GetInfo and DevMode questions about the private block that accompanies a
 * DEVMODE. DevMode requires a printer handle in every mode, then calls Answer, which reports the
 * block's size, writes a default block, or merges. Convert and merge take the same path: Merge
 * checks its inputs before it writes, records the public fields and the host program in the input
 * block, copies that block to the output, and lastly updates the public output if there is one.
 */
#include "uiplugin/shell/oem_devmode.h"

#include "common/bytes.h"
#include "common/contracts/private_devmode.h"
#include "common/guarded.h"
#include "common/printer_access.h"
#include "common/spooler.h"
#include "common/system_info.h"
#include "common/text.h"
#include "uiplugin/shell/public_devmode.h"

namespace {

bool HasOutputBlock(const OEMDMPARAM& parameters) {
    return parameters.pOEMDMOut && parameters.cbBufSize >= sizeof(PrivateDevmode);
}

bool WriteDefault(const OEMDMPARAM& parameters) {
    if (!HasOutputBlock(parameters))
        return false;
    auto& block = *static_cast<PrivateDevmode*>(parameters.pOEMDMOut);
    block = {};
    StampPrivateDevmodeHeader(block);
    return true;
}

// A block that was never filled in has neither a size nor a GUID.
bool IsConvertible(const PrivateDevmode& block) {
    if (block.Size != 0 && block.Size != sizeof block)
        return false;
    const GUID guid = block.BlockGuid;
    // One zero byte anywhere in the GUID is enough to pass; a GUID with none must match exactly.
    return guid == kPrivateDevmodeGuid || std::ranges::count(BytesOf(guid), 0) > 0;
}

// The printer's record as the caller's handle reads it: opening the printer again by its name, as
// CPrinterAccess does, reads the same record with two more round trips to the spooler.
bool IsLocalQueueOf(HANDLE printer) {
    const auto info = GetPrinterInfo2(printer);
    // A printer whose record cannot be read counts as not local, so RecordHostProgram still
    // records the user name for it.
    return info && IsLocalQueue(*info);
}

void RecordHostProgram(PrivateDevmode& block, HANDLE printer) {
    DWORD length = 0;
    if (GetHostExePath(block.HostPath, sizeof block.HostPath, &length) != kSuccess)
        return;
    // Terminates the path before RecordedProgram reads the block.
    block.HostPath[sizeof block.HostPath - 1] = 0;
    const auto program = RecordedProgram(block);
    if (!program)
        return;
    // The spooler is asked only when the host is not spoolsv.exe. The buffer starts zeroed because
    // all of it is copied into the block, not just the name.
    if (wchar_t user[MAX_PATH] = {};
        *program != L"spoolsv.exe" && !IsLocalQueueOf(printer) && GetUserNameText(user, MAX_PATH) == kSuccess)
        std::memcpy(block.UserName, user, sizeof user);
    // DEVMODEs that have passed through these programs lose their last bytes.
    if (EqualsNoCase(*program, L"WAOL.exe") || EqualsNoCase(*program, L"Splwow64.exe"))
        block.Checksum2 = block.Checksum;
}

void CarryPublicFields(const DEVMODEW& input, DEVMODEW& output) {
    if (output.dmPaperSize != input.dmPaperSize)
        WritePublicField(output, Feature::PaperSize, input.dmPaperSize);
    WritePublicField(output, Feature::Duplex, input.dmDuplex);
    WritePublicField(output, Feature::MediaType, input.dmMediaType);
}

bool Merge(const OEMDMPARAM& parameters) {
    auto* const input = static_cast<PrivateDevmode*>(parameters.pOEMDMIn);
    if (!input || !parameters.pPublicDMIn || !HasOutputBlock(parameters) || !IsConvertible(*input))
        return false;
    input->PublicPaperSize = parameters.pPublicDMIn->dmPaperSize;
    input->PublicDuplex = parameters.pPublicDMIn->dmDuplex;
    RecordHostProgram(*input, parameters.hPrinter);
    // memmove rather than memcpy, so input and output may be the same block or overlap.
    std::memmove(parameters.pOEMDMOut, input, sizeof *input);
    if (parameters.pPublicDMOut)
        CarryPublicFields(*parameters.pPublicDMIn, *parameters.pPublicDMOut);
    return true;
}

bool Answer(DWORD mode, OEMDMPARAM& parameters) {
    switch (mode) {
    // Needs no output buffer; the modes that write a block fail when cbBufSize is smaller than
    // this.
    case OEMDM_SIZE: parameters.cbBufSize = sizeof(PrivateDevmode); return true;
    case OEMDM_DEFAULT: return WriteDefault(parameters);
    case OEMDM_CONVERT:
    case OEMDM_MERGE: return Merge(parameters);
    default: return false;
    }
}

}  // namespace

HRESULT WriteInfo(DWORD answer, void* buffer, DWORD size, DWORD* needed) {
    if (buffer && size >= sizeof answer) {
        std::memcpy(buffer, &answer, sizeof answer);
        return S_OK;
    }
    if (needed)
        *needed = sizeof answer;
    return E_FAIL;
}

HRESULT COemDevmode::GetInfo(DWORD mode, void* buffer, DWORD size, DWORD* needed) {
    if (!needed)
        return E_FAIL;
    // Any other mode leaves needed untouched. The two accepted here set it even on success, which
    // WriteInfo alone does not do.
    if (mode != OEMGI_GETSIGNATURE && mode != OEMGI_GETVERSION)
        return E_NOTIMPL;
    *needed = sizeof(DWORD);
    return WriteInfo(mode == OEMGI_GETSIGNATURE ? kPrivateDevmodeSignature : kPrivateDevmodeVersion, buffer, size,
                     needed);
}

HRESULT COemDevmode::DevMode(DWORD mode, OEMDMPARAM* parameters) {
    return parameters && parameters->hPrinter && Guarded(false, [&] { return Answer(mode, *parameters); }) ? S_OK
                                                                                                           : E_FAIL;
}
