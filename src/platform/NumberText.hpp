#pragma once
#include <string_view>

// Numbers read from text, always with the C conventions (a point before the decimals), whatever
// locale the process runs in: the user-interface toolkit sets the process locale from the
// desktop, and an Italian desktop would otherwise read "1.5" as 1. Numbers are written with
// CFormat (platform/CFormat.hpp).
namespace vortema::platform {

// The value of the leading numeric part of `text`, read by the C library's strtod in the C locale:
// leading white space, an optional sign, decimal digits with an optional point and exponent, or
// "inf", "infinity", "nan", or a hexadecimal number ("0x1.8p3"); whatever follows is ignored.
// 0 when there is no numeric part. Values beyond the double range give an infinity of the right
// sign, values too small to hold give zero or the nearest subnormal. Leaves errno alone. Safe
// from any thread.
double ParseLeadingDouble(std::string_view text);

}  // namespace vortema::platform
