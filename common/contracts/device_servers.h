/*
 * Gives the driver the ids to create the COM servers with and the interfaces to call them through.
 * An IOidList carries OIDs into IQueryConnection::Ask, and its entries are addressed by index. The
 * servers are compiled separately, so ids, operation order and signatures must match theirs
 * exactly.
 */
#pragma once

// The COM servers through which a network printer is asked. They come with the driver, but are no part of it.

#include <windows.h>

#include <unknwn.h>

inline constexpr GUID kClsidBidiProvider = {
    0x5A5AA0AA, 0x1DEB, 0x4683, {0x96, 0xB0, 0xB4, 0x33, 0x01, 0xE8, 0x39, 0x71}};
inline constexpr GUID kIidBidiProvider = {0x454CB2AB, 0x0024, 0x4434, {0xA5, 0xC0, 0x0D, 0xF0, 0xFB, 0x3C, 0x3E, 0x74}};
// The four ids from here to kIidOidList differ only in their first field, which ends in 50, 4F, 4D
// and 4C, so a mix-up is easily overlooked.
inline constexpr GUID kClsidQueryConnection = {
    0x88721C50, 0xBC58, 0x11D3, {0xA9, 0x9D, 0x81, 0xEA, 0xEC, 0x5E, 0x8E, 0x45}};
inline constexpr GUID kIidQueryConnection = {
    0x88721C4F, 0xBC58, 0x11D3, {0xA9, 0x9D, 0x81, 0xEA, 0xEC, 0x5E, 0x8E, 0x45}};
inline constexpr GUID kClsidOidList = {0x88721C4D, 0xBC58, 0x11D3, {0xA9, 0x9D, 0x81, 0xEA, 0xEC, 0x5E, 0x8E, 0x45}};
inline constexpr GUID kIidOidList = {0x88721C4C, 0xBC58, 0x11D3, {0xA9, 0x9D, 0x81, 0xEA, 0xEC, 0x5E, 0x8E, 0x45}};
inline constexpr GUID kClsidDeviceStatus = {
    0xD713F357, 0x7920, 0x4B91, {0x9E, 0xB6, 0x49, 0x05, 0x47, 0x09, 0xEC, 0x7A}};
inline constexpr GUID kIidDeviceStatus = {0x8AF30D93, 0xD46B, 0x456E, {0x8F, 0x70, 0xED, 0x6A, 0x07, 0x19, 0x7A, 0x3F}};

// The driver never calls the operations named Unused: they only hold their places.

struct IBidiProvider : IUnknown {
    virtual HRESULT WINAPI CanQuery(BSTR printerName, BSTR portName, BOOL* canQuery, DWORD* detail) = 0;
};

// The number in a placeholder's name is its vtable slot. IUnknown fills slots 0 to 2, so Unused3
// is slot 3 and SetOid slot 6; removing or moving a line shifts all later calls.
struct IOidList : IUnknown {
    // The body only spares a C++ implementation an override; a call through the interface reaches
    // the server's own slot.
    virtual HRESULT WINAPI Unused3() { return E_NOTIMPL; }
    virtual HRESULT WINAPI Unused4() { return E_NOTIMPL; }
    virtual HRESULT WINAPI Unused5() { return E_NOTIMPL; }
    virtual HRESULT WINAPI SetOid(LONG index, BSTR oid) = 0;
    virtual HRESULT WINAPI Unused7() { return E_NOTIMPL; }
    virtual HRESULT WINAPI Clear() = 0;
    virtual HRESULT WINAPI Unused9() { return E_NOTIMPL; }
    virtual HRESULT WINAPI Unused10() { return E_NOTIMPL; }
    virtual HRESULT WINAPI Unused11() { return E_NOTIMPL; }
    virtual HRESULT WINAPI Unused12() { return E_NOTIMPL; }
    virtual HRESULT WINAPI Unused13() { return E_NOTIMPL; }
    // The caller frees the data with CoTaskMemFree.
    virtual HRESULT WINAPI GetValue(LONG index, BYTE* type, BYTE** data, DWORD* length) = 0;
    virtual HRESULT WINAPI Unused15() { return E_NOTIMPL; }
    virtual HRESULT WINAPI Unused16() { return E_NOTIMPL; }
    virtual HRESULT WINAPI Unused17() { return E_NOTIMPL; }
    // S_OK goes out for an OID that has a value.
    virtual HRESULT WINAPI GetResult(LONG index, HRESULT* result) = 0;
};

struct IQueryConnection : IUnknown {
    virtual HRESULT WINAPI Open(BSTR printerName) = 0;
    virtual HRESULT WINAPI Unused4() { return E_NOTIMPL; }
    virtual HRESULT WINAPI Ask(IOidList* list) = 0;
    virtual HRESULT WINAPI Unused6() { return E_NOTIMPL; }
    virtual HRESULT WINAPI Unused7() { return E_NOTIMPL; }
    virtual HRESULT WINAPI Close() = 0;
    // With 32-bit WINAPI the callee pops the arguments, here seven LONGs and the object pointer,
    // 32 bytes, so the parameter count must stay.
    virtual HRESULT WINAPI Configure(LONG, LONG, LONG, LONG, LONG, LONG, LONG) = 0;
};
