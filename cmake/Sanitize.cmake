# VORTEMA_SANITIZE builds everything with a sanitizer:
#   address  AddressSanitizer with UndefinedBehaviorSanitizer; undefined behaviour stops the
#            program (-fno-sanitize-recover), so a test that meets it fails instead of logging.
#   thread   ThreadSanitizer. Qt is not built with it, so only tests whose threads meet in our
#            own code give sound reports (scripts/sanitize.sh chooses them).
# No report is suppressed: a report in our code is a fault to fix, and Qt's own code has given
# none in the tests that run (a suppression, if one is ever needed, names Qt's code only).
# Empty (the default) builds without a sanitizer.
set(VORTEMA_SANITIZE "" CACHE STRING "Sanitizer to build with: address (with undefined), thread, or empty")
set_property(CACHE VORTEMA_SANITIZE PROPERTY STRINGS "" address thread)

if(VORTEMA_SANITIZE STREQUAL "")
  return()
endif()
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  message(FATAL_ERROR "VORTEMA_SANITIZE needs GCC or Clang")
endif()
if(VORTEMA_SANITIZE STREQUAL "address")
  set(sanitize_flags -fsanitize=address,undefined -fno-sanitize-recover=all)
elseif(VORTEMA_SANITIZE STREQUAL "thread")
  set(sanitize_flags -fsanitize=thread)
else()
  message(FATAL_ERROR "VORTEMA_SANITIZE must be address, thread or empty, not '${VORTEMA_SANITIZE}'")
endif()
# Whole stacks in the reports.
list(APPEND sanitize_flags -fno-omit-frame-pointer)
add_compile_options(${sanitize_flags})
add_link_options(${sanitize_flags})
# GCC's instrumentation hides initialisations from its own flow analysis, so that the warning
# about values that may be used uninitialised fires inside the standard library (std::regex);
# the build without a sanitizer keeps the warning.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_compile_options(-Wno-maybe-uninitialized)
endif()
