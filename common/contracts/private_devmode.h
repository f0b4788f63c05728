#pragma once

// The plug-in's block at the end of a DEVMODE's driver-extra area. It is stored, and the same on x86
// and x64. The settings in it are read and written only by the DEVMODE settings reader and writer.

#include <windows.h>

#include <algorithm>
#include <cstddef>
#include <numeric>

inline constexpr DWORD kPrivateDevmodeSignature = 0x514B5549;  // "QKUI"
inline constexpr DWORD kPrivateDevmodeVersion = 0x00120001;
inline constexpr GUID kPrivateDevmodeGuid = {
    0x0433A81F, 0x2FC2, 0x434B, {0xA0, 0x6A, 0x7D, 0x08, 0x28, 0xD0, 0xD3, 0x21}};

// The block lies wherever the data before it ends, so no alignment is assumed.
#pragma pack(push, 1)

// The page as it is oriented, in dots per inch and device pixels.
struct DevicePage {
    DWORD ResolutionX;
    DWORD ResolutionY;
    LONG MarginLeftPixels;
    LONG MarginTopPixels;
    LONG PrintableWidthPixels;
    LONG PrintableHeightPixels;
    LONG PageWidthPixels;
    LONG PageHeightPixels;
};

// The public fields as they were when the property sheets were last applied.
struct AppliedPublicFields {
    LONG PaperSize;
    LONG Orientation;
    LONG MediaType;
    LONG Duplex;
    LONG DefaultSource;
    LONG PrintQuality;
};

struct SettingsBlob {
    DWORD CompressedSize;
    DWORD PlainSize;
    BYTE Stream[5992];
};

struct PrivateDevmode {
    DWORD Size;
    DWORD Signature;
    DWORD Version;
    GUID BlockGuid;
    DevicePage Page;
    // This field and PublicDuplex are those of the last conversion or merge.
    LONG PublicPaperSize;
    AppliedPublicFields Applied;
    // Compared like the applied fields, but never written.
    LONG AppliedIcmIntent;
    LONG AppliedIcmMethod;
    LONG PublicDuplex;
    DWORD Checksum;
    // Neither text need be terminated in a block from outside.
    char HostPath[MAX_PATH];
    wchar_t UserName[MAX_PATH];
    DWORD BlobLength;
    SettingsBlob Blob;
    DWORD Checksum2;
};

#pragma pack(pop)

static_assert(sizeof(PrivateDevmode) == 6892 && offsetof(PrivateDevmode, Page) == 28 &&
              offsetof(PrivateDevmode, PublicPaperSize) == 60 && offsetof(PrivateDevmode, Applied) == 64 &&
              offsetof(PrivateDevmode, PublicDuplex) == 96 && offsetof(PrivateDevmode, HostPath) == 104 &&
              offsetof(PrivateDevmode, UserName) == 364 && offsetof(PrivateDevmode, BlobLength) == 884 &&
              offsetof(PrivateDevmode, Checksum2) == 6888);

inline void StampPrivateDevmodeHeader(PrivateDevmode& block) {
    block.Size = sizeof block;
    block.Signature = kPrivateDevmodeSignature;
    block.Version = kPrivateDevmodeVersion;
    block.BlockGuid = kPrivateDevmodeGuid;
}

inline bool HasPrivateDevmodeHeader(const PrivateDevmode& block) {
    const GUID guid = block.BlockGuid;
    return block.Signature == kPrivateDevmodeSignature && guid == kPrivateDevmodeGuid && block.Size == sizeof block;
}

// Null when there is none. The universal driver's own data comes first, so a driver-extra area of
// just the block's size holds no block.
inline const PrivateDevmode* FindPrivateDevmode(const DEVMODEW* devmode) {
    if (!devmode || devmode->dmDriverExtra <= sizeof(PrivateDevmode))
        return nullptr;
    const BYTE* const end = reinterpret_cast<const BYTE*>(devmode) + devmode->dmSize + devmode->dmDriverExtra;
    const auto* block = reinterpret_cast<const PrivateDevmode*>(end - sizeof(PrivateDevmode));
    return HasPrivateDevmodeHeader(*block) ? block : nullptr;
}

inline PrivateDevmode* FindPrivateDevmode(DEVMODEW* devmode) {
    return const_cast<PrivateDevmode*>(FindPrivateDevmode(static_cast<const DEVMODEW*>(devmode)));
}

inline DWORD DevmodeBlobChecksum(const PrivateDevmode* block) {
    if (!block)
        return 0;
    const DWORD length = block->BlobLength;
    const auto* blob = reinterpret_cast<const BYTE*>(&block->Blob);
    return std::accumulate(blob, blob + std::min<size_t>(length, sizeof(SettingsBlob)), length);
}

inline bool VerifyDevmodeBlobChecksum(const PrivateDevmode* block) {
    return block && block->Checksum == block->Checksum2 && block->Checksum == DevmodeBlobChecksum(block);
}
