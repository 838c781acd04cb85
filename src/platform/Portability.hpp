#pragma once

// Compiler-specific spellings, gathered here so that the rest of the program stays portable.

// Checks the arguments of a printf-style function against its format (GCC and Clang).
#if defined(__GNUC__) || defined(__clang__)
#define VORTEMA_PRINTF_FORMAT(formatIndex, firstArgument) \
  __attribute__((format(printf, formatIndex, firstArgument)))
#else
#define VORTEMA_PRINTF_FORMAT(formatIndex, firstArgument)
#endif
