#pragma once
#include <string>

namespace vortema::platform {

// printf-style formatting that always uses the C conventions (a point as decimal separator),
// whatever locale the process runs under. Thread-safe.
std::string CFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace vortema::platform
