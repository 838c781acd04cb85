#pragma once

// Compiler-specific spellings, gathered here so that the rest of the program stays portable.
// The other places that lean on one system or compiler are all in this folder: the thread's C
// locale (CLocale.hpp, POSIX uselocale), 128-bit integers (RasterMath.hpp, GCC and Clang), the
// private temporary folder (TempFolder.cpp, POSIX mkdtemp), and the POSIX file calls of the
// settings file (ProfileStorage.cpp, ReplacingFile.cpp).

// Checks the arguments of a printf-style function against its format (GCC and Clang).
#if defined(__GNUC__) || defined(__clang__)
#define VORTEMA_PRINTF_FORMAT(formatIndex, firstArgument) \
  __attribute__((format(printf, formatIndex, firstArgument)))
#else
#define VORTEMA_PRINTF_FORMAT(formatIndex, firstArgument)
#endif
