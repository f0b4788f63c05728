/*
 * Asks a printer for a counter by a command on the port and waits for the answer in the device ID.
 * The command goes out only if the printer's settings name the expected language; then the ID is
 * read again and again until the counter's name turns up in it. Whatever came of that, a command
 * for counter 0 follows.
 */
#include "langmon/pcllm/dynamic_counter.h"

#include "common/text.h"

namespace {

constexpr wchar_t kPrintingLanguage[] = L"QKPrintingLanguage";
constexpr wchar_t kCounterDigits[] = L"QKDynCtrDigits";
constexpr DWORD kPcl3Gui = 4;
constexpr std::string_view kEnterLanguage = "\x1B%-12345X@PJL ENTER LANGUAGE=PCL3GUI\n";

// The "5W" announces the five bytes behind it, the last two being the counter, high byte first:
// 300 goes out as 0x01 0x2C. Higher bits of the counter are dropped.
std::array<BYTE, 11> BuildCounterCommand(DWORD counter) {
    return {0x1B, '*', 'o', '5', 'W', 0xC0, 0x01, 0x00, HIBYTE(LOWORD(counter)), LOBYTE(counter), '\n'};
}

bool SendCounterCommand(PortDevice& device, DWORD counter) {
    return device.ReadSetting(kPrintingLanguage) == kPcl3Gui && device.IsOpen() &&
           device.WriteAll(BytesOfText(kEnterLanguage)) && device.WriteAll(BuildCounterCommand(counter)) &&
           device.WriteAll(BytesOfText(kUniversalExit));
}

bool SendCounterReset(PortDevice& device) {
    return SendCounterCommand(device, 0);
}

// Counter 12 with 6 digits is looked for as "CTR:000012".
std::wstring CounterName(DWORD counter, DWORD digits) {
    constexpr size_t kLongestName = 15;
    // More digits than this would only add zeros that are cut off.
    constexpr DWORD kMostDigits = 32;
    return Format(L"CTR:%0*d", std::min(digits, kMostDigits), counter).substr(0, kLongestName);
}

bool SendDynamicCounterSequence(PortDevice& device, DWORD counter) {
    constexpr int kMostReads = 20;
    constexpr DWORD kDelayStep = 100;
    constexpr DWORD kLongestDelay = 1000;
    if (!SendCounterCommand(device, counter))
        return false;
    const DWORD digits = device.ReadSetting(kCounterDigits).value_or(0);
    if (digits == 0)
        return false;

    const std::wstring name = CounterName(counter, digits);
    DWORD delay = kDelayStep;
    // A missing report makes the wait grow from 100 ms to 1000 ms, so twenty misses sleep 15.5
    // seconds in all. An ID that cannot be read counts as a miss; a report that could not be
    // stored is read again at once.
    for (int read = 0; read < kMostReads; ++read) {
        const DeviceId id = device.ReadDeviceId().value_or(DeviceId());
        const size_t report = id.Text().find(Narrow(name));
        if (report == std::string_view::npos) {
            Sleep(delay);
            delay = std::min(delay + kDelayStep, kLongestDelay);
        } else if (device.StoreAnswer(name.c_str(), id.Text().substr(report))) {
            return true;
        }
    }
    return false;
}

}  // namespace

bool QueryDynamicCounter(PortDevice& device, DWORD counter) {
    const bool stored = SendDynamicCounterSequence(device, counter);
    // Sent after a failure too, since the first command may have reached the printer before
    // something else went wrong.
    SendCounterReset(device);
    return stored;
}
