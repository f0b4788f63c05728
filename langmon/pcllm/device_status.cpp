/*
 * Turns the status field of a printer's device ID into a DeviceStatus and answers the queue's
 * questions from it. FindStatusField cuts the field out, and DecodeDeviceStatus picks the decoder
 * by the first character: a dollar sign means names between commas, anything else hex digits at
 * fixed places. Both decoders fill the same struct with the same codes, so PortStatusOf,
 * HasDuplexUnit and PenStatusOf need not know the form. Nothing is kept between calls.
 */
#include "langmon/pcllm/device_status.h"

#include <algorithm>
#include <span>
#include <string>

namespace {

constexpr DWORD kCoverClosed = 8;
constexpr DWORD kCoverOpen = 9;
constexpr DWORD kDuplexPresent = 8;

constexpr DWORD kError = PORT_STATUS_TYPE_ERROR;
constexpr DWORD kWarning = PORT_STATUS_TYPE_WARNING;

// DecodeDollarStatus finds a row by name and takes its number as the state; PortStatusOf uses the
// state as an index. A status of 0 means that the state itself is nothing to report.
struct StateRow {
    std::string_view name;
    PortStatus port;
};

// In the order of DeviceState.
constexpr StateRow kStates[] = {
    {"IDLE", {}},
    {"BUSY", {}},
    {"PRNT", {}},
    {"OFFF", {PORT_STATUS_OFFLINE, kError}},
    {"RPRT", {PORT_STATUS_OFFLINE, kWarning}},
    {"CNCL", {PORT_STATUS_OFFLINE, kWarning}},
    {"IOST", {PORT_STATUS_USER_INTERVENTION, kWarning}},
    {"DRYW", {PORT_STATUS_OFFLINE, kWarning}},
    {"PENC", {PORT_STATUS_OFFLINE, kWarning}},
    {"OOPA", {PORT_STATUS_PAPER_OUT, kError}},
    {"BNEJ", {PORT_STATUS_USER_INTERVENTION, kWarning}},
    {"BNMZ", {PORT_STATUS_PAPER_PROBLEM, kWarning}},
    {"PHMZ", {PORT_STATUS_PAPER_PROBLEM, kWarning}},
    {"DPMZ", {PORT_STATUS_PAPER_PROBLEM, kWarning}},
    {"PAJM", {PORT_STATUS_PAPER_JAM, kError}},
    {"CARS", {PORT_STATUS_PAPER_JAM, kError}},
    {"PAPS", {PORT_STATUS_PAPER_JAM, kError}},
    {"PENF", {PORT_STATUS_OFFLINE, kError}},
    {"ERRO", {PORT_STATUS_OFFLINE, kError}},
    {"PWDN", {PORT_STATUS_OFFLINE, kError}},
    {"FPTS", {PORT_STATUS_OFFLINE, kWarning}},
    {"CLNO", {PORT_STATUS_DOOR_OPEN, kError}},
};

namespace Pen {
constexpr DWORD Black = 1;
constexpr DWORD Colour = 2;
constexpr DWORD Photo = 3;
constexpr DWORD Grey = 10;
}  // namespace Pen

// Which supply records count.
namespace Layout {
constexpr DWORD OnePen = 1;
constexpr DWORD TwoPens = 2;
constexpr DWORD ThreePens = 3;
constexpr DWORD TwoTanks = 6;
constexpr DWORD FourTanks = 8;
}  // namespace Layout

DWORD HexDigitValue(char digit) {
    if (digit >= '0' && digit <= '9')
        return digit - '0';
    if (digit >= 'A' && digit <= 'F')
        return digit - 'A' + 10;
    return digit >= 'a' && digit <= 'f' ? digit - 'a' + 10 : 0;
}

// The position is clamped because substr throws when it lies past the end. Digits missing at the
// end are not padded: "1F" read as four digits gives 0x1F, not 0x1F00.
DWORD ParseHexWord(std::string_view text, size_t position, size_t digits) {
    DWORD value = 0;
    for (const char digit : text.substr(std::min(position, text.size()), digits))
        value = value * 16 + HexDigitValue(digit);
    return value;
}

// Both bounds are included: Bits(0x01050032, 18, 16) shifts to 0x0105 and masks with 7, which
// gives 5. The range must be narrower than 32 bits, or the shift of 1u is undefined.
DWORD Bits(DWORD word, int highest, int lowest) {
    return (word >> lowest) & ((1u << (highest - lowest + 1)) - 1);
}

// Two digits of state stand at `state`; one digit of supply layout and the supply words follow.
struct HexLayout {
    size_t state;
    size_t wordCount;
    size_t wordDigits;
};

// In version 3 the state is at 16 and 17, the layout digit at 18, and the words at 19 to 26 and 27
// to 34. No version may have more than 8 words, the size of DeviceStatus::Supplies.
HexLayout HexLayoutOf(DWORD version) {
    switch (version) {
    case 1: return {14, 6, 8};
    case 2: return {14, 8, 4};
    case 3: return {16, 2, 8};
    case 4: return {20, 2, 8};
    default: return {14, 2, 8};
    }
}

DeviceStatus DecodeHexStatus(std::string_view value) {
    constexpr size_t kCover = 2, kDuplex = 4, kInputBin = 7;
    DeviceStatus device = {};
    device.Version = ParseHexWord(value, 0, 2);
    device.CoverState = ParseHexWord(value, kCover, 1);
    device.DuplexState = ParseHexWord(value, kDuplex, 1);
    device.InputBinState = ParseHexWord(value, kInputBin, 1);

    const auto [state, wordCount, wordDigits] = HexLayoutOf(device.Version);
    // Two digits reach 255, far beyond the last DeviceState, so the state must be checked before
    // it serves as an index.
    device.DeviceState = static_cast<DeviceState>(ParseHexWord(value, state, 2));
    device.SupplyLayout = ParseHexWord(value, state + 2, 1);
    for (size_t index = 0; index < wordCount; ++index) {
        const DWORD word = ParseHexWord(value, state + 3 + index * wordDigits, wordDigits);
        // The long word 0x01050032 gives pen type 1, level state 5 and level 50. Short words carry
        // no pen type, which stays 0.
        device.Supplies[index] = wordDigits == 8
                                     ? SupplyRecord{Bits(word, 29, 24), Bits(word, 18, 16), Bits(word, 7, 0)}
                                     : SupplyRecord{0, Bits(word, 11, 9), Bits(word, 6, 0)};
    }
    return device;
}

// Upper and lower case share a type: 'C' at 2 and 'c' at 3 both halve to 1, and adding Black gives
// Colour. Level digits '1', '2' and '3' become 5, 6 and 7, the states that IsSupplyLow and
// IsSupplyOut test for pens, with levels 20, 16 and 14. '0' stays 0 and counts as 100, which also
// avoids dividing by zero.
SupplyRecord DollarSupply(char pen, char level) {
    constexpr std::string_view kPenLetters = "BbCcDd";
    const size_t letter = kPenLetters.find(pen);
    const DWORD penType = letter == std::string_view::npos ? 0 : static_cast<DWORD>(letter / 2 + Pen::Black);
    const DWORD levelState = level == '0' ? 0 : HexDigitValue(level) + 4;
    return {penType, levelState, levelState == 0 ? 100 : 100 / levelState};
}

// Printers leave out what they do not know, so the value is laid over a complete idle status.
DeviceStatus DecodeDollarStatus(std::string_view value) {
    constexpr size_t kFirstPen = 2, kSecondGroup = 4, kSecondPen = 6, kFields = 9;
    constexpr size_t kDoor = kFields + 3, kState = kFields + 6, kNameLength = 4;
    constexpr size_t kFirstLevel = kFields + 16, kSecondLevel = kFields + 19, kDuplex = kFields + 21;
    std::string text = "$AU0$AU0,ff,DN,IDLE,CUT,K0,C0,SM";

    // The pens are copied up to and including the first comma and the rest to kFields, so the
    // later positions are the same for one pen and for two. Both copies stop at the end of the
    // template.
    const size_t penLength = value.copy(text.data(), std::min(value.find(','), text.size() - 1) + 1);
    value.copy(text.data() + kFields, text.size() - kFields, penLength);
    // Where neither DN nor UP stands, these four characters are taken for the state's name: "IDLE"
    // at 12 becomes "DN,IDLE", which puts the name at 15, where it is looked up.
    if (const std::string door = text.substr(kDoor, kNameLength); !door.starts_with("DN") && !door.starts_with("UP"))
        ("DN," + door).copy(text.data() + kDoor, std::string::npos);

    DeviceStatus device = {};
    const bool hasTwoPens = value.size() > kSecondGroup && value[kSecondGroup] == '$';
    device.SupplyLayout = hasTwoPens ? Layout::TwoPens : Layout::OnePen;
    device.CoverState = text[kDoor] == 'D' ? kCoverClosed : kCoverOpen;
    device.DuplexState = text[kDuplex] == 'S' ? 0 : kDuplexPresent;
    const auto* state = std::ranges::find(kStates, std::string_view(text).substr(kState, kNameLength), &StateRow::name);
    device.DeviceState = static_cast<DeviceState>(state != std::end(kStates) ? state - kStates : 0);
    device.Supplies[0] = DollarSupply(text[kFirstPen], text[kFirstLevel]);
    if (hasTwoPens)
        device.Supplies[1] = DollarSupply(text[kSecondPen], text[kSecondLevel]);
    return device;
}

// Ink tanks are the records behind those of the four print heads.
std::span<const SupplyRecord> Tanks(const DeviceStatus& device, size_t count) {
    // The array has 8 records, so the count may be at most 4.
    return std::span(device.Supplies).subspan(4, count);
}

bool IsSupplyOut(const DeviceStatus& device) {
    const auto isPenOut = [](const SupplyRecord& pen) { return pen.LevelState == 7; };
    const auto isTankOut = [](const SupplyRecord& tank) { return tank.LevelState == 3 || tank.LevelState == 4; };
    if (device.SupplyLayout == Layout::TwoPens)
        return isPenOut(device.Supplies[0]) || isPenOut(device.Supplies[1]);
    return device.SupplyLayout == Layout::FourTanks && std::ranges::any_of(Tanks(device, 4), isTankOut);
}

bool IsSupplyLow(const DeviceStatus& device) {
    const auto isPenLow = [](const SupplyRecord& pen) { return pen.LevelState == 5 || pen.LevelState == 6; };
    const auto isTankLow = [](const SupplyRecord& tank) { return tank.LevelState == 2; };
    // A record that the status did not carry has level 0, which the lower bound of 10 keeps from
    // counting as low.
    const auto isLowOrNearly = [&](const SupplyRecord& tank) {
        return isTankLow(tank) || (tank.Level >= 10 && tank.Level <= 20);
    };
    if (isPenLow(device.Supplies[0]))
        return true;
    switch (device.SupplyLayout) {
    case Layout::TwoPens: return isPenLow(device.Supplies[1]);
    case Layout::TwoTanks: return std::ranges::any_of(Tanks(device, 2), isLowOrNearly);
    case Layout::FourTanks: return std::ranges::any_of(Tanks(device, 4), isTankLow);
    default: return false;
    }
}

// The pens may be in any order among the first three records. With layout 2 and types 10 and 2,
// the first two rows fail for want of Black and Photo, and Colour with Grey gives 10.
int CombinePenTypes(const DeviceStatus& device) {
    // The layout is also the number of pens in the set.
    static constexpr struct {
        DWORD layout;
        std::array<DWORD, 3> pens;
        int code;
    } kPenSets[] = {
        {Layout::TwoPens, {Pen::Black, Pen::Colour}, 4},
        {Layout::TwoPens, {Pen::Colour, Pen::Photo}, 5},
        {Layout::TwoPens, {Pen::Colour, Pen::Grey}, 10},
        {Layout::ThreePens, {Pen::Black, Pen::Colour, Pen::Photo}, 9},
        {Layout::ThreePens, {Pen::Colour, Pen::Photo, Pen::Grey}, 11},
    };
    const auto isInstalled = [&](DWORD pen) {
        return std::ranges::count(std::span(device.Supplies).first(3), pen, &SupplyRecord::PenType) > 0;
    };
    for (const auto& [layout, pens, code] : kPenSets) {
        if (layout == device.SupplyLayout && std::ranges::all_of(std::span(pens).first(layout), isInstalled))
            return code;
    }
    return kUnknownValue;
}

}  // namespace

