#pragma once
#include <cstdarg>
#include <string>

#include "platform/Portability.hpp"

namespace vortema::platform {

// printf-style formatting that always uses the C conventions (a point as decimal separator),
// whatever locale the process runs under. Thread-safe.
std::string CFormat(const char* format, ...) VORTEMA_PRINTF_FORMAT(1, 2);
std::string VCFormat(const char* format, va_list args) VORTEMA_PRINTF_FORMAT(1, 0);

}  // namespace vortema::platform
