#pragma once
// The C conventions (a point before the decimals) for the C library's number conversions on the
// calling thread, for as long as a ThreadCLocale lives. The process locale, which the
// user-interface toolkit sets from the desktop, stays as it is for every other thread.
// uselocale is POSIX; this is the one place that spells it (on Windows, _configthreadlocale and
// _create_locale would take its place).
#include <locale.h>

namespace vortema::platform {

class ThreadCLocale {
 public:
  ThreadCLocale();
  ~ThreadCLocale();
  ThreadCLocale(const ThreadCLocale&) = delete;
  ThreadCLocale& operator=(const ThreadCLocale&) = delete;

 private:
  locale_t previous_;
};

}  // namespace vortema::platform
