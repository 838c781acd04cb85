#pragma once
#include <cstdarg>
#include <string>

namespace vortema::platform {

// printf-style formatting that always uses the C conventions (a point as decimal separator),
// whatever locale the process runs under. Thread-safe.
std::string CFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string VCFormat(const char* format, va_list args) __attribute__((format(printf, 1, 0)));

}  // namespace vortema::platform
