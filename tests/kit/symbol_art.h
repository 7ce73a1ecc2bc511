#pragma once
// The drawing of the demo's symbols (demo_symbols.h, demo_ring_symbols.h):
// canvases of 24 pixels square in entries of the demo palette, an outline
// around what is drawn, bands between two points, and the sheet picture a
// canvas becomes, centred on its drawing point.
//
// In a namespace of their own, as these names are common ones and a unity
// build compiles the symbols beside the kit's other pictures.

#include <cstdint>
#include <vector>

#include "tests/kit/kit_painter.h"
#include "tests/kit/kit_sprites.h"

namespace kit::symbol_art {

// kClear marks the transparent pixels; the others are entries of the demo
// palette (demo_palette.h) beside its picture colours.
inline constexpr std::uint8_t kClear = 255;
inline constexpr std::uint8_t kNearBlack = 1;
inline constexpr std::uint8_t kIronDark = 4;      // grey ramp
inline constexpr std::uint8_t kGreyMid = 9;
inline constexpr std::uint8_t kSteelLight = 14;   // the fonts' grey
inline constexpr std::uint8_t kRedDark = 16;      // red ramp, dark to light
inline constexpr std::uint8_t kRedMid = 21;
inline constexpr std::uint8_t kRedLight = 25;
inline constexpr std::uint8_t kGoldDark = 37;     // gold ramp
inline constexpr std::uint8_t kGoldShade = 40;
inline constexpr std::uint8_t kGoldMid = 43;
inline constexpr std::uint8_t kGoldLight = 47;
inline constexpr std::uint8_t kGreenDark = 63;    // green ramp
inline constexpr std::uint8_t kGreenMid = 66;
inline constexpr std::uint8_t kGreenLight = 70;
inline constexpr std::uint8_t kBlueDark = 76;     // light blue ramp
inline constexpr std::uint8_t kBlueMid = 80;
inline constexpr std::uint8_t kBlueLight = 85;
inline constexpr std::uint8_t kCyanLight = 95;    // cyan ramp
inline constexpr std::uint8_t kLilacLight = 107;  // lilac ramp

inline constexpr int kSymbolSize = 24;

// A clear canvas of the symbols' size.
Canvas blank();
// Every clear pixel beside a drawn one (left, right, above, below) in the
// colour.
void outline(Canvas& c, std::uint8_t colour);
// The canvas as a sheet picture centred on its drawing point.
SprPicture picture(const Canvas& c);
// A band of the width from a to b.
std::vector<PaintPoint> band(PaintPoint a, PaintPoint b, double width);

}  // namespace kit::symbol_art
