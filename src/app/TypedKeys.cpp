#include "app/TypedKeys.hpp"

#include <cstring>

namespace vortema::app {
namespace {

// "USCIRE" as the buffer holds it after the word was typed: newest letter first.
constexpr char kExitWordNewestFirst[] = "ERICSU";
constexpr std::size_t kExitWordLength = sizeof(kExitWordNewestFirst) - 1;

}  // namespace

bool TypedKeys::Type(int upperCaseLetter) {
  if (upperCaseLetter < 'A' || upperCaseLetter > 'Z') return false;
  std::memmove(keys_.data() + 1, keys_.data(), kSize - 2);
  keys_[0] = static_cast<char>(upperCaseLetter);
  keys_[kSize - 1] = '\0';
  return std::memcmp(keys_.data(), kExitWordNewestFirst, kExitWordLength) == 0;
}

}  // namespace vortema::app