// Keys are compared whole, so "SN" is not taken for "S". Each round skips to behind the next
// semicolon, so a colon inside a value starts no key. The result points into deviceId and lives no
// longer than its text.
std::optional<std::string_view> FindStatusField(std::string_view deviceId) {
    std::optional<std::string_view> status;
    for (size_t colon = deviceId.find(':'); colon != std::string_view::npos; colon = deviceId.find(':')) {
        const size_t end = std::min(deviceId.find(';', colon), deviceId.size());
        if (const std::string_view key = deviceId.substr(0, colon); key == "VSTATUS" || key == "S")
            status = deviceId.substr(colon + 1, end - colon - 1);
        deviceId.remove_prefix(std::min(end + 1, deviceId.size()));
    }
    return status;
}

std::optional<DeviceStatus> DecodeDeviceStatus(std::string_view deviceId) {
    const auto value = FindStatusField(deviceId);
    if (!value)
        return std::nullopt;
    return value->starts_with('$') ? DecodeDollarStatus(*value) : DecodeHexStatus(*value);
}

// The order is the priority: an open cover hides the device state, and supplies are looked at only
// when the state has nothing to report, as with IDLE, BUSY and PRNT.
PortStatus PortStatusOf(const DeviceStatus& device) {
    if (device.CoverState == kCoverOpen)
        return {PORT_STATUS_DOOR_OPEN, kError};
    const auto state = static_cast<size_t>(device.DeviceState);
    if (state < std::size(kStates) && kStates[state].port.status != 0)
        return kStates[state].port;
    if (IsSupplyOut(device))
        return {PORT_STATUS_NO_TONER, kWarning};
    return IsSupplyLow(device) ? PortStatus{PORT_STATUS_TONER_LOW, kWarning} : PortStatus{};
}

bool HasDuplexUnit(const DeviceStatus& device) {
    return device.DuplexState >= kDuplexPresent;
}

// A single pen gives its own type, 1 to 3, so Grey alone is unknown. Dollar pens 'B' and 'C' are
// types 1 and 2 and together give 4.
int PenStatusOf(const DeviceStatus& device) {
    constexpr int kTwoPensFailed = 7;
    if (device.DeviceState == DeviceState::PenFailure)
        return device.SupplyLayout == Layout::TwoPens ? kTwoPensFailed : kUnknownValue;
    if (device.SupplyLayout != Layout::OnePen)
        return CombinePenTypes(device);
    const DWORD pen = device.Supplies[0].PenType;
    return pen >= Pen::Black && pen <= Pen::Photo ? static_cast<int>(pen) : kUnknownValue;
}
