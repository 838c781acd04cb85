#pragma once
#include <string>
#include <string_view>

// Numbers as text, always with the C conventions (a point before the decimals), whatever locale
// the process runs in: the user-interface toolkit sets the process locale from the desktop, and
// an Italian desktop would otherwise turn "1.5" into 1 and 1.5 into "1,5".
namespace vortema::platform {

// The value of the leading numeric part of `text`, as strtod reads it in the C locale: leading
// white space, an optional sign, decimal digits with an optional point and exponent, or "inf",
// "infinity", "nan", or a hexadecimal number ("0x1.8p3"); whatever follows is ignored. 0 when
// there is no numeric part. Values beyond the double range give an infinity of the right sign,
// values too small to hold give zero.
double ParseLeadingDouble(std::string_view text);

// snprintf(format, value) as in the C locale, e.g. "%10.6lf" or " R = %4.2lf". The format must
// hold exactly one conversion of a double (f, F, e, E, g, G, a, A; flags, width, precision and an
// 'l' allowed) and may hold "%%"; any other format gives an empty text. Safe from any thread.
std::string FormatDouble(const char* printfFormat, double value);

}  // namespace vortema::platform
