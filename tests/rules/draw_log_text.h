#pragma once
// A draw log as the committed lists of draws hold it: one line a draw,
// "tick site value" with the value to eight places.

#include <cstdio>
#include <string>
#include <vector>

namespace halvex::game::test {

template <typename Draw, typename SiteName>
std::string drawLogText(const std::vector<Draw>& draws, SiteName siteName) {
  std::string text;
  char line[64];
  for (const Draw& draw : draws) {
    std::snprintf(line, sizeof line, "%lld %s %.8f\n", static_cast<long long>(draw.tick), siteName(draw.site),
                  draw.value);
    text += line;
  }
  return text;
}

}  // namespace halvex::game::test
