#pragma once

#include <windows.h>

#include <array>
#include <cstdint>

// Shows on screen what the seven colour adjustments do. The print data never passes through it.
class CColorTransform {
public:
    virtual ~CColorTransform() = default;

    // Each is from -50 to 50, where 0 changes nothing. After a failure Apply does nothing.
    bool SetAdjustments(int8_t saturation, int8_t brightness, int8_t temperature, int8_t black, int8_t cyan,
                        int8_t magenta, int8_t yellow);
    virtual void Apply(BYTE& red, BYTE& green, BYTE& blue) const;

private:
    using Pixel = std::array<BYTE, 3>;

    // An adjustment and its table. It starts as the identity.
    struct Curve {
        Curve();
        void Set(int8_t newValue);

        int8_t value = 0;
        std::array<BYTE, 256> table;
    };

    void SetColourTemperature(int8_t value);
    Pixel AdjustInks(Pixel pixel) const;
    Pixel AdjustWhitePoint(Pixel pixel) const;
    Pixel AdjustSaturation(Pixel pixel) const;

    Curve saturation_, brightness_, black_, cyan_, magenta_, yellow_;
    int8_t temperature_ = 0;
    // Y is always 1. Only read while there is a temperature.
    double whiteX_ = 0.9502;
    double whiteZ_ = 1.0875;
    bool ready_ = false;
};
