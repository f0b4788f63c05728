/*
 * Reads, writes, copies and compares DEVMODEs whose public part may end early. The end offset of a
 * field is compared with dmSize before an optional field is touched, while fields up to
 * dmYResolution are used without a check, which relies on IsValidDevmode having passed.
 * Comparisons cover the driver's private bytes as well, which follow the public part.
 */
#include "printproc/devmode.h"

#include "common/bytes.h"
#include "common/text.h"

namespace {

// Each constant is the offset just past its field, so a field is present when dmSize is at least
// that number. A dmSize of 100 covers the resolution, which ends at 98, but not dmCollate, which
// ends at 102.
constexpr size_t kEndOfResolution = RTL_SIZEOF_THROUGH_FIELD(DEVMODEW, dmYResolution);
constexpr size_t kEndOfCollate = RTL_SIZEOF_THROUGH_FIELD(DEVMODEW, dmCollate);
constexpr size_t kEndOfFormName = RTL_SIZEOF_THROUGH_FIELD(DEVMODEW, dmFormName);
constexpr size_t kEndOfMediaType = RTL_SIZEOF_THROUGH_FIELD(DEVMODEW, dmMediaType);
static_assert(kEndOfResolution == 98 && kEndOfCollate == 102 && kEndOfFormName == 166);

size_t TotalSize(const DEVMODEW& devmode) {
    return devmode.dmSize + devmode.dmDriverExtra;
}

// Compares the half-open range from `from` to `to`; both DEVMODEs must reach that far.
bool BytesDiffer(const DEVMODEW& first, const DEVMODEW& second, size_t from, size_t to) {
    return std::memcmp(BytesOf(first).data() + from, BytesOf(second).data() + from, to - from) != 0;
}

}  // namespace

bool IsValidDevmode(const DEVMODEW* devmode) {
    return devmode && devmode->dmSize >= kEndOfResolution;
}

GlobalPtr<DEVMODEW> CopyDevmode(const DEVMODEW* devmode) {
    // Never less than the structure, so that even a copy that is not valid can be asked for its size.
    auto copy = devmode ? AllocGlobal<DEVMODEW>(std::max(TotalSize(*devmode), sizeof(DEVMODEW))) : nullptr;
    // Copies just the bytes that the source claims to have, which may be fewer than were
    // allocated.
    if (copy)
        std::memcpy(copy.get(), devmode, TotalSize(*devmode));
    return copy;
}

bool HasCollateField(const DEVMODEW& devmode) {
    return devmode.dmSize >= kEndOfCollate;
}

short CollateOf(const DEVMODEW& devmode) {
    return HasCollateField(devmode) ? devmode.dmCollate : 0;
}

void SetCollate(DEVMODEW& devmode, short collate) {
    if (HasCollateField(devmode))
        devmode.dmCollate = collate;
}

DWORD MediaTypeOf(const DEVMODEW& devmode) {
    return devmode.dmSize >= kEndOfMediaType ? devmode.dmMediaType : 0;
}

void SetMediaType(DEVMODEW& devmode, DWORD mediaType) {
    if (devmode.dmSize >= kEndOfMediaType)
        devmode.dmMediaType = mediaType;
}

std::wstring_view FormNameOf(const DEVMODEW& devmode) {
    return devmode.dmSize >= kEndOfFormName ? FieldText(devmode.dmFormName) : std::wstring_view();
}

void TerminateFormName(DEVMODEW& devmode) {
    if (devmode.dmSize >= kEndOfFormName)
        devmode.dmFormName[CCHFORMNAME - 1] = 0;
}

bool AsksForCollation(const DEVMODEW& devmode) {
    // The flag in dmFields must be set too; a value in dmCollate alone asks for nothing.
    return (devmode.dmFields & DM_COLLATE) && CollateOf(devmode) == DMCOLLATE_TRUE;
}

bool AsksForDuplex(const DEVMODEW& devmode) {
    return (devmode.dmFields & DM_DUPLEX) && devmode.dmDuplex != DMDUP_SIMPLEX;
}

void ToggleOrientation(DEVMODEW& devmode) {
    devmode.dmOrientation = devmode.dmOrientation == DMORIENT_PORTRAIT ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
}

bool IsSameDevmode(const DEVMODEW& first, const DEVMODEW& second) {
    return &first == &second ||
           (TotalSize(first) == TotalSize(second) && std::memcmp(&first, &second, TotalSize(first)) == 0);
}

bool DevmodeChanged(const DEVMODEW* first, const DEVMODEW* second) {
    if (first == second)
        return false;
    // Two nulls have already compared equal. One null, unequal sizes or a DEVMODE too short for a
    // form name count as a change without a closer look.
    if (!first || !second || TotalSize(*first) != TotalSize(*second) || TotalSize(*first) < kEndOfFormName)
        return true;
    // The names are compared as text, not as raw bytes. With a dmSize of 220, the byte ranges are
    // from dmSpecVersion up to 98 and from 166 to the end of the private data; between them,
    // collation and form name are compared through their accessors.
    return FieldText(first->dmDeviceName) != FieldText(second->dmDeviceName) ||
           BytesDiffer(*first, *second, offsetof(DEVMODEW, dmSpecVersion), kEndOfResolution) ||
           CollateOf(*first) != CollateOf(*second) || FormNameOf(*first) != FormNameOf(*second) ||
           BytesDiffer(*first, *second, std::min<size_t>(first->dmSize, kEndOfFormName), TotalSize(*first));
}
