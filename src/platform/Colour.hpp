#pragma once
#include <cstdint>

namespace vortema::platform {

// A colour as the figures name it: 0x00BBGGRR (red in the low byte).
using Colour = std::uint32_t;

inline constexpr Colour kBlack = 0x000000;
inline constexpr Colour kWhite = 0xFFFFFF;
inline constexpr Colour kGrey = 0xC0C0C0;
inline constexpr Colour kBlue = 0xFF0000;
inline constexpr Colour kGreen = 0x009F00;
inline constexpr Colour kRed = 0x0000FF;

// The surface stores pixels as 0xFFRRGGBB so that a window can show them without conversion.
constexpr std::uint32_t ToArgb(Colour c) {
  return 0xFF000000u | ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}
constexpr Colour FromArgb(std::uint32_t argb) {
  return ((argb & 0xFFu) << 16) | (argb & 0xFF00u) | ((argb >> 16) & 0xFFu);
}

}  // namespace vortema::platform
