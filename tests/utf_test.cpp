// UTF-8 from outside (scripts, typed text, file names) into the program's
// UTF-16: what is no character reads as U+FFFD, never as another character.
#include <gtest/gtest.h>

#include "platform/platform.h"

namespace {

TEST(Utf8, MalformedFormsReadAsReplacementCharacters) {
  const struct {
    const char* what;
    std::string in;
    std::u16string out;
  } cases[] = {
      {"ASCII", "Az", u"Az"},
      {"Greek", "\xCE\xA9\xCE\xAC", u"Ωά"},
      {"beyond the first plane", "\xF0\x9F\x98\x80", u"\U0001F600"},
      {"the last code point", "\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
      {"overlong NUL", std::string("\xC0\x80", 2), u"\uFFFD"},
      {"overlong slash in three bytes", "\xE0\x80\xAF", u"\uFFFD"},
      {"overlong euro sign in four bytes", "\xF0\x82\x82\xAC", u"\uFFFD"},
      {"past U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD"},
      {"a surrogate written as UTF-8", "\xED\xA0\x80x", u"\uFFFDx"},
      {"cut short", "a\xE2\x82", u"a\uFFFD\uFFFD"},
      {"a lone continuation byte", "\x80z", u"\uFFFDz"},
  };
  for (const auto& c : cases) EXPECT_EQ(FromUtf8(c.in), c.out) << c.what;
}

}  // namespace
