/*
 * Changes one RGB pixel at a time according to seven adjustments. SetAdjustments prepares a lookup
 * table for each adjustment but the temperature, which becomes a white point instead. Apply then
 * runs brightness, inks, white point and saturation in that order, each step working on the result
 * of the one before. SetAdjustments must have succeeded last, or Apply leaves the pixel alone.
 */
#include "uiplugin/features/color/color_transform.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kMostAdjustment = 50;
constexpr double kDegreesPerRadian = 57.3;

struct WhitePoint {
    double x;
    double z;
};

// From warm to cool.
constexpr WhitePoint ColourTemperatureTable[] = {{0.9763, 0.7199}, {0.9638, 0.8241}, {0.9656, 0.9203},
                                                 {0.9523, 1.008},  {0.9502, 1.0875}, {0.9496, 1.1598},
                                                 {0.9495, 1.2251}, {0.9502, 1.284},  {0.951, 1.3374}};
constexpr int kNeutralStep = 4;
constexpr WhitePoint kReferenceWhite = ColourTemperatureTable[kNeutralStep];
constexpr WhitePoint kCoolestWhite = {0.9523, 1.3855};

// Both are in 16.16 fixed point.
constexpr uint32_t DarkeningCurve(uint32_t level) {
    // Squares level / 255 and rounds to the nearest step: 128 gives 16513, about a quarter of
    // 65536. The product can pass 32 bits, hence the 64-bit constant.
    return (65536ull * level * level * 2 + 255 * 255) / (255 * 255 * 2);
}

constexpr uint32_t LighteningCurve(uint32_t level) {
    // The darkening curve turned by half a circle: 128 gives 65536 - 16256 = 49280.
    return 65536 - DarkeningCurve(255 - level);
}

BYTE Truncated(double value) {
    return static_cast<BYTE>(std::clamp(value, 0.0, 255.0));
}

// In whole numbers, so that both architectures get the same table.
void BuildCurveTable(int value, std::array<BYTE, 256>& table) {
    const uint32_t weight = std::abs(value);
    for (uint32_t level = 0; level < table.size(); ++level) {
        const uint32_t curve = value > 0 ? LighteningCurve(level) : DarkeningCurve(level);
        // Mixes the identity with the curve by weight / 50. At -50, level 128 becomes 64, at 50 it
        // becomes 192, and at 0 it stays. Full weight takes level 255 to 256, which the limit
        // below brings back into a byte.
        const uint32_t blend = (kMostAdjustment - weight) * 256 * level + weight * curve;
        table[level] = static_cast<BYTE>(std::min(blend / (kMostAdjustment * 256), 255u));
    }
}

// The inverse of the lightness function of CIE L*a*b*.
double FromLab(double value) {
    return value > 0.2068927064827586 ? value * value * value : (value - 16.0 / 116) * 0.1284191601386927;
}

}  // namespace

CColorTransform::Curve::Curve() {
    BuildCurveTable(0, table);
}

void CColorTransform::Curve::Set(int8_t newValue) {
    // The table always belongs to value, so an unchanged slider costs nothing when the preview is
    // set up again for a repaint.
    if (newValue != value)
        BuildCurveTable(value = newValue, table);
}

bool CColorTransform::SetAdjustments(int8_t saturation, int8_t brightness, int8_t temperature, int8_t black,
                                     int8_t cyan, int8_t magenta, int8_t yellow) {
    // All seven are checked before one is stored, so a refused call leaves the curves untouched.
    ready_ = std::ranges::all_of(std::array{saturation, brightness, temperature, black, cyan, magenta, yellow},
                                 [](int value) { return std::abs(value) <= kMostAdjustment; });
    if (!ready_)
        return false;
    saturation_.Set(saturation);
    brightness_.Set(brightness);
    SetColourTemperature(temperature);
    black_.Set(black);
    cyan_.Set(cyan);
    magenta_.Set(magenta);
    yellow_.Set(yellow);
    return true;
}

void CColorTransform::SetColourTemperature(int8_t value) {
    temperature_ = value;
    WhitePoint white = kCoolestWhite;
    // Positions run from 0 at 50 to 8 at -50. The last table entry is number 8 and has no cooler
    // neighbour to blend with, so -50 takes its own white point. A value of -25 gives position 6,
    // exactly the seventh entry.
    if (value != -kMostAdjustment) {
        const double position = kNeutralStep - value / 12.5;
        const int step = static_cast<int>(position);
        const WhitePoint& warmer = ColourTemperatureTable[step];
        const WhitePoint& cooler = ColourTemperatureTable[step + 1];
        white = {std::lerp(warmer.x, cooler.x, position - step), std::lerp(warmer.z, cooler.z, position - step)};
    }
    whiteX_ = white.x;
    whiteZ_ = white.z;
}

