/*
 * Ignores SIGXFSZ where the system defines it; otherwise does nothing.
 */
#include "platform/FileSizeSignal.hpp"

#include <csignal>

namespace vortema::platform {

void IgnoreFileSizeSignal() {
#ifdef SIGXFSZ
  std::signal(SIGXFSZ, SIG_IGN);
#endif
}

}  // namespace vortema::platform
