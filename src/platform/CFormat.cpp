/*
 * Formats printf-style text into a std::string under the thread's C locale, trying a 128-byte
 * buffer first and formatting again at full size when needed.
 */
#include "platform/CFormat.hpp"

#include <cstdarg>
#include <cstdio>

#include "platform/CLocale.hpp"

namespace vortema::platform {

std::string CFormat(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string out = VCFormat(format, args);
  va_end(args);
  return out;
}

std::string VCFormat(const char* format, va_list args) {
  const ThreadCLocale c;
  char small[128];
  va_list again;
  // The first vsnprintf uses up args, so the second pass needs this copy.
  va_copy(again, args);
  const int needed = std::vsnprintf(small, sizeof small, format, args);
  std::string out;
  if (needed >= 0 && static_cast<size_t>(needed) < sizeof small) {
    out.assign(small, static_cast<size_t>(needed));
  } else if (needed >= 0) {
    out.resize(static_cast<size_t>(needed) + 1);
    std::vsnprintf(out.data(), out.size(), format, again);
    out.resize(static_cast<size_t>(needed));
  }
  va_end(again);
  return out;
}

}  // namespace vortema::platform
