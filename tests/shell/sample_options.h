#pragma once

#include "tests/driver/test_driver.h"

// Options of the sample printer.
namespace Sample {
inline constexpr OptionId Off = 1, On = 2;
inline constexpr OptionId Portrait = 1, Landscape = 2;
inline constexpr OptionId Letter = 25, Legal = 24, Envelope = 16, A4 = 10, A6 = 12;
inline constexpr OptionId Plain = 1, Inkjet = 5, Photo = 13;
inline constexpr OptionId Tray1 = 2;
inline constexpr OptionId Dpi1200 = 3;
inline constexpr OptionId ManualDuplex = 2, AutomaticDuplex = 3, ShortEdge = 2;
inline constexpr OptionId FourUp = 3;
inline constexpr OptionId BackToFront = 2;
inline constexpr OptionId Installed = 1, NotInstalled = 2;
// Of a fit to another paper.
inline constexpr OptionId FitToPaper = 2;
}  // namespace Sample
