#include "engine/core/normalize_path.h"

#include <gtest/gtest.h>

namespace halvex {
namespace {

TEST(NormalizePath, TurnsBackslashesAndLowersOnlyAToZ) {
  struct Case {
    const char* path;
    const char* normalised;
  };
  const Case cases[] = {
      {"", ""},
      {"Sound\\Musik\\Anfang.WAV", "sound/musik/anfang.wav"},
      {"a\\\\b//c\\", "a//b//c/"},              // nothing collapsed
      {"@AZ[`az{", "@az[`az{"},                   // the neighbours of A-Z stay
      {"\xC4RGER \xC3\x84", "\xC4rger \xC3\x84"},  // Latin-1 and UTF-8 bytes stay
      {" ./x..Y ", " ./x..y "},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.path);
    EXPECT_EQ(normalizePath(test.path), test.normalised);
  }
}

}  // namespace
}  // namespace halvex
