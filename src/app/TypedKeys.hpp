#pragma once
#include <array>

namespace vortema::app {

// The letters last typed in the main window, newest first, kept to recognise the exit word:
// typing U, S, C, I, R, E in a row asks to quit.
class TypedKeys {
 public:
  static constexpr int kSize = 20;  // 19 letters and a terminator

  // Takes a key: an upper-case letter 'A'..'Z' is remembered (the one 19 letters back is lost);
  // anything else leaves the buffer alone. True when the letters just typed end the exit word.
  bool Type(int upperCaseLetter);

  // The remembered letters, newest first.
  const char* Text() const { return keys_.data(); }

 private:
  std::array<char, kSize> keys_{};
};

}  // namespace vortema::app
