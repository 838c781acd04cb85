#include <gtest/gtest.h>

#include <string>

#include "app/TypedKeys.hpp"

namespace vortema::app {
namespace {

// Types the letters of `keys` (as key codes, upper case); true when the last one ended the word.
bool TypeAll(TypedKeys& keys, const std::string& typed) {
  bool ended = false;
  for (char c : typed) ended = keys.Type(c);
  return ended;
}

TEST(TypedKeys, OnlyTheWordTypedLastAsksToQuit) {
  struct Case {
    const char* typed;
    bool asks;
  };
  const Case cases[] = {
      {"USCIRE", true},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZUSCIRE", true},  // letters before the word do not matter
      {"USCIRX", false},                           // five letters of it, then another
      {"USCIREX", false},                          // the word is no longer the last thing typed
      {"USCRIE", false},
      {"ERICSU", false},  // backwards
      {"USCIR", false},
      {"UUSCIRE", true},
  };
  for (const Case& c : cases) {
    TypedKeys keys;
    EXPECT_EQ(TypeAll(keys, c.typed), c.asks) << c.typed;
  }
}

TEST(TypedKeys, OtherKeysLeaveTheBufferAlone) {
  TypedKeys keys;
  TypeAll(keys, "USC");
  // Digits, blanks, lower-case codes and codes beyond the letters are not letters.
  for (int code : {int{'1'}, int{' '}, int{'i'}, 0x5B, 0x40, 0x1000030}) {
    EXPECT_FALSE(keys.Type(code));
  }
  EXPECT_STREQ(keys.Text(), "CSU");
  EXPECT_TRUE(TypeAll(keys, "IRE"));
}

TEST(TypedKeys, KeepsTheNineteenNewestLettersNewestFirst) {
  TypedKeys keys;
  TypeAll(keys, "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
  EXPECT_STREQ(keys.Text(), "ZYXWVUTSRQPONMLKJIH");
  EXPECT_TRUE(TypeAll(keys, "USCIRE"));
  EXPECT_STREQ(keys.Text(), "ERICSUZYXWVUTSRQPON");
}

}  // namespace
}  // namespace vortema::app
