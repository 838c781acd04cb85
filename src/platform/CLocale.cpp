#include "platform/CLocale.hpp"

namespace vortema::platform {
namespace {

// Created once and never freed: every thread may install it at any time.
locale_t CLocale() {
  static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return c;
}

}  // namespace

ThreadCLocale::ThreadCLocale() : previous_(uselocale(CLocale())) {}

ThreadCLocale::~ThreadCLocale() { uselocale(previous_); }

}  // namespace vortema::platform