void CColorTransform::Apply(BYTE& red, BYTE& green, BYTE& blue) const {
    if (!ready_)
        return;
    Pixel pixel = {brightness_.table[red], brightness_.table[green], brightness_.table[blue]};
    if (black_.value || cyan_.value || magenta_.value || yellow_.value)
        pixel = AdjustInks(pixel);
    // Skipped at 0, so that the round trip through doubles cannot alter a pixel.
    if (temperature_)
        pixel = AdjustWhitePoint(pixel);
    if (saturation_.value)
        pixel = AdjustSaturation(pixel);
    red = pixel[0];
    green = pixel[1];
    blue = pixel[2];
}

CColorTransform::Pixel CColorTransform::AdjustInks(Pixel pixel) const {
    // Inks are the complements of the channels, and their common part is the grey that the black
    // curve replaces. With black alone at 50, (200, 100, 50) has inks (55, 155, 205) and grey 55,
    // which the curve raises to 98. The inks become 98, 198 and 248, and the pixel (157, 57, 7).
    const Pixel inks = {cyan_.table[255 - pixel[0]], magenta_.table[255 - pixel[1]], yellow_.table[255 - pixel[2]]};
    const BYTE grey = std::ranges::min(inks);
    std::ranges::transform(inks, pixel.begin(),
                           [&](int ink) { return Truncated(255 - (ink - grey + black_.table[grey])); });
    return pixel;
}

// Keeps the colour's place in L*a*b* while the white that it is measured against moves.
CColorTransform::Pixel CColorTransform::AdjustWhitePoint(Pixel pixel) const {
    const double r = pixel[0] / 255.0, g = pixel[1] / 255.0, b = pixel[2] / 255.0;
    const double x = 0.4306 * r + 0.3415 * g + 0.1784 * b;
    const double y = 0.222 * r + 0.7067 * g + 0.0713 * b;
    const double z = 0.0202 * r + 0.1295 * g + 0.9394 * b;

    const double rootY = std::cbrt(y);
    const double lightness = y > 0.008856 ? rootY : 7.787 * y + 16.0 / 116;
    // The differences of the cube roots stand for a* and b*. They are kept, as is y, while X and Z
    // are scaled to the new white.
    const double newX = whiteX_ * FromLab(lightness + (std::cbrt(x / kReferenceWhite.x) - rootY));
    const double newZ = whiteZ_ * FromLab(lightness - (rootY - std::cbrt(z / kReferenceWhite.z)));
    const double shifted[] = {3.0627 * newX - 1.3928 * y - 0.4759 * newZ, -0.9689 * newX + 1.8756 * y + 0.0417 * newZ,
                              0.0585 * newX - 0.2286 * y + 1.069 * newZ};

    // Light and nearly grey pixels keep more of their colour.
    const auto [least, most] = std::minmax({r, g, b});
    // The share of the old colour. White gives 1 and stays white, a middle grey gives 0.3, and a
    // dark pixel whose channels lie 0.2 or more apart gives 0 and shifts fully.
    const double kept =
        std::min(1.0, std::max(0.0, (least - 0.6) / 0.4) + 1.5 * std::max(0.0, 1 - (most - least) - 0.8));
    for (size_t channel = 0; channel < pixel.size(); ++channel)
        pixel[channel] = Truncated((1 - kept) * std::clamp(shifted[channel], 0.0, 1.0) * 255 + kept * pixel[channel]);
    return pixel;
}

// By way of hue, saturation and intensity.
CColorTransform::Pixel CColorTransform::AdjustSaturation(Pixel pixel) const {
    const int r = pixel[0], g = pixel[1], b = pixel[2];
    const int sum = r + g + b;
    const double saturation = sum == 0 ? 0 : 1 - std::ranges::min(pixel) / (sum / 3.0);
    const double distance = std::sqrt((r - g) * (r - g) + (r - b) * (g - b));
    // A grey has no hue and would divide by zero. The clamp keeps a rounding error from taking
    // acos out of its domain.
    double hue = distance == 0 ? 0 : std::acos(std::clamp((2 * r - g - b) / 2.0 / distance, -1.0, 1.0));
    hue = b > g ? 360 - hue * kDegreesPerRadian : hue * kDegreesPerRadian;

    const BYTE level = Truncated(255 * saturation + 0.5);
    const double adjusted = level == 0 ? 0 : saturation_.table[level] / 255.0;

    // The third of the colour circle that starts at red, green or blue.
    const size_t sector = hue <= 120 ? 0 : hue <= 240 ? 1 : 2;
    const double angle = hue - 120.0 * sector;
    const double low = (1 - adjusted) / 3;
    const double high =
        (1 + adjusted * std::cos(angle / kDegreesPerRadian) / std::cos((60 - angle) / kDegreesPerRadian)) / 3;
    // The shares add up to 1, so the sum of the channels is kept apart from rounding and clamping.
    // At saturation -50, (200, 100, 50) becomes (164, 107, 79), and both add up to 350. The loop
    // starts at the sector's own channel: in the green third, high goes to green, the middle share
    // to blue and low to red.
    const double shares[] = {high, 1 - (high + low), low};
    for (size_t offset = 0; offset < pixel.size(); ++offset)
        pixel[(sector + offset) % pixel.size()] = Truncated(shares[offset] * sum + 0.5);
    return pixel;
}
