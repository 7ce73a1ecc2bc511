#pragma once
// What the toolkit's FLTK windows share: the escaping of label texts and
// how long their loops wait at most.

#include <string>

namespace krv::platform {

// Labels draw "@" as the start of a symbol; "@@" is a plain "@".
inline std::string labelText(const std::string& text) {
  std::string out;
  for (const char c : text) {
    out += c;
    if (c == '@') out += '@';
  }
  return out;
}

// The longest a loop waits before it looks at its window again. A window
// closed by a callback (a timer's, or one run inside a message box's own
// loop) wakes no wait that is already under way, and may leave no event
// that would.
inline constexpr double kLongestWait = 0.25;

}  // namespace krv::platform
