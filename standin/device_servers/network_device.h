#pragma once

// The device behind the stand-in's communication servers lives in a key of the printer's data. Without a
// value in that key, the printer cannot be asked.
namespace standin::NetworkDevice {

// Each OID that has a value is a REG_BINARY named by the OID: the type byte, then the data.
inline constexpr wchar_t Key[] = L"NetworkDevice";
// One byte, which is 0 while the device is found but gives no reply.
inline constexpr wchar_t Replies[] = L"Replies";
// Written by the servers: one byte for each question, the number of its OIDs.
inline constexpr wchar_t Batches[] = L"Batches";

}  // namespace standin::NetworkDevice
