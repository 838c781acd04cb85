#include "platform/NumberText.hpp"

#include <cerrno>
#include <cstdlib>
#include <string>

#include "platform/CLocale.hpp"

namespace vortema::platform {

double ParseLeadingDouble(std::string_view text) {
  const std::string terminated(text);  // strtod reads up to a NUL; a view need not have one
  const ThreadCLocale c;
  const int savedErrno = errno;  // out-of-range values set ERANGE; the value already says it
  const double value = std::strtod(terminated.c_str(), nullptr);
  errno = savedErrno;
  return value;
}

}  // namespace vortema::platform
